/*
 * Moves a ring of items through one function, moveItems, which shifts them and wraps those past a
 * bound. A drag calls it directly; a release schedules decelerate, which may hand over to adjust
 * for snapping, and scrollToItem schedules scrollStep. A new touch stops all three, and
 * scrollToItem stops the other two, so that they do not pull against each other. Changes to items
 * or spacing only mark the layout dirty; visit and scrollToItem do the layout before positions are
 * used.
 */
#include "myComponent/CircularScrollView.h"

#include "myComponent/CircularAdapter.h"

#include "util/UtilSet.h"

#include "engine/base/Log.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/Scissor.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {
constexpr float kPressCancelDistance = 10;
// Applied once per decelerate call: a velocity of 20 becomes 18, then 16.2, and drops below 1 on
// the 29th call.
constexpr float kInertiaFactor = 0.9f;
constexpr float kSnapStep = 3;
const char* const kDecelerateKey = "CircularScrollView::decelerate";
const char* const kAdjustKey = "CircularScrollView::adjust";
const char* const kScrollKey = "CircularScrollView::scroll";

// The smallest rectangle holding the transformed one (a negative scale turns it over).
Rect transformedRect(const engine::AffineTransform& transform, const engine::Size& size) {
    // Two opposite corners are enough while the transform only moves and scales. With a scale of
    // -1 a width of 100 maps to 0 and -100, giving a rectangle from -100 with width 100.
    const Vec2 a = transform.apply(Vec2::ZERO);
    const Vec2 b = transform.apply(Vec2(size.width, size.height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}
} // namespace

CircularScrollView* CircularScrollView::create(const engine::Size& viewSize) {
    return engine::createAutoreleased<CircularScrollView>(viewSize);
}

CircularScrollView::~CircularScrollView() = default;

bool CircularScrollView::initWithSize(const engine::Size& viewSize) {
    if (!LayerColor::initWithColor(engine::Color4B(150, 0, 0, 0)))
        return false;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setViewSize(viewSize);
    setContentSize(viewSize);
    setTouchEnable(true);
    return true;
}

// The content size is not touched here; layout sets it, and may first enlarge the view to fit one
// slot.
void CircularScrollView::setViewSize(const engine::Size& size) {
    _viewSize = size;
    _layoutDirty = true;
}

void CircularScrollView::setSpace(float space) {
    _space = space;
    _layoutDirty = true;
}

void CircularScrollView::addItem(Node* node) {
    if (!node || _items.contains(node))
        return;
    addChild(node);
    _items.pushBack(node);
    _layoutDirty = true;
}

void CircularScrollView::addItem(const engine::Vector<Node*>& nodes) {
    for (Node* node : nodes)
        addItem(node);
}

void CircularScrollView::removeItem(Node* node) {
    if (!node || !_items.contains(node))
        return;
    // The plain pointers to the node are cleared before it leaves the list, so no later touch or
    // step uses it. A scroll towards it then ends itself, because scrollStep stops on a null
    // target.
    if (node == _pressedItem)
        _pressedItem = nullptr;
    if (node == _scrollTarget)
        _scrollTarget = nullptr;
    if (node == _nearestItem)
        _nearestItem = nullptr;
    node->removeFromParent();
    _items.eraseObject(node);
    _layoutDirty = true;
}

void CircularScrollView::setAdapter(CircularAdapter* adapter) {
    // The holder takes the new one before it lets the old one go: setting the same adapter keeps it.
    _adapter = adapter;
}

long CircularScrollView::numberOf(Node* item) const {
    // An item not in the list has index -1, which becomes 0.
    return _items.getIndex(item) + 1;
}

void CircularScrollView::setReferenceX(float x) {
    _referenceX = x;
    _referenceSet = true;
}

float CircularScrollView::getReferenceX() const {
    // Until a reference is set the middle is computed on each call, so it follows a view that
    // layout has enlarged.
    return _referenceSet ? _referenceX : _viewSize.width / 2;
}

void CircularScrollView::scrollToItem(float n, float duration) {
    // An empty carousel is turned away here too: scrollToLast then passes 0, and scrollToFirst
    // passes 1 against a size of 0.
    if (n <= 0 || n > static_cast<float>(_items.size())) {
        engine::log("CircularScrollView : %s : index is out of range", "scrollToItem");
        return;
    }
    // The distance below is taken from item positions, which are out of date until a pending
    // layout has run.
    layoutIfDirty();
    // The fraction is dropped: 2.7 picks index 1, the second item.
    _scrollTarget = _items.at(static_cast<size_t>(n) - 1);
    _scrollRemaining = getReferenceX() - _scrollTarget->getPositionX();
    // No time: the next frame takes it all the way.
    _scrollSpeed = duration > 0 ? _scrollRemaining / duration : std::numeric_limits<float>::infinity();
    unschedule(kDecelerateKey);
    unschedule(kAdjustKey);
    schedule([this](float dt) { scrollStep(dt); }, kScrollKey);
}

void CircularScrollView::scrollToFirst(float duration) {
    scrollToItem(1, duration);
}

void CircularScrollView::scrollToLast(float duration) {
    scrollToItem(static_cast<float>(_items.size()), duration);
}

void CircularScrollView::setTouchEnable(bool enabled) {
    // The old listener is dropped before a new one is made, so enabling twice does not leave two.
    _touchListener.reset();
    if (!enabled)
        return;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        onTouchMoved(touch, event);
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchCancelled(touch, event);
    };
    _touchListener.bind(this, listener);
}

