// A clipped horizontal carousel whose items repeat endlessly: an item that scrolls off one end comes back
// at the other. Items sit in slots of the widest item plus the space; the last item waits just left of the
// first. A drag moves them, a release lets them run on and slow down (inertia), and, when asked, an item
// then settles on the reference x. A press on an item and its release without a drag of more than 10
// points is a click.
//
//   CircularScrollView* strip = CircularScrollView::create(Size(600, 120));
//   CircularAdapter* adapter = CircularAdapter::create(strip);   // the strip keeps it
//   adapter->setDatas(icons);
//   strip->setOnItemClick([](CircularScrollView*, long number) { ... });   // from 1
//   panel->addChild(strip);
//
// The items are laid out before the next draw after any change. Engine thread only.
#pragma once

#include "util/NodeTouchListener.h"

#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/scene/Layer.h"

#include <functional>
#include <limits>

namespace engine {
class Event;
class Touch;
} // namespace engine

class CircularAdapter;

class CircularScrollView : public engine::LayerColor {
public:
    using ItemClickCallback = std::function<void(CircularScrollView* view, long number)>;

    static CircularScrollView* create(const engine::Size& viewSize);
    ~CircularScrollView() override;
    virtual bool initWithSize(const engine::Size& viewSize);

    void setViewSize(const engine::Size& size);
    const engine::Size& getViewSize() const { return _viewSize; }
    void setSpace(float space);
    // An item already in the carousel is ignored.
    void addItem(engine::Node* node);
    void addItem(const engine::Vector<engine::Node*>& nodes);
    void removeItem(engine::Node* node);
    const engine::Vector<engine::Node*>& getItems() const { return _items; }
    void setAdapter(CircularAdapter* adapter);
    CircularAdapter* getAdapter() const { return _adapter.get(); }

    // Brings item n (from 1) to the reference x over the duration. Out of range: logged, nothing moves.
    void scrollToItem(float n, float duration);
    void scrollToFirst(float duration);
    void scrollToLast(float duration);
    // The x (in the carousel) that snapping and scrollToItem align an item to; the view's middle until set.
    void setReferenceX(float x);
    float getReferenceX() const;
    void setAutoAdjustEnabled(bool enabled) { _autoAdjustEnabled = enabled; }
    void setInertiaEnabled(bool enabled) { _inertiaEnabled = enabled; }
    void setOnItemClick(const ItemClickCallback& callback) { _onItemClick = callback; }
    // Runs after every move of the items.
    void setOnMoved(const std::function<void()>& callback) { _onMoved = callback; }
    // A swallowing touch listener, or none.
    void setTouchEnable(bool enabled);

    // Every item moves by the delta; those past a bound jump by the wrap length.
    void moveItems(const engine::Vec2& delta);
    // Lays the items out now when something changed since the last layout.
    void layoutIfDirty();
    const engine::Size& getSlotSize() const { return _slotSize; }
    float getWrapLength() const { return _wrapLength; }
    float getLeftBound() const { return _leftBound; }
    float getRightBound() const { return _rightBound; }
    engine::Node* getNearestItem() const { return _nearestItem; }
    // The view in world space.
    engine::Rect getViewRect() const;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
               uint32_t parentFlags) override;

protected:
    CircularScrollView() = default;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);
    bool init(const engine::Size& viewSize) { return initWithSize(viewSize); }

    virtual void handleMoveLogic(engine::Touch* touch);
    virtual void handleReleaseLogic(engine::Touch* touch);
    // The number (from 1) of the item, 0 when it is none.
    long numberOf(engine::Node* item) const;

    engine::Node* _pressedItem = nullptr;

private:
    void layout();
    void decelerate(float dt);
    void adjust(float dt);
    void scrollStep(float dt);
    engine::Vec2 computeAdjustDelta();

    engine::Size _viewSize;
    engine::Size _slotSize;
    float _space = 0;
    float _wrapLength = 0;
    bool _layoutDirty = true;
    bool _inertiaEnabled = true;
    bool _autoAdjustEnabled = false;
    engine::Node* _nearestItem = nullptr;
    bool _referenceSet = false;
    float _referenceX = 0;
    engine::Vec2 _adjustDelta;
    bool _leftView = true;
    engine::Vec2 _velocity;
    float _moveDistance = 0;
    float _scrollRemaining = 0;
    engine::Node* _scrollTarget = nullptr;
    float _scrollSpeed = 0;
    engine::RefPtr<CircularAdapter> _adapter;
    // Fewer than two items do not wrap.
    float _leftBound = -std::numeric_limits<float>::infinity();
    float _rightBound = std::numeric_limits<float>::infinity();
    engine::Vector<engine::Node*> _items;
    NodeTouchListener _touchListener;
    ItemClickCallback _onItemClick;
    std::function<void()> _onMoved;
};
