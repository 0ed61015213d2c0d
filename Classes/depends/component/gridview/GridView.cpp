/*
 * Keeps item nodes in a container layer whose position is the scroll position, and moves it by
 * drag, inertia, settling or a requested scroll. Changes to the items mark the layout dirty;
 * visit() then computes their places and the scroll bounds that the scrolling code reads. Touches
 * move the container directly and, on release, hand over to a scheduled inertia step and to
 * settle(), which sets up an automatic scroll that update() carries out frame by frame. The
 * adapter numbers and decorates nodes before it passes them to the grid, and gets the press,
 * release and cancel calls back.
 */
#include "depends/component/gridview/GridView.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/Scissor.h"

#include <algorithm>
#include <cmath>

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {
constexpr float kClickSlop = 10;
constexpr float kSettleTime = 0.3f;
// Share of the velocity kept at each inertia tick: a last drag step of 10 falls below 1, where the
// run stops, after 22 ticks, unless the container leaves its bounds sooner.
constexpr float kInertiaDecay = 0.9f;
constexpr const char* kInertiaKey = "GridView::deaccelerate";

// The size an item takes up in the container: scaled, and positive even when a negative scale
// mirrors it. A width of 100 at scale -0.5 takes 50.
Size itemSize(const Node* node) {
    const Size size = node->getContentSize();
    return Size(size.width * std::fabs(node->getScaleX()), size.height * std::fabs(node->getScaleY()));
}
} // namespace

GridView* GridView::create(const Size& viewSize) {
    return engine::createAutoreleased<GridView>(viewSize);
}

// The listener's lambdas hold a bare this, so the listener has to go before the grid does.
GridView::~GridView() {
    setTouchEnabled(false);
}

