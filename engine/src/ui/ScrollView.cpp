/*
 * Scrolls a container node behind a clipping view; the scroll offset is simply the container's
 * position. Three things move it: a finger drag, a glide after the finger lifts, and a timed
 * animation, and all of them go through moveContainer, which also tells the delegate. Releasing a
 * drag starts a glide, and a glide that slows down or meets its bound hands over to relocate,
 * which animates back into the range. One scheduled step drives both glide and animation, so code
 * that changes _animating or _gliding has to call updateStepping afterwards.
 */
#include "engine/ui/ScrollView.h"

#include "engine/base/Log.h"
#include "engine/events/Touch.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace ui {

const float ScrollView::BOUNCE_DURATION = 0.15f;

namespace {
const char* const kStepKey = "ScrollView::step";
// Gliding loses this share of its speed every 1/60 s and ends below one point per 1/60 s.
const float kGlideDecay = 0.95f;
const float kGlideStopSpeed = 1.0f;
// How far past the range (as a share of the view) a glide may carry the container before it turns back.
const float kBounceInset = 0.2f;

// The order of min and max matters when content is smaller than the view and low exceeds high: low
// then wins. For value 50, low 100, high 0, min gives 0 and max gives 100.
float clampAxis(float value, float low, float high) {
    return std::max(std::min(value, high), low);
}
} // namespace

ScrollView* ScrollView::create() {
    return createAutoreleased<ScrollView>();
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createAutoreleasedWith(new (std::nothrow) ScrollView(), [&](ScrollView* view) {
        return view->initWithViewSize(viewSize, container);
    });
}

bool ScrollView::init() {
    return initWithViewSize(Size(200, 200), nullptr);
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layout::init())
        return false;
    if (!container) {
        container = Node::create();
        container->setContentSize(viewSize);
    }
    // Checked before _container is set or addChild is called, so a refused container keeps its
    // parent.
    if (container->getParent()) {
        log("ScrollView: the container already has a parent");
        return false;
    }
    _container = container;
    addChild(container);
    setViewSize(viewSize);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

// Calls Node's version by name because setContentSize on this class resizes the container once
// there is one.
void ScrollView::setViewSize(const Size& size) {
    Node::setContentSize(size);
}

void ScrollView::setContentSize(const Size& size) {
    if (_container)
        _container->setContentSize(size);
    else
        Node::setContentSize(size);
}

const Size& ScrollView::getContentSize() const {
    return _container ? _container->getContentSize() : Node::getContentSize();
}

Vec2 ScrollView::getContentOffset() const {
    return _container ? _container->getPosition() : Vec2::ZERO;
}

// The container's scale counts: a 200-wide view over 500-wide content gives -300 at scale 1 and
// -800 at scale 2. The result is positive when the scaled content is smaller than the view.
Vec2 ScrollView::minContainerOffset() const {
    if (!_container)
        return Vec2::ZERO;
    const Size& view = getViewSize();
    const Size& content = _container->getContentSize();
    return Vec2(view.width - content.width * _container->getScaleX(),
                view.height - content.height * _container->getScaleY());
}

// An axis that does not scroll keeps its value even when it lies outside the range.
Vec2 ScrollView::clampToRange(const Vec2& offset) const {
    const Vec2 low = minContainerOffset(), high = maxContainerOffset();
    Vec2 result = offset;
    if (scrollsX())
        result.x = clampAxis(offset.x, low.x, high.x);
    if (scrollsY())
        result.y = clampAxis(offset.y, low.y, high.y);
    return result;
}

// With bouncing on, or when animated, the offset is used as given and may lie outside the range.
void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, BOUNCE_DURATION);
        return;
    }
    // A glide goes on from the new offset (a caller may nudge a gliding view); an animation gives way.
    _animating = false;
    updateStepping();
    moveContainer(_bounceable ? offset : clampToRange(offset));
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    stopScrolling();
    // Written as a negation so that NaN, like zero and negative durations, jumps straight to the
    // offset and never reaches the division in step.
    if (!(seconds > 0)) {
        updateStepping();
        moveContainer(offset);
        return;
    }
    _animating = true;
    _animationFrom = getContentOffset();
    _animationTo = offset;
    _animationElapsed = 0;
    _animationDuration = seconds;
    updateStepping();
}

void ScrollView::moveContainer(const Vec2& offset) {
    if (!_container)
        return;
    _container->setPosition(offset);
    if (_delegate)
        _delegate->scrollViewDidScroll(this);
}

// Only clears the flags; the step stays scheduled until updateStepping runs.
void ScrollView::stopScrolling() {
    _animating = false;
    _gliding = false;
}

