// A clipped, touch-scrolled grid of item nodes (the item lists the activities open beside the model), fed by
// an Adapter that owns the item nodes and decorates each one:
//
//   GridView* grid = GridView::create(Size(180, 600));
//   grid->setDirection(GridView::Direction::VERTICAL, 1);   // one item per row
//   grid->setVSpace(10);
//   ItemGridAdapter* adapter = ItemGridAdapter::createR(grid, "content/border.png");   // the grid retains it
//   adapter->setData(icons, "crown");
//   grid->setOnItemClick([](GridView*, long item) { ... });   // 1-based
//
// Items are laid out in rows and columns inside a scrolled container, when marked dirty, before the next
// drawing. Drawing is clipped to the view rectangle. A drag scrolls with inertia and settles back inside the
// bounds in 0.3 s; a press that moves no more than 10 points is a click on the item wherever it is released.
#pragma once

#include "util/NodeTouchListener.h"

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/scene/Layer.h"

#include <functional>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

class Adapter;

class GridView : public engine::Layer {
public:
    enum class Direction { HORIZONTAL = 0, VERTICAL = 1 };
    enum class ScrollState {
        DRAG_BEGIN = 0,
        AUTO_SCROLL_BEGIN = 1,
        AUTO_SCROLLING = 2,
        DRAGGING = 3,
        AUTO_SCROLL_END = 4,
        TOUCH_END = 5
    };
    using ItemClickCallback = std::function<void(GridView*, long)>;
    using ScrollCallback = std::function<void(ScrollState, float)>;

    static GridView* create(const engine::Size& viewSize);
    ~GridView() override;

    virtual bool initWithSize(const engine::Size& viewSize);
    virtual bool touchBegin(engine::Touch* touch, engine::Event* event);
    virtual void touchMove(engine::Touch* touch, engine::Event* event);
    virtual void touchEnd(engine::Touch* touch, engine::Event* event);
    virtual void touchCancel(engine::Touch* touch, engine::Event* event);
    virtual void handleMoveLogic(engine::Touch* touch);
    virtual void handleReleaseLogic(engine::Touch* touch);

    // Horizontal: `countAcross` items stacked in a column; vertical: side by side in a row.
    void setDirection(Direction direction, int countAcross);
    void setVSpace(float space);
    void setOnItemClick(const ItemClickCallback& callback) { _onItemClick = callback; }
    void setOnScroll(const ScrollCallback& callback) { _onScroll = callback; }
    // Retains the adapter (null allowed), letting go of the previous one.
    void setAdapter(Adapter* adapter);
    Adapter* getAdapter() const { return _adapter.get(); }

    // A node that is already an item is ignored.
    void addGridChild(engine::Node* node);
    void addGridChildren(const engine::Vector<engine::Node*>& nodes);
    void removeItem(engine::Node* node);
    // 1-based; null outside 1..count.
    engine::Node* getItemNode(long n) const;
    const engine::Vector<engine::Node*>& getItems() const { return _items; }
    engine::Layer* getContainer() const { return _container; }
    void refresh();
    void setContentOffset(float offset);
    // Carried out by the frame update a couple of frames later; a newer request replaces a waiting one.
    void scrollToLeftAndTop(float duration, bool jumpToEndFirst);
    void scrollToRightAndBottom(float duration, bool jumpToStartFirst);
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return static_cast<bool>(_touchListener); }
    // The grid's rectangle on screen.
    engine::Rect getViewRect() const;

    using engine::Node::visit;
    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
               uint32_t parentFlags) override;
    void update(float dt) override;

protected:
    GridView() = default;

private:
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);
    bool init(const engine::Size& viewSize) { return initWithSize(viewSize); }
    using engine::Layer::init;

    void layoutItems();
    // Along the scroll axis.
    float axisPosition() const;
    void moveContainer(float delta);
    void deaccelerate(float dt);
    void settle();
    float pageAdjustment(float position) const;
    void runScrollRequest();
    void report(ScrollState state);
    // The grid and every ancestor are shown.
    bool isShown() const;

    float _moveDistance = 0;
    engine::Node* _pressedItem = nullptr;
    ItemClickCallback _onItemClick;
    bool _autoScrolling = false;
    bool _autoScrollBeginPending = true;
    float _autoDistance = 0;
    // Where the automatic scroll ends, along the scroll axis.
    float _autoTarget = 0;
    int _pageSize = 0;
    float _autoSpeed = 0;
    engine::Vec2 _velocity;
    engine::Vec2 _dragStartPos;
    bool _inertiaEnabled = true;
    bool _pagingEnabled = false;
    bool _scrollEnabled = true;
    bool _dragging = false;
    bool _scrollRequestPending = false;
    int _scrollRequestFrames = 0;
    float _scrollRequestDuration = 0;
    bool _scrollRequestJump = false;
    int _scrollRequestTarget = 0;
    ScrollCallback _onScroll;
    bool _layoutDirty = false;
    int _itemsPerColumn = 1;
    int _itemsPerRow = 1;
    float _maxOffset = 0, _minOffset = 0;
    float _marginTop = 0, _marginLeft = 0, _marginRight = 0, _marginBottom = 0;
    float _hSpace = 0;
    float _vSpace = 0;
    engine::RefPtr<Adapter> _adapter;
    engine::Size _viewSize;
    engine::Layer* _container = nullptr;
    engine::Vector<engine::Node*> _items;
    // Held, so that a listener the dispatcher already dropped (a clean-up) is never touched again.
    NodeTouchListener _touchListener;
    Direction _direction = Direction::VERTICAL;
};

// The grid's data source: owns the item nodes in order and builds their decorations. Construction registers
// it with its grid, which retains it; it points back to the grid without retaining it.
class Adapter : public engine::Ref {
public:
    ~Adapter() override = default;
    // Replaces the items: the old ones leave the grid, each new one is decorated (itemView) and added.
    virtual void setDatas(const engine::Vector<engine::Node*>& nodes);
    virtual void addDatas(const engine::Vector<engine::Node*>& nodes);
    virtual void addData(engine::Node* node);
    // itemRefresh on every item.
    virtual void refresh();
    virtual long getCount() const { return static_cast<long>(_items.size()); }
    virtual bool isEmpty() const { return _items.empty(); }
    // Dimmed while pressed, back to full opacity after.
    virtual void itemDown(engine::Node* node);
    virtual void itemUp(engine::Node* node);
    virtual void itemCancel(engine::Node* node);
    // Decorate an item (1-based number); nothing here.
    virtual void itemView(engine::Node* node, long number);
    virtual void itemRefresh(engine::Node* node, long number);

    GridView* getGrid() const { return _grid; }
    const engine::Vector<engine::Node*>& getItems() const { return _items; }

protected:
    Adapter() = default;
    bool init(GridView* grid);

    GridView* _grid = nullptr;
    engine::Vector<engine::Node*> _items;
};
