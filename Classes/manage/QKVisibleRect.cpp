/*
 * Works out one scale and one offset at set-up, which the placing methods then read, so
 * setupVisibleRect has to run first. There are two ways to give a position. setPosition and
 * getPosition take a distance from the chosen edge, while the adapted methods take a coordinate in
 * the design area and shift it by the offset. The vector overloads rewrite their elements in place
 * through the single-value versions.
 */
#include "manage/QKVisibleRect.h"

#include "engine/base/Log.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <algorithm>

using engine::Rect;
using engine::Size;
using engine::Vec2;

Size QKVisibleRect::_designSize;
Size QKVisibleRect::_realDesignSize;
Vec2 QKVisibleRect::_designOffset;
float QKVisibleRect::_realDesignScale = 1.0f;
Size QKVisibleRect::_frameSize;

namespace {
// BORDER_NONE has no bits and so matches nothing, which leaves a coordinate as given in
// setPosition and getPosition.
bool has(BorderType code, BorderType bit) {
    return (static_cast<int>(code) & static_cast<int>(bit)) != 0;
}

Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}
} // namespace

void QKVisibleRect::setupVisibleRect(float width, float height) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) {
        engine::log("QKVisibleRect::setupVisibleRect: no GL view; nothing fitted");
        return;
    }
    const Size frame = view->getFrameSize();
    // A zero size on either side would divide by zero below.
    if (width <= 0 || height <= 0 || frame.width <= 0 || frame.height <= 0) {
        engine::log("QKVisibleRect::setupVisibleRect: design %gx%g or frame %gx%g is empty; nothing fitted",
                    width, height, frame.width, frame.height);
        return;
    }
    // Nothing is stored before the checks above have passed, so a failed call keeps the values of
    // an earlier set-up.
    _designSize = Size(width, height);
    _frameSize = frame;
    // The smaller ratio keeps the whole design area visible. For a 640x960 design in a 1280x2272
    // frame the ratios are 2 and about 2.37; taking 2 gives a visible area of 640x1136, an offset
    // of (0, 88) and a stored scale of 0.5. The larger ratio would leave only about 541 units of
    // width for a 640 design.
    const float fitScale = std::min(frame.width / width, frame.height / height);
    _realDesignScale = 1.0f / fitScale;
    _realDesignSize = Size(frame.width / fitScale, frame.height / fitScale);
    _designOffset = Vec2((_realDesignSize.width - width) * 0.5f, (_realDesignSize.height - height) * 0.5f);
    view->setDesignResolutionSize(_realDesignSize.width, _realDesignSize.height,
                                  engine::ResolutionPolicy::NO_BORDER);
}

void QKVisibleRect::setPosition(engine::Node* node, float x, float y, BorderType bx, BorderType by) {
    if (!node) {
        engine::log("QKVisibleRect::setPosition: no node");
        return;
    }
    const Size size = node->getContentSize();
    // A node's position is that of its anchor point, so size times anchor is the distance from its
    // left or bottom edge, and size times (1 - anchor) the distance to its right or top edge. In a
    // visible width of 640, a node 100 wide with anchor 0.5 and x 10 from the right lands at 640 -
    // 10 - 50 = 580, its right edge at 630.
    const Vec2 anchor = node->getAnchorPoint();
    const Size visible = visibleSize();
    if (has(bx, BORDER_CENTER))
        x += _designOffset.x;
    else if (has(bx, BORDER_LEFT))
        x += size.width * anchor.x;
    else if (has(bx, BORDER_RIGHT))
        x = visible.width - x - size.width * (1 - anchor.x);
    if (has(by, BORDER_CENTER))
        y += _designOffset.y;
    else if (has(by, BORDER_BOTTOM))
        y += size.height * anchor.y;
    else if (has(by, BORDER_TOP))
        y = visible.height - y - size.height * (1 - anchor.y);
    node->setPosition(x, y);
}

void QKVisibleRect::setPosition(engine::Node* node, const Vec2& position, BorderType bx, BorderType by) {
    setPosition(node, position.x, position.y, bx, by);
}

