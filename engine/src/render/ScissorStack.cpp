/*
 * Keeps nested clip rectangles, each already cut to the one below it, so only the top one has to
 * be given to GL. Both push and pop end by applying the new top.
 */
#include "engine/render/ScissorStack.h"

#include "engine/base/Log.h"
#include "engine/render/GLView.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

namespace engine {

void ScissorStack::push(const Rect& inPoints) {
    Rect rect = inPoints;
    // A negative size becomes zero, which clips everything away.
    if (rect.size.width < 0 || rect.size.height < 0)
        rect.size = Size(std::max(0.0f, rect.size.width), std::max(0.0f, rect.size.height));
    if (!_rects.empty())
        rect = _rects.back().intersection(rect);
    _rects.push_back(rect);
    apply();
}

void ScissorStack::pop() {
    if (_rects.empty()) {
        log("ScissorStack: pop with no rectangle pushed");
        return;
    }
    _rects.pop_back();
    apply();
}

void ScissorStack::apply() const {
    if (_rects.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    const Rect& r = _rects.back();
    GLView* view = GLView::getCurrent();
    if (!_pointsArePixels && view) {
        view->setScissorInPoints(r.origin.x, r.origin.y, r.size.width, r.size.height);
        return;
    }
    // Edges are rounded, not sizes, so neighbouring clips meet without a gap. From x 10.4 with
    // width 5.2 the edges are 10 and 16, a width of 6, where rounding the width would give 5.
    const float x0 = std::round(r.getMinX()), y0 = std::round(r.getMinY());
    const float x1 = std::round(r.getMaxX()), y1 = std::round(r.getMaxY());
    glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(std::max(0.0f, x1 - x0)),
              static_cast<GLsizei>(std::max(0.0f, y1 - y0)));
}

} // namespace engine