void ScrollView::updateStepping() {
    const bool wanted = _animating || _gliding;
    const bool scheduled = isScheduled(kStepKey);
    if (wanted && !scheduled)
        schedule([this](float dt) { step(dt); }, kStepKey);
    else if (!wanted && scheduled)
        unschedule(kStepKey);
}

// An animation goes first: a glide flagged at the same time waits until it has finished.
void ScrollView::step(float dt) {
    if (_animating) {
        _animationElapsed += dt;
        // Within a microsecond of the end counts as the end, so the target is reached on time.
        const bool done = _animationElapsed >= _animationDuration - 1e-6;
        const float t = done ? 1.0f : static_cast<float>(_animationElapsed / _animationDuration);
        // Cleared before the move, because the delegate may start a new animation from its
        // callback and clearing afterwards would switch that one off.
        if (done)
            _animating = false;
        moveContainer(done ? _animationTo : _animationFrom.lerp(_animationTo, t));
    } else if (_gliding) {
        glide(dt);
    }
    updateStepping();
}

// _velocity is in points per 1/60 s, so dt is turned into such frames first. A dt of 1/30 s moves
// two velocities and leaves 0.95 squared, about 0.9, of the speed. From 10 points per frame, a
// glide needs 45 frames to fall to the stopping speed.
void ScrollView::glide(float dt) {
    Vec2 low = minContainerOffset(), high = maxContainerOffset();
    // A 200-point view adds 40 points at either end, so a range of -300 to 0 becomes -340 to 40.
    if (_bounceable) {
        const Size& view = getViewSize();
        const Vec2 inset(view.width * kBounceInset, view.height * kBounceInset);
        low -= inset;
        high += inset;
    }
    const Vec2 offset = getContentOffset();
    auto outside = [&](const Vec2& p) {
        return (scrollsX() && (p.x < low.x || p.x > high.x)) || (scrollsY() && (p.y < low.y || p.y > high.y));
    };
    // Dragged beyond the bounce margin: turn back from where it is, without a jump.
    if (outside(offset)) {
        _gliding = false;
        relocate();
        return;
    }
    const float frames = dt * 60;
    Vec2 next = offset + _velocity * frames;
    _velocity *= std::pow(kGlideDecay, frames);
    // Tested before clamping, since a clamped position would no longer show that the bound was
    // hit.
    const bool hitBound = outside(next);
    if (scrollsX())
        next.x = clampAxis(next.x, low.x, high.x);
    if (scrollsY())
        next.y = clampAxis(next.y, low.y, high.y);
    moveContainer(next);
    const bool slow = std::fabs(_velocity.x) <= kGlideStopSpeed && std::fabs(_velocity.y) <= kGlideStopSpeed;
    if (slow || hitBound) {
        _gliding = false;
        relocate();
    }
}

// Starts nothing when the offset is already in range, so it can be called after any kind of stop.
void ScrollView::relocate() {
    const Vec2 offset = getContentOffset();
    const Vec2 target = clampToRange(offset);
    if (target != offset)
        setContentOffsetInDuration(target, BOUNCE_DURATION);
}

void ScrollView::startGliding() {
    _gliding = true;
    updateStepping();
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    // _dragging is tested first, so a second finger is refused before the base class can highlight
    // the view or send events for it.
    if (_dragging || !_container || !Layout::onTouchBegan(touch, event))
        return false;
    stopScrolling();
    updateStepping();
    _dragging = true;
    _touchMoved = false;
    _velocity = Vec2::ZERO;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    // Both points are converted to node space, so a scaled or rotated view still follows the
    // finger.
    Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    if (!scrollsX())
        delta.x = 0;
    if (!scrollsY())
        delta.y = 0;
    // Movement along a locked axis alone does not count as a drag. Each counted move replaces the
    // velocity, so the glide starts with the last one.
    if (!delta.isZero()) {
        _touchMoved = true;
        _velocity = delta;
        const Vec2 offset = getContentOffset() + delta;
        moveContainer(_bounceable ? offset : clampToRange(offset));
    }
    Layout::onTouchMoved(touch, event);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    _dragging = false;
    // A touch without a drag may have stopped a glide or a bounce beyond the range, so relocate
    // still has to bring the container back.
    if (_touchMoved)
        startGliding();
    else
        relocate();
    Layout::onTouchEnded(touch, event);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    _dragging = false;
    if (_touchMoved)
        startGliding();
    else
        relocate();
    Layout::onTouchCancelled(touch, event);
}

} // namespace ui
} // namespace engine