void CircularScrollView::layoutIfDirty() {
    if (!_layoutDirty)
        return;
    _layoutDirty = false;
    layout();
}

// Puts the items back in their starting slots, so any scroll offset is lost whenever a change
// leads to a new layout.
void CircularScrollView::layout() {
    float widest = 0;
    float tallest = 0;
    for (Node* item : _items) {
        widest = std::max(widest, item->getContentSize().width);
        tallest = std::max(tallest, item->getContentSize().height);
    }
    _slotSize = engine::Size(widest + _space, tallest);
    const float slot = _slotSize.width;
    _wrapLength = slot * static_cast<float>(_items.size());
    // The view grows to hold at least one slot but never shrinks here, even after the widest item
    // is removed.
    _viewSize = engine::Size(std::max(_viewSize.width, _slotSize.width),
                             std::max(_viewSize.height, _slotSize.height));
    setContentSize(_viewSize);
    const size_t count = _items.size();
    if (count == 0)
        return;
    const float y = _viewSize.height * 0.5f;
    if (count == 1) {
        // One item has nothing to change places with: it stays in the first slot and does not wrap.
        _items.at(0)->setPosition(Vec2(slot * 0.5f, y));
        _leftBound = -std::numeric_limits<float>::infinity();
        _rightBound = std::numeric_limits<float>::infinity();
        return;
    }
    for (size_t i = 0; i + 1 < count; ++i)
        _items.at(i)->setPosition(Vec2(slot * 0.5f + slot * static_cast<float>(i), y));
    _items.back()->setPosition(Vec2(-slot * 0.5f, y));
    // Each bound lies one slot beyond the outermost item. Four slots of 100 put the items at 50,
    // 150, 250 and -50, with bounds -150 and 350 and a wrap length of 400.
    _leftBound = _items.back()->getPositionX() - slot;
    _rightBound = _items.at(count - 2)->getPositionX() + slot;
}

void CircularScrollView::moveItems(const Vec2& delta) {
    for (Node* item : _items) {
        Vec2 position = item->getPosition() + delta;
        // With bounds -150 and 350 and a wrap length of 400, an item reaching 351 goes to -49 and
        // one reaching -151 goes to 249. At most one wrap is made per call. Infinite bounds make
        // both tests false, so a single item never wraps.
        if (position.x > _rightBound)
            position.x -= _wrapLength;
        else if (position.x < _leftBound)
            position.x += _wrapLength;
        item->setPosition(position);
    }
    if (_onMoved)
        _onMoved();
}

Rect CircularScrollView::getViewRect() const {
    return transformedRect(getNodeToWorldTransform(), _viewSize);
}

bool CircularScrollView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // A carousel inside a hidden panel is hidden too: it must not take touches there.
    if (!UtilSet::getInstance()->isAncestorsVisible(this) ||
        !getViewRect().containsPoint(touch->getLocation()))
        return false;
    _leftView = false;
    _velocity = Vec2::ZERO;
    _adjustDelta = Vec2::ZERO;
    _scrollTarget = nullptr;
    _scrollRemaining = 0;
    unschedule(kDecelerateKey);
    unschedule(kAdjustKey);
    unschedule(kScrollKey);
    _pressedItem = nullptr;
    for (Node* item : _items) {
        // Where items overlap, the first in list order takes the press.
        if (transformedRect(item->getNodeToWorldTransform(), item->getContentSize())
                .containsPoint(touch->getLocation())) {
            _pressedItem = item;
            break;
        }
    }
    _moveDistance = 0;
    if (_adapter && _pressedItem)
        _adapter->itemDown(_pressedItem);
    return true;
}