bool GridView::initWithSize(const Size& viewSize) {
    if (!Layer::init())
        return false;
    _viewSize = viewSize;
    setContentSize(viewSize);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _container = engine::Layer::create();
    if (!_container)
        return false;
    _container->setContentSize(viewSize);
    _container->setIgnoreAnchorPointForPosition(false);
    // Anchored at its top left corner, the container keeps the first row at the top of the view
    // when layoutItems() makes it taller. A vertical grid at its start therefore has y equal to
    // the view height, not 0.
    _container->setAnchorPoint(Vec2(0, 1));
    _container->setPosition(Vec2(0, viewSize.height));
    addChild(_container, 1);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

// Fixes the count across the scroll axis; layoutItems() derives the other one from the number of
// items. A count below 1 becomes 1, which also keeps that division valid. Set it before the items
// are added, since adding them is what marks the layout dirty.
void GridView::setDirection(Direction direction, int countAcross) {
    _direction = direction;
    const int across = std::max(1, countAcross);
    if (direction == Direction::HORIZONTAL) {
        _itemsPerColumn = across;
        _pageSize = static_cast<int>(_viewSize.width);
    } else {
        _itemsPerRow = across;
        _pageSize = static_cast<int>(_viewSize.height);
    }
}

void GridView::setVSpace(float space) {
    _vSpace = space;
    _layoutDirty = true;
}

// Changes only who gets the refresh and press calls: nodes added by the previous adapter stay in
// the grid.
void GridView::setAdapter(Adapter* adapter) {
    _adapter.reset(adapter);
}

void GridView::addGridChild(Node* node) {
    if (!node || _items.contains(node))
        return;
    _items.pushBack(node);
    _container->addChild(node);
    _layoutDirty = true;
}

void GridView::addGridChildren(const engine::Vector<Node*>& nodes) {
    for (Node* node : nodes)
        addGridChild(node);
}

void GridView::removeItem(Node* node) {
    if (!node || !_items.contains(node))
        return;
    // The pressed item is a bare pointer; left set, it would let touchEnd() hand the adapter a
    // node that is no longer in the grid.
    if (node == _pressedItem)
        _pressedItem = nullptr;
    node->removeFromParent();
    _items.eraseObject(node);
    _layoutDirty = true;
}

Node* GridView::getItemNode(long n) const {
    if (n < 1 || n > static_cast<long>(_items.size()))
        return nullptr;
    return _items.at(static_cast<size_t>(n - 1));
}

// Also the way to get items that changed size laid out again, since the grid does not watch their
// sizes.
void GridView::refresh() {
    _layoutDirty = true;
    if (_adapter)
        _adapter->refresh();
}

// Counts from the start of the content. With a view of 600 and content of 1000, a vertical offset
// of 0 shows the top and 400 the bottom; horizontal offsets run from 0 down to view width minus
// content width. The value is not clamped.
void GridView::setContentOffset(float offset) {
    if (_direction == Direction::HORIZONTAL)
        _container->setPosition(Vec2(offset, _viewSize.height));
    else
        _container->setPosition(Vec2(0, _viewSize.height + offset));
}

// Only stores the request, because newly added items may not be laid out yet. Target 0 stands for
// the left or top end, 1 for the right or bottom end.
void GridView::scrollToLeftAndTop(float duration, bool jumpToEndFirst) {
    _scrollRequestPending = true;
    _scrollRequestDuration = duration;
    _scrollRequestJump = jumpToEndFirst;
    _scrollRequestTarget = 0;
}

void GridView::scrollToRightAndBottom(float duration, bool jumpToStartFirst) {
    _scrollRequestPending = true;
    _scrollRequestDuration = duration;
    _scrollRequestJump = jumpToStartFirst;
    _scrollRequestTarget = 1;
}

void GridView::setTouchEnabled(bool enabled) {
    // Dropping the old listener first keeps a second enabling call from leaving two of them at
    // work.
    _touchListener.reset();
    if (!enabled)
        return;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return touchBegin(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { touchMove(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { touchEnd(t, e); };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { touchCancel(t, e); };
    _touchListener.bind(this, listener);
}

Rect GridView::getViewRect() const {
    Vec2 origin = convertToWorldSpace(Vec2::ZERO);
    float scaleX = 1;
    float scaleY = 1;
    for (const Node* node = this; node; node = node->getParent()) {
        scaleX *= node->getScaleX();
        scaleY *= node->getScaleY();
    }
    // A mirrored grid extends to the left of its origin, so the origin moves to the other edge and
    // the size stays positive: x 300, width 180 and scale -1 give 120 to 300. The same holds for
    // the height below.
    if (scaleX < 0) {
        origin.x += _viewSize.width * scaleX;
        scaleX = -scaleX;
    }
    if (scaleY < 0) {
        origin.y += _viewSize.height * scaleY;
        scaleY = -scaleY;
    }
    return Rect(origin.x, origin.y, _viewSize.width * scaleX, _viewSize.height * scaleY);
}

bool GridView::isShown() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

// ---- layout and drawing

void GridView::layoutItems() {
    _layoutDirty = false;
    const int count = static_cast<int>(_items.size());
    const bool horizontal = _direction == Direction::HORIZONTAL;
    // Rounded up so that a part-filled line counts: 7 items at 3 per row need 3 rows. With no
    // items the count is 0, the loops below do nothing and the container gets at least the view
    // size.
    if (horizontal)
        _itemsPerRow = (count + _itemsPerColumn - 1) / _itemsPerColumn;
    else
        _itemsPerColumn = (count + _itemsPerRow - 1) / _itemsPerRow;
    const int columns = _itemsPerRow;
    const int rows = _itemsPerColumn;
    // Horizontal grids fill column by column, vertical ones row by row: with 3 across, row 0
    // column 1 is index 3 in the first case and 1 in the second. Cells of an unfinished last line
    // give an index past the end, which the loops skip.
    auto indexAt = [&](int row, int column) {
        return horizontal ? column * _itemsPerColumn + row : row * _itemsPerRow + column;
    };
    std::vector<float> widest(static_cast<size_t>(std::max(columns, 0)), 0.0f);
    std::vector<float> tallest(static_cast<size_t>(std::max(rows, 0)), 0.0f);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int index = indexAt(row, column);
            if (index < 0 || index >= count)
                continue;
            const Size size = itemSize(_items.at(static_cast<size_t>(index)));
            widest[column] = std::max(widest[column], size.width);
            tallest[row] = std::max(tallest[row], size.height);
        }
    }
    // Gaps count only between lines: three rows of height 100 with a space of 10 make 320, plus
    // the margins.
    float contentWidth = _marginLeft + _marginRight;
    for (int column = 0; column < columns; ++column)
        contentWidth += widest[column] + (column + 1 < columns ? _hSpace : 0);
    float contentHeight = _marginTop + _marginBottom;
    for (int row = 0; row < rows; ++row)
        contentHeight += tallest[row] + (row + 1 < rows ? _vSpace : 0);
    // Content smaller than the view is widened to it, so it sits at the start and both bounds
    // below become equal.
    const float width = std::max(contentWidth, _viewSize.width);
    const float height = std::max(contentHeight, _viewSize.height);
    _container->setContentSize(Size(width, height));
    // The bounds are container positions along the scroll axis. Vertically, y runs from the view
    // height (top shown) to the content height (bottom shown), such as 600 to 1000; horizontally,
    // x runs from a negative value (right end) to 0 (left end).
    if (horizontal) {
        _maxOffset = 0;
        _minOffset = _viewSize.width - width;
    } else {
        _maxOffset = height;
        _minOffset = _viewSize.height;
    }

    auto place = [](Node* item, const Vec2& centre) {
        item->setIgnoreAnchorPointForPosition(false);
        item->setAnchorPoint(Vec2(0.5f, 0.5f));
        item->setPosition(centre);
    };
    // Placing starts at the top edge and goes down, as y points up. Items in a column follow each
    // other by their own heights, so rows line up only when the heights match; the next column
    // starts after the widest item.
    if (horizontal) {
        float x = _marginLeft;
        for (int column = 0; column < columns; ++column) {
            float y = height - _marginTop;
            for (int row = 0; row < rows; ++row) {
                const int index = indexAt(row, column);
                if (index < 0 || index >= count)
                    continue;
                Node* item = _items.at(static_cast<size_t>(index));
                const Size size = itemSize(item);
                y -= size.height / 2;
                place(item, Vec2(x + size.width / 2, y));
                engine::log("x = %f,y = %f", x + size.width / 2, y);
                y -= size.height / 2 + _vSpace;
            }
            x += _hSpace + widest[column];
        }
        return;
    }
    // The counterpart for rows: items advance by their own widths and share the row's top edge,
    // and the next row starts below the tallest.
    float y = height - _marginTop;
    for (int row = 0; row < rows; ++row) {
        float x = _marginLeft;
        for (int column = 0; column < columns; ++column) {
            const int index = indexAt(row, column);
            if (index < 0 || index >= count)
                continue;
            Node* item = _items.at(static_cast<size_t>(index));
            const Size size = itemSize(item);
            x += size.width / 2;
            place(item, Vec2(x, y - size.height / 2));
            x += size.width / 2 + _hSpace;
        }
        y -= _vSpace + tallest[row];
    }
}

void GridView::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                     uint32_t parentFlags) {
    if (!isVisible())
        return;
    // Laying out here makes many changes between two drawings cost one pass. A hidden grid has
    // already returned, so it stays dirty until it is shown.
    if (_layoutDirty)
        layoutItems();
    // Push and pop must stay paired around the children, so no return may come between them.
    engine::pushScissor(renderer, getViewRect(), getGlobalZOrder());
    Layer::visit(renderer, parentTransform, parentFlags);
    engine::popScissor(renderer);
}

// ---- touches

bool GridView::touchBegin(engine::Touch* touch, engine::Event*) {
    // A grid inside a hidden panel is not there for the player either.
    if (!isShown() || !getViewRect().containsPoint(touch->getLocation()))
        return false;
    // A press stops an automatic scroll where it stands; the release settles from there.
    _autoScrolling = false;
    _pressedItem = nullptr;
    // The first hit in item order wins. A press between items is accepted too, so the grid can be
    // dragged by its gaps.
    for (Node* item : _items) {
        const Rect bounds(item->convertToWorldSpace(Vec2::ZERO), item->getContentSize());
        if (bounds.containsPoint(touch->getLocation())) {
            _pressedItem = item;
            break;
        }
    }
    _moveDistance = 0;
    _velocity = Vec2::ZERO;
    _dragStartPos = _container->getPosition();
    if (_adapter && _pressedItem)
        _adapter->itemDown(_pressedItem);
    return true;
}

void GridView::touchMove(engine::Touch* touch, engine::Event*) {
    const Vec2 delta = touch->getDelta();
    // Only the movement along the scroll axis is kept; the last value before the release feeds the
    // inertia.
    _velocity = _direction == Direction::HORIZONTAL ? Vec2(delta.x, 0) : Vec2(0, delta.y);
    // Outside the view the finger no longer pulls: the drag ends and settles, and moving back in
    // reports DRAG_BEGIN again.
    if (getViewRect().containsPoint(touch->getLocation()))
        handleMoveLogic(touch);
    else
        handleReleaseLogic(touch);
    // Sums the path over both axes, so going back and forth counts as well. Two steps of 6 make
    // 12, which is over the limit of 10: the press is cancelled once and touchEnd() finds no item
    // to click.
    if (_moveDistance <= kClickSlop) {
        _moveDistance += delta.length();
        if (_moveDistance > kClickSlop) {
            if (_adapter && _pressedItem)
                _adapter->itemCancel(_pressedItem);
            _pressedItem = nullptr;
        }
    }
}

void GridView::touchEnd(engine::Touch* touch, engine::Event*) {
    report(ScrollState::TOUCH_END);
    handleReleaseLogic(touch);
    _moveDistance = 0;
    // The grid is retained while the callbacks run, as they may let go of it. The index is looked
    // up after itemUp(), so an item removed by that call gives no click.
    if (Node* item = _pressedItem) {
        _pressedItem = nullptr;
        engine::RefPtr<GridView> hold(this);
        if (_adapter)
            _adapter->itemUp(item);
        if (_onItemClick) {
            const long index = _items.getIndex(item);
            if (index >= 0)
                _onItemClick(this, index + 1);
        }
    }
    // After a press without movement the velocity is zero, so the first tick just stops the run
    // and settles.
    if (_inertiaEnabled)
        schedule([this](float dt) { deaccelerate(dt); }, kInertiaKey);
}

// Unlike touchEnd(), this gives no click and starts no inertia.
void GridView::touchCancel(engine::Touch* touch, engine::Event*) {
    report(ScrollState::TOUCH_END);
    handleReleaseLogic(touch);
    if (_adapter && _pressedItem)
        _adapter->itemCancel(_pressedItem);
    _pressedItem = nullptr;
}

void GridView::handleMoveLogic(engine::Touch*) {
    moveContainer(_direction == Direction::HORIZONTAL ? _velocity.x : _velocity.y);
    if (_dragging) {
        report(ScrollState::DRAGGING);
    } else {
        report(ScrollState::DRAG_BEGIN);
        _dragging = true;
    }
}

void GridView::handleReleaseLogic(engine::Touch*) {
    _dragging = false;
    settle();
}

// ---- scrolling

float GridView::axisPosition() const {
    return _direction == Direction::HORIZONTAL ? _container->getPositionX() : _container->getPositionY();
}

// Does not clamp: a drag may pull the container past its bounds, and settle() brings it back.
void GridView::moveContainer(float delta) {
    if (!_scrollEnabled)
        return;
    const Vec2 step = _direction == Direction::HORIZONTAL ? Vec2(delta, 0) : Vec2(0, delta);
    _container->setPosition(_container->getPosition() + step);
}

void GridView::deaccelerate(float) {
    _velocity = _velocity * kInertiaDecay;
    const Vec2 position = _container->getPosition() + _velocity;
    _container->setPosition(position);
    const float p = axisPosition();
    // Leaving the bounds ends the run early, so that settle() can pull the container back.
    if ((std::fabs(_velocity.x) <= 1 && std::fabs(_velocity.y) <= 1) || p < _minOffset || p > _maxOffset) {
        unschedule(kInertiaKey);
        settle();
    }
}

void GridView::settle() {
    const float p = axisPosition();
    // With bounds of 600 to 1000, a position of 1060 gives a distance of -60 and a speed of -200
    // per second, and 540 gives +60. A position inside the bounds needs no correction.
    if (p < _minOffset || p > _maxOffset) {
        _autoScrolling = true;
        _autoDistance = p >= _minOffset ? _maxOffset - p : _minOffset - p;
        _autoSpeed = _autoDistance / kSettleTime;
        _autoTarget = p + _autoDistance;
    } else if (_pagingEnabled) {
        _autoScrolling = true;
        _autoDistance = pageAdjustment(p);
        _autoSpeed = _autoDistance / kSettleTime;
        _autoTarget = p + _autoDistance;
    }
}

// Distance to the nearest whole page, counted from where the drag began. With a page of 200, a
// drag of 70 gives -70 (back), 150 gives +50 (onward) and -150 gives -50.
float GridView::pageAdjustment(float position) const {
    const float start = _direction == Direction::HORIZONTAL ? _dragStartPos.x : _dragStartPos.y;
    const int d = static_cast<int>(position - start);
    if (_pageSize <= 0)
        return 0;
    const int r = std::abs(d) % _pageSize;
    if (r == 0)
        return 0;
    const int sign = d < 0 ? -1 : 1;
    if (r < _pageSize / 2)
        return static_cast<float>(-sign * r);
    return static_cast<float>(sign * (_pageSize - r));
}

// Turns the stored request into a distance, a speed and a target for update(). The optional jump
// goes to the opposite end first, so the scroll crosses the whole content. The distance is clamped
// to the requested direction, and is 0 when the container is already at or past that end.
void GridView::runScrollRequest() {
    _scrollRequestPending = false;
    _scrollRequestFrames = 0;
    const bool horizontal = _direction == Direction::HORIZONTAL;
    if (_scrollRequestTarget == 0) {
        if (_scrollRequestJump)
            setContentOffset(horizontal ? _minOffset : _maxOffset - _viewSize.height);
        const Vec2 now = _container->getPosition();
        _autoDistance = horizontal ? std::max(0.0f, -now.x) : std::min(0.0f, _viewSize.height - now.y);
    } else {
        if (_scrollRequestJump)
            setContentOffset(0);
        const Vec2 now = _container->getPosition();
        const Size content = _container->getContentSize();
        _autoDistance = horizontal ? std::min(0.0f, (_viewSize.width - content.width) - now.x)
                                   : std::max(0.0f, content.height - now.y);
    }
    if (_scrollRequestDuration <= 0) {
        // A scroll that takes no time is a jump.
        moveContainer(_autoDistance);
        _autoDistance = 0;
        return;
    }
    _autoScrolling = true;
    _autoSpeed = _autoDistance / _scrollRequestDuration;
    _autoTarget = axisPosition() + _autoDistance;
}

void GridView::update(float dt) {
    // The wait leaves time for visit() to lay out new items, because the request depends on the
    // bounds and content size set there.
    if (_scrollRequestPending) {
        if (_scrollRequestFrames > 1)
            runScrollRequest();
        ++_scrollRequestFrames;
    }
    if (!_autoScrolling)
        return;
    if (_autoScrollBeginPending) {
        _autoScrollBeginPending = false;
        report(ScrollState::AUTO_SCROLL_BEGIN);
    }
    float step = _autoSpeed * dt;
    _autoDistance -= step;
    // The scroll is over when the remaining distance reaches zero or changes sign; adding the
    // remainder cuts off the overshoot. With -10 left and a step of -50, the remainder is +40 and
    // the step becomes -10. A distance of 0 ends at once.
    if ((step <= 0 && _autoDistance >= 0) || (step > 0 && _autoDistance <= 0)) {
        step += _autoDistance;
        _autoScrolling = false;
        _autoScrollBeginPending = true;
    }
    moveContainer(step);
    if (!_autoScrolling && _scrollEnabled) {
        // Summed steps drift by rounding: the scroll ends on its target exactly.
        const Vec2 position = _container->getPosition();
        _container->setPosition(_direction == Direction::HORIZONTAL ? Vec2(_autoTarget, position.y)
                                                                    : Vec2(position.x, _autoTarget));
    }
    report(_autoScrolling ? ScrollState::AUTO_SCROLLING : ScrollState::AUTO_SCROLL_END);
}

// Reports the offset in the terms setContentOffset() takes, so a vertical grid at its top reports
// 0.
void GridView::report(ScrollState state) {
    if (!_onScroll)
        return;
    const float offset = _direction == Direction::HORIZONTAL ? _container->getPositionX()
                                                             : _container->getPositionY() - _viewSize.height;
    _onScroll(state, offset);
}

// ---- Adapter

bool Adapter::init(GridView* grid) {
    _grid = grid;
    if (grid)
        grid->setAdapter(this);
    return true;
}

void Adapter::setDatas(const engine::Vector<Node*>& nodes) {
    // Copied first because the caller may pass this adapter's own getItems(), which the clearing
    // below would empty.
    const engine::Vector<Node*> fresh(nodes);
    if (_grid) {
        for (Node* item : _items)
            _grid->removeItem(item);
    }
    _items.clear();
    for (Node* node : fresh)
        _items.pushBack(node);
    // The whole list is in place before the first itemView() call, so an override already sees the
    // final count.
    long number = 1;
    for (Node* node : fresh) {
        itemView(node, number++);
        if (_grid)
            _grid->addGridChild(node);
    }
}

void Adapter::addDatas(const engine::Vector<Node*>& nodes) {
    const engine::Vector<Node*> fresh(nodes);
    for (Node* node : fresh)
        _items.pushBack(node);
    // New items are numbered after those already held: with 5 present, the first added one gets 6.
    for (Node* node : fresh) {
        itemView(node, _items.getIndex(node) + 1);
        if (_grid)
            _grid->addGridChild(node);
    }
}

void Adapter::addData(Node* node) {
    if (!node)
        return;
    _items.pushBack(node);
    itemView(node, _items.getIndex(node) + 1);
    if (_grid)
        _grid->addGridChild(node);
}

void Adapter::refresh() {
    long number = 1;
    for (Node* node : _items)
        itemRefresh(node, number++);
}

void Adapter::itemDown(Node* node) {
    if (node)
        node->setOpacity(150);
}

void Adapter::itemUp(Node* node) {
    if (node)
        node->setOpacity(255);
}

void Adapter::itemCancel(Node* node) {
    if (node)
        node->setOpacity(255);
}

void Adapter::itemView(Node*, long) {}

void Adapter::itemRefresh(Node*, long) {}
