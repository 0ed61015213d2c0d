// The view's mapping from design points to frame pixels, and frame read-back.
#include "engine/render/GLView.h"

#include "PixelRows.h"
#include "engine/base/Log.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes;
    // updateScale divides by these values.
    if (!(width > 0) || !(height > 0)) {
        log("GLView: design resolution %g x %g ignored", width, height);
        return;
    }
    _designSize = Size(width, height);
    _policy = policy;
    updateScale();
}

// Works out pixels per design point. With a 1000 x 500 frame and a 500 x 500 design, sx is 2 and
// sy is 1: NO_BORDER takes 2 and crops the design's height, SHOW_ALL takes 1 and leaves room at
// the sides, EXACT_FIT keeps both and stretches.
void GLView::updateScale() {
    if (!(_designSize.width > 0) || !(_designSize.height > 0))
        return;
    float sx = _frameSize.width / _designSize.width;
    float sy = _frameSize.height / _designSize.height;
    switch (_policy) {
    case ResolutionPolicy::NO_BORDER:
        _scaleX = _scaleY = std::max(sx, sy);
        break;
    case ResolutionPolicy::SHOW_ALL:
        _scaleX = _scaleY = std::min(sx, sy);
        break;
    case ResolutionPolicy::EXACT_FIT:
        _scaleX = sx;
        _scaleY = sy;
        break;
    }
}

Size GLView::getVisibleSize() const {
    return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
}

// The visible area is centred on the design. In the example at updateScale, NO_BORDER shows 500 x
// 250 points from (0, 125), and SHOW_ALL shows 1000 x 500 points from (-250, 0).
Vec2 GLView::getVisibleOrigin() const {
    Size visible = getVisibleSize();
    return Vec2((_designSize.width - visible.width) / 2, (_designSize.height - visible.height) / 2);
}

namespace {
struct PixelBox {
    GLint x, y;
    GLsizei w, h;
};

// Rounds both edges, so adjacent rectangles in points stay adjacent in pixels.
PixelBox toPixels(float x, float y, float w, float h, Vec2 origin, float scaleX, float scaleY) {
    // At scale 1.5 and origin 0, two rectangles one point wide at x = 0 and x = 1 get the edges 0,
    // 2 and 3, so widths of 2 and 1 pixels; rounding each width by itself would give 2 and 2, and
    // an overlap.
    float x0 = std::round((x - origin.x) * scaleX), x1 = std::round((x + w - origin.x) * scaleX);
    float y0 = std::round((y - origin.y) * scaleY), y1 = std::round((y + h - origin.y) * scaleY);
    // A negative size becomes 0, because GL rejects negative widths and heights and would keep the
    // previous box.
    return {static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(std::max(0.0f, x1 - x0)),
            static_cast<GLsizei>(std::max(0.0f, y1 - y0))};
}
} // namespace

void GLView::setViewPortInPoints(float x, float y, float w, float h) {
    PixelBox box = toPixels(x, y, w, h, getVisibleOrigin(), _scaleX, _scaleY);
    glViewport(box.x, box.y, box.w, box.h);
}

void GLView::setScissorInPoints(float x, float y, float w, float h) {
    PixelBox box = toPixels(x, y, w, h, getVisibleOrigin(), _scaleX, _scaleY);
    glScissor(box.x, box.y, box.w, box.h);
}

bool GLView::isScissorEnabled() const {
    return glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
}

// Undoes the mapping of setScissorInPoints from the box GL holds. That box was rounded to whole
// pixels, so the result can differ by a fraction of a point from what was set.
Rect GLView::getScissorRect() const {
    GLint box[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    Vec2 origin = getVisibleOrigin();
    return Rect(box[0] / _scaleX + origin.x, box[1] / _scaleY + origin.y, box[2] / _scaleX, box[3] / _scaleY);
}

// Takes a rectangle in frame pixels with y counted from the bottom and returns RGBA rows from the
// top down. The result has the full requested size; pixels outside the frame stay zero.
std::vector<uint8_t> GLView::readPixels(int x, int y, int w, int h) const {
    if (w <= 0 || h <= 0) {
        log("GLView::readPixels: empty rectangle %d x %d", w, h);
        return {};
    }
    std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    const int frameW = static_cast<int>(_frameSize.width), frameH = static_cast<int>(_frameSize.height);
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, frameW), y1 = std::min(y + h, frameH);
    if (!isOpenGLReady() || x1 <= x0 || y1 <= y0)
        return out;

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows must follow each other without padding, as the buffers are sized for that. An alignment
    // of 8 would add 4 bytes to each row of odd width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const int cw = x1 - x0, ch = y1 - y0;
    const size_t rowBytes = static_cast<size_t>(cw) * 4;
    if (cw == w && ch == h) {
        // All inside the frame: read into the result and turn it upright there, with no second copy.
        glReadPixels(x0, y0, cw, ch, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        flipRowsInPlace(out.data(), rowBytes, ch);
        return out;
    }
    std::vector<uint8_t> bottomUp(rowBytes * static_cast<size_t>(ch));
    glReadPixels(x0, y0, cw, ch, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));

    // Read row r (from the bottom of the clipped box) is frame row y0 + r, output row (y + h - 1) - (y0 + r).
    for (int r = 0; r < ch; ++r) {
        // For y = -2 and h = 4 in a taller frame, y0 is 0 and two rows are read: frame row 0 goes
        // to output row 1 and frame row 1 to output row 0, while output rows 2 and 3, below the
        // frame, stay zero.
        size_t outRow = static_cast<size_t>(y + h - 1 - (y0 + r));
        std::memcpy(&out[(outRow * static_cast<size_t>(w) + static_cast<size_t>(x0 - x)) * 4],
                    &bottomUp[static_cast<size_t>(r) * rowBytes], rowBytes);
    }
    return out;
}

} // namespace engine
