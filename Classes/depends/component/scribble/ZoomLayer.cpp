/*
 * Drags a content node with one finger and scales it with two. Touches arrive through a listener
 * that init registers and the destructor removes. A move marks the content's user data, then
 * shifts or scales the node, lets keepCovering clamp its position and updates _offset, from which
 * the next pinch works out its anchor.
 */
#include "ZoomLayer.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
// The content's user data points at one of these, so a reader can compare the pointer with
// kTapping or read the int behind it.
int tapFlag = 1, moveFlag = 0;
} // namespace

void* const ZoomLayer::kTapping = &tapFlag;
void* const ZoomLayer::kMoved = &moveFlag;

ZoomLayer* ZoomLayer::create(Node* content) {
    return createAutoreleased<ZoomLayer>(content);
}

bool ZoomLayer::init(Node* content) {
    if (!content) {
        log("ZoomLayer: no content to hold");
        return false;
    }
    const Size size = content->getContentSize();
    if (!initWithColor(Color4B(0, 0, 0, 0), size.width, size.height))
        return false;
    _content = content;
    // With the anchor in the corner, the content's position is its bottom-left corner, so _offset
    // can start from it below.
    content->setAnchorPoint(Vec2::ZERO);
    addChild(content);
    _offset = content->getPosition();
    auto* listener = EventListenerTouchAllAtOnce::create();
    if (!listener)
        return false;
    _listener = listener;
    // The handlers hold a bare this, so the listener has to be removed before the layer is gone.
    listener->onTouchesBegan = [this](const std::vector<Touch*>& touches, Event*) { touchesBegan(touches); };
    listener->onTouchesMoved = [this](const std::vector<Touch*>& touches, Event*) { touchesMoved(touches); };
    // Nothing is reset at the end of a touch, so the content can still read the tap or move mark
    // then.
    listener->onTouchesEnded = [](const std::vector<Touch*>&, Event*) {};
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    return true;
}

ZoomLayer::~ZoomLayer() {
    // A fixed-priority listener does not go with its node.
    if (_listener)
        Director::getInstance()->getEventDispatcher()->removeEventListener(_listener);
}

void ZoomLayer::touchesBegan(const std::vector<Touch*>&) {
    _content->setUserData(kTapping);
}

void ZoomLayer::touchesMoved(const std::vector<Touch*>& touches) {
    _content->setUserData(kMoved);
    if (touches.size() == 1)
        pan(touches[0]->getDelta());
    else if (touches.size() >= 2)
        pinch(touches[0], touches[1]);
}

void ZoomLayer::keepCovering(bool& heldX, bool& heldY) {
    const Size box = _content->getBoundingBox().size, layer = getContentSize();
    const Vec2 anchor = _content->getAnchorPoint();
    Vec2 p = _content->getPosition();
    // The highest position puts the content's left edge on the layer's, the lowest its right edge.
    // With layer 100, box 200 and anchor 0.5 they are 100 and 0, so p.x 120 becomes 100 and counts
    // as held. At equal sizes both limits coincide and the content cannot move.
    const float highestX = box.width * anchor.x, lowestX = layer.width - box.width + box.width * anchor.x;
    const float highestY = box.height * anchor.y, lowestY = layer.height - box.height + box.height * anchor.y;
    heldX = p.x >= highestX || p.x <= lowestX;
    heldY = p.y >= highestY || p.y <= lowestY;
    p.x = std::max(lowestX, std::min(highestX, p.x));
    p.y = std::max(lowestY, std::min(highestY, p.y));
    _content->setPosition(p);
}

void ZoomLayer::pan(const Vec2& delta) {
    // A NaN would never compare as held, so it would stay in _offset and spoil the next pinch's
    // anchor.
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y))
        return;
    _content->setPosition(_content->getPosition() + delta);
    bool heldX = false, heldY = false;
    keepCovering(heldX, heldY);
    _offset = _offset + delta;
    if (heldX)
        _offset.x = 0;
    if (heldY)
        _offset.y = 0;
}

void ZoomLayer::pinch(Touch* first, Touch* second) {
    Node* parent = _content->getParent();
    // The content's position and bounding box are in its parent's space, so the fingers are
    // brought there first.
    const Vec2 a = parent->convertToNodeSpace(first->getLocation()),
               b = parent->convertToNodeSpace(second->getLocation());
    const Vec2 a0 = parent->convertToNodeSpace(first->getPreviousLocation()),
               b0 = parent->convertToNodeSpace(second->getPreviousLocation());
    const float now = a.distance(b), before = a0.distance(b0);
    // Fingers that were on one spot give no ratio to scale by; the negated test refuses NaN as
    // well.
    if (!(before > 0) || !std::isfinite(now))
        return;
    const Vec2 mid = (a + b) * 0.5f;
    const Size box = _content->getBoundingBox().size;
    if (!(box.width > 0 && box.height > 0))
        return;
    // The pinch turns about its midpoint: it becomes the content's anchor and position.
    _content->setAnchorPoint(Vec2((mid.x - _offset.x) / box.width, (mid.y - _offset.y) / box.height));
    // With _offset.x 0, box width 200 and mid.x 50 the anchor is 0.25, and the left edge stays at
    // 50 - 0.25 * 200 = 0: the content does not jump before it is scaled.
    _content->setPosition(mid);
    // The factor is the change since the last event: scale 3 with fingers going from 100 to 150
    // apart would be 4.5 and is cut to 4.
    const float scale =
        std::max(kMinimumScale, std::min(kMaximumScale, _content->getScale() * (now / before)));
    _content->setScale(scale);
    bool heldX = false, heldY = false;
    keepCovering(heldX, heldY);
    // The box has changed with the scale, so it is read again. _offset is worked out afresh from
    // the clamped position, and the held flags are not needed.
    const Size scaled = _content->getBoundingBox().size;
    const Vec2 anchor = _content->getAnchorPoint();
    _offset = _content->getPosition() - Vec2(scaled.width * anchor.x, scaled.height * anchor.y);
}
