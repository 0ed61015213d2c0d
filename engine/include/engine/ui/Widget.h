// The base of the UI controls: a node that can take touches.
//
// A touch-enabled widget claims a touch that goes down inside its content rectangle (in world space) while it
// and every ancestor are visible, every widget among them is enabled, and every clipping panel above it
// contains the point. It then reports began, moved, and ended when the finger lifts inside the rectangle or
// cancelled when it lifts outside (or the touch is cancelled). A claimed touch is swallowed unless
// setSwallowTouches(false). While the finger is down and inside, the widget is highlighted.
#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

namespace ui {

class LayoutParameter;

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    using TouchEventCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // A disabled widget (or one under a disabled widget) takes no touch and shows its disabled picture.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // A widget that is not bright shows its disabled picture but still takes touches.
    virtual void setBright(bool bright);
    bool isBright() const { return _bright; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;

    // One listener each; a new one replaces the old.
    void addTouchEventListener(const TouchEventCallback& callback) { _touchEventCallback = callback; }
    // Called when a touch ends inside, after the touch listener.
    void addClickEventListener(const ClickCallback& callback) { _clickCallback = callback; }

    // Whether a world point lies in the content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // This widget and every ancestor visible, and every widget among them enabled.
    bool isReachable() const;
    // Every clipping panel above this widget contains the world point.
    bool isInsideClippingAncestors(const Vec2& worldPoint) const;

    // While set (the default), pictures loaded later give the widget their size; the layout documents clear
    // it when they give a size, and the picture is then stretched to the widget.
    virtual void ignoreContentAdaptWithSize(bool ignore) { _ignoreSize = ignore; }
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }

    // The widget's layout parameter, made on first use.
    LayoutParameter* getLayoutParameter();

    void onEnter() override;

protected:
    Widget() = default;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);
    friend class LayoutParameter;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A touch lifted inside: reports ended and the click. Subclasses add what a tap does.
    virtual void releaseUpEvent();
    // Cancelled reports.
    virtual void cancelUpEvent();
    // Whether the widget clips what it holds (touches outside the clip do not reach the children).
    virtual bool isClippingChildren() const { return false; }
    // The layout pass sets sizes through this.
    virtual void applyLayoutSize(const Size& size) { setContentSize(size); }
    // Sizes the widget to a picture when it follows its pictures.
    void adaptSizeTo(const Size& pictureSize);
    void emitTouchEvent(TouchEventType type);

    EventListenerTouchOneByOne* _touchListener = nullptr;
    bool _touchEnabled = false;
    bool _enabled = true;
    bool _bright = true;
    bool _highlighted = false;
    bool _ignoreSize = true;
    TouchEventCallback _touchEventCallback;
    ClickCallback _clickCallback;
};

} // namespace ui
} // namespace engine
