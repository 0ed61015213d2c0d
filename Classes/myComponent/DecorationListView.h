// A carousel whose items can be dragged out of it: a press on an item makes a hidden floating copy; when
// the first move goes upwards (60 to 120 degrees) the copy follows the finger across the screen, and its
// release reports the item's number and where the copy was let go. Any other first move drops the copy
// and, with scrolling on, scrolls the list.
//
//   DecorationListView* jewels = DecorationListView::create(Size(560, 110));
//   jewels->setIsScroll(false);
//   jewels->setSpace(8);
//   CircularAdapter::create(jewels)->setDatas(jewelSprites);   // the items must be sprites
//   jewels->setItemEndCallback([](long number, Vec2 at) { ... drop jewel `number` at `at` ... });
//   panel->addChild(jewels);   // the copy goes on the panel's parent, above everything there
//
// Positions given to the callbacks are in the space of the list's grandparent (its parent when it has
// none). Engine thread only.
#pragma once

#include "myComponent/CircularScrollView.h"

#include <functional>

namespace engine {
class Sprite;
}

class DecorationListView : public CircularScrollView {
public:
    // Asked when an item is pressed; false refuses the drag.
    using ItemBeginCallback = std::function<bool(long number, const engine::Vec2& point)>;
    using ItemCallback = std::function<void(long number, const engine::Vec2& point)>;

    static DecorationListView* create(const engine::Size& viewSize);
    ~DecorationListView() override;

    void setItemBeginCallback(const ItemBeginCallback& callback) { _itemBeginCallback = callback; }
    void setItemMoveCallback(const ItemCallback& callback) { _itemMoveCallback = callback; }
    void setItemEndCallback(const ItemCallback& callback) { _itemEndCallback = callback; }
    // Sideways drags scroll the list.
    void setIsScroll(bool scroll) { _scrollOn = scroll; }
    // Forgets the pressed item and takes its copy away.
    void removeSelectedSprite();

    long getSelectedIndex() const { return _selectedIndex; }
    engine::Sprite* getDragSprite() const { return _dragSprite.get(); }
    bool isDraggingOut() const { return _draggingOut; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    DecorationListView() = default;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

private:
    // Where the copies go: the grandparent, else the parent.
    engine::Node* copyHost() const;
    void dropCopy();
    void touchFinished(engine::Touch* touch, engine::Event* event, bool cancelled);

    bool _scrollOn = true;
    engine::Vec2 _touchStart;
    bool _draggingOut = false;
    engine::RefPtr<engine::Sprite> _dragSprite;
    long _selectedIndex = 0;
    ItemBeginCallback _itemBeginCallback;
    ItemCallback _itemMoveCallback;
    ItemCallback _itemEndCallback;
};
