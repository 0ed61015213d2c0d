/*
 * Adds touch input to a node: a listener passes touches to four handlers, which keep the highlight
 * up to date and report events to the widget's callbacks. A touch is taken only if the widget is
 * enabled for touches, reachable, hit, and not clipped away at that point. Lifting the finger
 * inside gives ENDED and then a click; lifting it outside, or a cancelled touch, gives CANCELED.
 * Registration with the dispatcher follows _touchEnabled and is renewed when the widget enters the
 * stage.
 */
#include "engine/ui/Widget.h"

#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/ui/LayoutParameter.h"

namespace engine {
namespace ui {

Widget* Widget::create() {
    return createAutoreleased<Widget>();
}

bool Widget::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    _touchListener = EventListenerTouchOneByOne::create();
    // The widget holds its own reference so that the listener outlives its time in the dispatcher
    // and can be registered again; the destructor gives it back.
    _touchListener->retain();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    _touchListener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    _touchListener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    _touchListener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    return true;
}

Widget::~Widget() {
    // The listener's callbacks hold a plain `this`, so it must leave the dispatcher before the
    // widget is gone.
    if (_touchListener && _touchListener->isRegistered())
        _eventDispatcher->removeEventListener(_touchListener);
    safeRelease(_touchListener);
}

void Widget::setTouchEnabled(bool enabled) {
    // Stored even when there is no listener yet, so that onEnter can register it later.
    _touchEnabled = enabled;
    if (!_touchListener)
        return;
    if (enabled && !_touchListener->isRegistered())
        _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
    else if (!enabled && _touchListener->isRegistered())
        _eventDispatcher->removeEventListener(_touchListener);
}

void Widget::onEnter() {
    // A cleanup (removal from a parent) drops the listener; a widget put back on stage takes touches again.
    if (_touchEnabled && _touchListener && !_touchListener->isRegistered())
        _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
    Node::onEnter();
}

void Widget::setEnabled(bool enabled) {
    _enabled = enabled;
}

void Widget::setBright(bool bright) {
    _bright = bright;
}

void Widget::setHighlighted(bool highlighted) {
    _highlighted = highlighted;
}

void Widget::setSwallowTouches(bool swallow) {
    if (_touchListener)
        _touchListener->setSwallowTouches(swallow);
}

bool Widget::isSwallowTouches() const {
    return _touchListener && _touchListener->isSwallowTouches();
}

// Testing in node space makes the result right for moved, scaled and rotated widgets.
bool Widget::hitTest(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2::ZERO, _contentSize).containsPoint(local);
}

bool Widget::isReachable() const {
    if (!isVisibleWithAncestors())
        return false;
    // The walk starts at the widget itself, so one disabled widget blocks touches for everything
    // beneath it.
    for (const Node* node = this; node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<const Widget*>(node); widget && !widget->isEnabled())
            return false;
    }
    return true;
}

// Starts at the parent, since the widget's own bounds are hitTest's job. A button scrolled out of
// its ScrollView still passes its own hitTest but fails the view's, so it cannot be pressed there.
bool Widget::isInsideClippingAncestors(const Vec2& worldPoint) const {
    for (const Node* node = getParent(); node; node = node->getParent()) {
        auto* widget = dynamic_cast<const Widget*>(node);
        if (widget && widget->isClippingChildren() && !widget->hitTest(worldPoint))
            return false;
    }
    return true;
}

LayoutParameter* Widget::getLayoutParameter() {
    return LayoutParameter::forNode(this);
}

void Widget::adaptSizeTo(const Size& pictureSize) {
    if (_ignoreSize)
        setContentSize(pictureSize);
}

void Widget::emitTouchEvent(TouchEventType type) {
    // The listener may replace itself or remove this widget.
    TouchEventCallback callback = _touchEventCallback;
    if (callback)
        callback(this, type);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    Vec2 location = touch->getLocation();
    if (!_touchEnabled || !isReachable() || !hitTest(location) || !isInsideClippingAncestors(location))
        return false;
    // Keeps the widget alive until the handler returns, even if a callback removes it from its
    // parent and drops the last other reference. The other handlers do the same.
    const RefPtr<Widget> self(this);
    setHighlighted(true);
    emitTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    const RefPtr<Widget> self(this);
    // The highlight goes when the finger slides off and comes back when it returns.
    setHighlighted(hitTest(touch->getLocation()));
    emitTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    const RefPtr<Widget> self(this);
    // Taken before any callback runs, so a listener that moves the widget cannot change the
    // outcome of this touch.
    bool inside = hitTest(touch->getLocation());
    setHighlighted(false);
    if (inside)
        releaseUpEvent();
    else
        cancelUpEvent();
}

void Widget::onTouchCancelled(Touch*, Event*) {
    const RefPtr<Widget> self(this);
    setHighlighted(false);
    cancelUpEvent();
}

// The click callback is read after ENDED has been sent, so a listener can still replace or clear
// it. Callers must hold a reference, because that listener may also remove the widget.
void Widget::releaseUpEvent() {
    emitTouchEvent(TouchEventType::ENDED);
    ClickCallback click = _clickCallback;
    if (click)
        click(this);
}

void Widget::cancelUpEvent() {
    emitTouchEvent(TouchEventType::CANCELED);
}

} // namespace ui
} // namespace engine