void CircularScrollView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // Once the finger has left the view, _leftView stays set until the next touch begins, so
    // coming back in does not resume the drag.
    if (getViewRect().containsPoint(touch->getLocation()) && !_leftView)
        handleMoveLogic(touch);
    else
        _leftView = true;
    if (_moveDistance <= kPressCancelDistance) {
        // This sums the length of the path, not the distance from the start: 6 points right and 6
        // back make 12, which cancels the press.
        _moveDistance += touch->getDelta().length();
        if (_moveDistance > kPressCancelDistance && _pressedItem) {
            if (_adapter)
                _adapter->itemCancel(_pressedItem);
            _pressedItem = nullptr;
        }
    }
}

void CircularScrollView::handleMoveLogic(engine::Touch* touch) {
    _velocity = Vec2(touch->getDelta().x, 0);
    moveItems(_velocity);
}

void CircularScrollView::handleReleaseLogic(engine::Touch*) {}

void CircularScrollView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    _moveDistance = 0;
    if (_pressedItem) {
        Node* item = _pressedItem;
        // Cleared before the callbacks run, as they may change the items. If itemUp takes the item
        // out of the carousel, the click reports number 0.
        _pressedItem = nullptr;
        if (_adapter)
            _adapter->itemUp(item);
        if (_onItemClick)
            _onItemClick(this, numberOf(item));
    }
    handleReleaseLogic(touch);
    // A plain tap comes this way too: its velocity is zero, so decelerate ends on its first call
    // and still lets adjust settle the items. After a drag that left the view there is no run-on,
    // only the snap if enabled.
    if (_inertiaEnabled && !_leftView)
        schedule([this](float dt) { decelerate(dt); }, kDecelerateKey);
    else if (_autoAdjustEnabled)
        schedule([this](float dt) { adjust(dt); }, kAdjustKey);
}

void CircularScrollView::onTouchCancelled(engine::Touch*, engine::Event*) {
    if (_adapter && _pressedItem)
        _adapter->itemCancel(_pressedItem);
    _pressedItem = nullptr;
}

void CircularScrollView::decelerate(float) {
    _velocity *= kInertiaFactor;
    moveItems(_velocity);
    if (std::fabs(_velocity.x) <= 1 && std::fabs(_velocity.y) <= 1) {
        unschedule(kDecelerateKey);
        if (_autoAdjustEnabled)
            schedule([this](float dt) { adjust(dt); }, kAdjustKey);
    }
}

Vec2 CircularScrollView::computeAdjustDelta() {
    Vec2 delta = Vec2::ZERO;
    const float reference = getReferenceX();
    for (Node* item : _items) {
        // Neighbours stand one slot apart, so an item within half a slot is the nearest; at an
        // exact tie the later one in the list wins. With no item in range the delta stays zero and
        // _nearestItem keeps its old value.
        if (std::fabs(item->getPositionX() - reference) <= _slotSize.width * 0.5f) {
            _nearestItem = item;
            delta = Vec2(reference - item->getPositionX(), 0);
        }
    }
    return delta;
}

void CircularScrollView::adjust(float) {
    _adjustDelta = computeAdjustDelta();
    // The last step covers just what is left, so the item lands on the reference without swinging
    // past it. From 40 points away, 13 steps of 3 leave 1, and the 14th call finishes. A zero
    // delta ends the snap at once.
    if (std::fabs(_adjustDelta.x) <= kSnapStep) {
        moveItems(_adjustDelta);
        unschedule(kAdjustKey);
    } else {
        moveItems(_adjustDelta.getNormalized() * kSnapStep);
    }
}

void CircularScrollView::scrollStep(float dt) {
    if (!_scrollTarget) {
        unschedule(kScrollKey);
        return;
    }
    // Measured again from the target's real position at each step, so rounding in earlier steps
    // does not add up.
    _scrollRemaining = getReferenceX() - _scrollTarget->getPositionX();
    const float step = _scrollSpeed * dt;
    // A step longer than the remaining distance would overshoot, so the rest is moved instead and
    // the scroll ends. An infinite speed takes this branch on the first step with time in it.
    if (std::fabs(_scrollRemaining) < std::fabs(step)) {
        moveItems(Vec2(_scrollRemaining, 0));
        _scrollTarget = nullptr;
        unschedule(kScrollKey);
    } else {
        moveItems(Vec2(step, 0));
    }
}

void CircularScrollView::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                               uint32_t parentFlags) {
    if (!_visible)
        return;
    // Must come before the transform is taken: layout can change the content size, and with the
    // anchor in the middle that shifts the node's origin.
    layoutIfDirty();
    const engine::AffineTransform transform = parentTransform * getNodeToParentTransform();
    // The scissor is open only while the base class draws the layer and its children, and needs
    // its matching pop, or later drawing would be clipped as well.
    engine::pushScissor(renderer, transformedRect(transform, _viewSize), _globalZOrder);
    LayerColor::visit(renderer, parentTransform, parentFlags);
    engine::popScissor(renderer);
}
