/*
 * Adds dragging items out of the list to the circular scroll view it derives from. A press
 * prepares a hidden copy of the item's sprite on a node further up the tree, and the first move
 * decides between dragging that copy and handing the touch to the base class for scrolling.
 * _dragSprite and _draggingOut carry this state between the touch handlers: a copy without the
 * flag means undecided, a copy with it means a drag. Both kinds of touch end meet in
 * touchFinished(), which clears the state and reports a finished drag.
 */
#include "myComponent/DecorationListView.h"

#include "myComponent/CircularAdapter.h"

#include "engine/base/Log.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Sprite.h"

#include <cmath>

using engine::Node;
using engine::Vec2;

namespace {
constexpr int kCopyZOrder = 1000;
constexpr float kDegreesPerRadian = 57.29578f;
} // namespace

DecorationListView* DecorationListView::create(const engine::Size& viewSize) {
    return engine::createAutoreleased<DecorationListView>(viewSize);
}

DecorationListView::~DecorationListView() {
    // The copy lives on another node: it must not stay behind when the list goes mid-drag.
    dropCopy();
}

Node* DecorationListView::copyHost() const {
    Node* parent = getParent();
    if (!parent)
        return nullptr;
    return parent->getParent() ? parent->getParent() : parent;
}

// Does nothing when there is no copy, so callers need not check first.
void DecorationListView::dropCopy() {
    if (_dragSprite) {
        _dragSprite->removeFromParent();
        _dragSprite.reset();
    }
}

void DecorationListView::removeSelectedSprite() {
    if (!_dragSprite)
        return;
    _selectedIndex = 0;
    dropCopy();
}

bool DecorationListView::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    _touchStart = touch->getLocation();
    // The base class handles the touch first; only then is _pressedItem looked at. A touch on no
    // item starts neither a drag nor a scroll from here.
    if (!CircularScrollView::onTouchBegan(touch, event) || !_pressedItem)
        return false;
    _selectedIndex = numberOf(_pressedItem);
    const bool allowed = _itemBeginCallback ? _itemBeginCallback(_selectedIndex, _touchStart) : true;
    auto* item = dynamic_cast<engine::Sprite*>(_pressedItem);
    Node* host = copyHost();
    if (!item || !host) {
        engine::log("DecorationListView: %s; no drag",
                    item ? "the list is on no parent" : "the item is no sprite");
        return false;
    }
    // At most one copy exists: one left from an earlier press is removed before its pointer is
    // replaced.
    dropCopy();
    _dragSprite = engine::Sprite::createWithSpriteFrame(item->getSpriteFrame());
    if (!_dragSprite)
        return false;
    // The touch is in world space; the host need not stand at the origin.
    _dragSprite->setPosition(host->convertToNodeSpace(_touchStart));
    // Hidden until a drag is certain, so that a plain press or a scroll never shows a second
    // picture of the item.
    _dragSprite->setVisible(false);
    host->addChild(_dragSprite.get(), kCopyZOrder);
    if (!allowed) {
        dropCopy();
        return false;
    }
    return true;
}

void DecorationListView::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (_draggingOut && _dragSprite) {
        Node* host = _dragSprite->getParent();
        _dragSprite->setPosition(host ? host->convertToNodeSpace(touch->getLocation())
                                      : touch->getLocation());
        _dragSprite->setVisible(true);
        if (_itemMoveCallback)
            _itemMoveCallback(_selectedIndex, _dragSprite->getPosition());
        return;
    }
    if (_dragSprite) {
        const Vec2 way = touch->getLocation() - _touchStart;
        const float degrees = std::atan2(way.y, way.x) * kDegreesPerRadian;
        // Angles are measured from the press point, with 90 straight up. A move of (10, 30) gives
        // about 72 degrees and starts a drag; (30, 10) gives about 18 and (10, -30) about -72, so
        // both drop the copy. A move of zero length gives 0 and drops it too.
        if (degrees >= 60 && degrees <= 120) {
            _draggingOut = true;
            // This move only switches the mode. The copy is placed under the finger and shown from
            // the next move on.
            return;
        }
        // With the copy gone, later moves of this touch skip the angle test, so a scroll cannot
        // turn into a drag halfway.
        dropCopy();
    }
    if (_scrollOn)
        CircularScrollView::onTouchMoved(touch, event);
}

void DecorationListView::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    touchFinished(touch, event, false);
}

void DecorationListView::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    touchFinished(touch, event, true);
}

void DecorationListView::touchFinished(engine::Touch* touch, engine::Event* event, bool cancelled) {
    _touchStart = Vec2::ZERO;
    if (_draggingOut) {
        _draggingOut = false;
        // Read before dropCopy() releases the sprite. The end callback then runs with the copy
        // already gone, and a cancelled drag is reported in the same way as a released one.
        const Vec2 at = _dragSprite ? _dragSprite->getPosition() : Vec2::ZERO;
        dropCopy();
        if (_itemEndCallback)
            _itemEndCallback(_selectedIndex, at);
        return;
    }
    dropCopy();
    if (!_scrollOn)
        return;
    if (cancelled)
        CircularScrollView::onTouchCancelled(touch, event);
    else
        CircularScrollView::onTouchEnded(touch, event);
}