// Having no node, this treats the point itself as the thing to place: x 20 from the right in a
// width of 640 gives 620.
Vec2 QKVisibleRect::getPosition(float x, float y, BorderType bx, BorderType by) {
    const Size visible = visibleSize();
    if (has(bx, BORDER_CENTER))
        x += _designOffset.x;
    else if (has(bx, BORDER_RIGHT))
        x = visible.width - x;
    if (has(by, BORDER_CENTER))
        y += _designOffset.y;
    else if (has(by, BORDER_TOP))
        y = visible.height - y;
    return Vec2(x, y);
}

void QKVisibleRect::getPosition(std::vector<Vec2>& points, BorderType bx, BorderType by) {
    for (Vec2& point : points)
        point = getPosition(point.x, point.y, bx, by);
}

Vec2 QKVisibleRect::getPositionAdapted(const Vec2& point, BorderType bx, BorderType by) {
    // Starts from the centred position, then takes the offset away for left and bottom or adds it
    // a second time for right and top. With an offset of (0, 88), the design point y 900 becomes
    // 988 when centred, 900 for bottom and 1076 for top, which is 60 below 1136 just as 900 is 60
    // below 960.
    Vec2 adapted = point + _designOffset;
    if (has(bx, BORDER_LEFT))
        adapted.x -= _designOffset.x;
    else if (has(bx, BORDER_RIGHT))
        adapted.x += _designOffset.x;
    if (has(by, BORDER_TOP))
        adapted.y += _designOffset.y;
    else if (has(by, BORDER_BOTTOM))
        adapted.y -= _designOffset.y;
    return adapted;
}

void QKVisibleRect::getPositionAdapted(std::vector<Vec2>& points, BorderType bx, BorderType by) {
    for (Vec2& point : points)
        point = getPositionAdapted(point, bx, by);
}

void QKVisibleRect::setPositionAdapted(engine::Node* node, float x, float y, BorderType bx, BorderType by) {
    setPositionAdapted(node, Vec2(x, y), bx, by);
}

void QKVisibleRect::setPositionAdapted(engine::Node* node, const Vec2& point, BorderType bx, BorderType by) {
    if (!node) {
        engine::log("QKVisibleRect::setPositionAdapted: no node");
        return;
    }
    node->setPosition(getPositionAdapted(point, bx, by));
}

// With the size unchanged, moving the origin moves all four edges equally, so a rectangle tied to
// the right or top also keeps its far edge's design distance.
Rect QKVisibleRect::getRectAdapted(float x, float y, float width, float height, BorderType bx,
                                   BorderType by) {
    return Rect(getPositionAdapted(Vec2(x, y), bx, by), Size(width, height));
}

Rect QKVisibleRect::getRectAdapted(const Rect& rect, BorderType bx, BorderType by) {
    return Rect(getPositionAdapted(rect.origin, bx, by), rect.size);
}

void QKVisibleRect::getRectAdapted(std::vector<Rect>& rects, BorderType bx, BorderType by) {
    for (Rect& rect : rects)
        rect = getRectAdapted(rect, bx, by);
}

// Add the design offset to get the visible centre: 480 + 88 = 568, half of 1136.
Vec2 QKVisibleRect::getDesignCenter() {
    return Vec2(_designSize.width * 0.5f, _designSize.height * 0.5f);
}

Vec2 QKVisibleRect::getCenterOfScene() {
    const Size visible = visibleSize();
    return Vec2(visible.width * 0.5f, visible.height * 0.5f);
}

Rect QKVisibleRect::getMoveRect(engine::Node* node) {
    if (!node) {
        engine::log("QKVisibleRect::getMoveRect: no node");
        return Rect::ZERO;
    }
    const Size size = node->getContentSize();
    const Vec2 anchor = node->getAnchorPoint();
    const Size visible = visibleSize();
    // The last two values are the largest x and y, not a width and height, so the result does not
    // work as an ordinary rectangle. A 100x50 node with anchor 0.5 in 640x1136 gives 50, 25, 590,
    // 1111. A node wider than the visible area can get a largest x below its smallest: width 800
    // gives 400 and 240.
    return Rect(size.width * anchor.x, size.height * anchor.y, visible.width - size.width * (1 - anchor.x),
                visible.height - size.height * (1 - anchor.y));
}
