// A scroll view: a view rectangle (the node's own size) through which a container node is seen and moved.
//
// The content offset is the container's position. It ranges from the minimum offset, (view width − container
// width × scale x, view height − container height × scale y), to the maximum (0, 0); when the container is
// smaller than the view the minimum wins. A finger that goes down in the view drags the container along the
// scrolling direction; past the range when bounce is on, held in it otherwise. On release the container
// glides on with the last move's speed, slowing down, and comes back into the range in BOUNCE_DURATION
// seconds when it is outside. An animated offset moves the container linearly over its duration; a new
// animated offset, a plain one or a new touch stops the running one. A plain offset set while the container
// glides moves it, and the glide goes on from there. The delegate hears of every change of the offset.
// Children of the container are clipped to the view (on by default).
//
// The size the view reports and takes through this class (getContentSize, setContentSize) is the container's,
// as the callers of a scroll view expect; the node's own size is the view size (getViewSize, setViewSize),
// which is what it shows through a plain Node pointer.
#pragma once

#include "engine/ui/Layout.h"

namespace engine {
namespace ui {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    // Kept for delegates written against zooming views; this view does not zoom and never calls it.
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

class ScrollView : public Layout {
public:
    enum class Direction { HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };
    static const float BOUNCE_DURATION;

    // A 200 x 200 view onto a plain node.
    static ScrollView* create();
    // A null container gets a plain node; the container is added as a child and keeps its position.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    bool initWithViewSize(const Size& viewSize, Node* container);

    Node* getContainer() const { return _container; }
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return Node::getContentSize(); }
    // The container's size.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setBounceable(bool bounceable) { _bounceable = bounceable; }
    bool isBounceable() const { return _bounceable; }
    // Not kept by the view.
    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return _delegate; }

    // Without bounce the offset is held in the range; animated, it takes BOUNCE_DURATION seconds.
    void setContentOffset(const Vec2& offset, bool animated = false);
    // A duration of 0 or less sets the offset at once.
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return Vec2::ZERO; }

    bool isDragging() const { return _dragging; }
    bool isScrolling() const { return _animating || _gliding; }

protected:
    ScrollView() = default;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void applyLayoutSize(const Size& size) override { setViewSize(size); }

private:
    void moveContainer(const Vec2& offset);
    Vec2 clampToRange(const Vec2& offset) const;
    void stopScrolling();
    void startGliding();
    void relocate();
    void step(float dt);
    void glide(float dt);
    // Steps every frame exactly while an animation or a glide runs.
    void updateStepping();
    bool scrollsX() const { return _direction != Direction::VERTICAL; }
    bool scrollsY() const { return _direction != Direction::HORIZONTAL; }

    Node* _container = nullptr;
    Direction _direction = Direction::BOTH;
    bool _bounceable = true;
    ScrollViewDelegate* _delegate = nullptr;

    bool _dragging = false;
    bool _touchMoved = false;
    // Points per 1/60 s: the last move while dragging, then decaying while gliding.
    Vec2 _velocity;
    bool _gliding = false;

    bool _animating = false;
    Vec2 _animationFrom, _animationTo;
    double _animationElapsed = 0;
    double _animationDuration = 0;
};

} // namespace ui
} // namespace engine
