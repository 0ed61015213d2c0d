// Nested scissor rectangles of one render target, in design points. A push inside an active rectangle narrows
// to the intersection; a pop restores the outer rectangle, or turns the test off after the last one. On the
// screen, points map to pixels through the current GLView; in a frame buffer they are pixels already.
#pragma once

#include "engine/base/Geometry.h"

#include <vector>

namespace engine {

class ScissorStack {
public:
    // Immediate GL changes; the renderer draws its pending batch before calling these.
    void push(const Rect& inPoints);
    void pop();
    bool isActive() const { return !_rects.empty(); }
    // The rectangle in force, in points; Rect::ZERO when none is.
    Rect getCurrent() const { return _rects.empty() ? Rect::ZERO : _rects.back(); }
    size_t depth() const { return _rects.size(); }

private:
    friend class Renderer;
    // Forgets every rectangle (a new target) and says whether points are pixels there.
    void reset(bool pointsArePixels) {
        _rects.clear();
        _pointsArePixels = pointsArePixels;
    }
    // The test on with the top rectangle, or off when there is none.
    void apply() const;

    std::vector<Rect> _rects;
    bool _pointsArePixels = false;
};

} // namespace engine
