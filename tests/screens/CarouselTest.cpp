// The carousel and the decoration list driven as the tiara scene's jewel panel drives them: items from a
// resource folder, an adapter, scripted presses and drags on the simulated clock.
#include "kit/ResourceStage.h"

#include "myComponent/CircularAdapter.h"
#include "myComponent/CircularScrollView.h"
#include "myComponent/DecorationListView.h"

#include "engine/app/Harness.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include "TestPictures.h"
#include "engine/tests/kit/TempFolder.h"
#include "kit/BuiltResources.h"

#include "engine/base/RefPtr.h"
#include <filesystem>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using engine::Node;
using engine::Sprite;
using engine::Vec2;

namespace {
// Index i colours picture i + 1, so kItemColours[2] at a pixel means item 3 is drawn there. No two
// entries match, which is what lets a pixel tell the items apart.
const engine::Color4B kItemColours[] = {
    {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}, {0, 255, 255, 255}};

// Counts what the carousel tells its data source.
class CountingAdapter : public CircularAdapter {
public:
    // The adapter comes back autoreleased, so the caller owns nothing. stage() keeps a plain
    // pointer to it in the fixture.
    static CountingAdapter* create(CircularScrollView* view) {
        return engine::createAutoreleased<CountingAdapter>(view);
    }
    // getIndex counts from 0. Adding 1 makes the journal use the same numbers as the click
    // callback and the picture names.
    void itemDown(Node* item) override {
        journal.push_back("down " + std::to_string(_items.getIndex(item) + 1));
    }
    void itemUp(Node* item) override { journal.push_back("up " + std::to_string(_items.getIndex(item) + 1)); }
    void itemCancel(Node* item) override {
        journal.push_back("cancel " + std::to_string(_items.getIndex(item) + 1));
    }
    // Entries stand in the order of the calls, so comparing the whole vector checks the order as
    // well as the absence of extra calls.
    std::vector<std::string> journal;
};

// Builds the stage shared by the carousel and decoration list tests. The view hangs in a panel,
// the panel in the scene, and this depth matters to the list, which puts its drag copy on its
// grandparent.
class CarouselTest : public ResourceStage {
protected:
    void SetUp() override {
        std::filesystem::create_directories(resources / "content");
        std::filesystem::copy_file(builtResourcesPath() + "/content/select_state.png",
                                   resources / "content/select_state.png");
        // Five pictures of 100 x 60. With the space of 8 set in stage() a slot is 108 wide, the
        // number behind most positions below.
        for (int i = 0; i < 5; ++i)
            writePicture(resources / ("jewel/" + std::to_string(i + 1) + ".png"), 100, 60, kItemColours[i]);
        startStage(640, 960);
        // Touches that nobody above takes end up on this ground and raise touchesOnScene, so a
        // test can tell a taken touch from one that went on.
        addCountingGround();
        panel = Node::create();
        panel->setPosition(Vec2(50, 300));
        scene->addChild(panel);
        harness->step();
    }

    // The count may be at most 5, since SetUp writes just the pictures 1 to 5.
    static engine::Vector<Node*> jewels(int count) {
        engine::Vector<Node*> items;
        for (int i = 1; i <= count; ++i)
            items.pushBack(Sprite::create("jewel/" + std::to_string(i) + ".png"));
        return items;
    }

    // A carousel of five jewels with space 8, its left edge at world x 50, its middle at world y 360.
    template <typename View> View* stage(View* view, const std::string& type = "jewel") {
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // function that returns one.
        EXPECT_NE(view, nullptr);
        view->setSpace(8);
        // The middle is (300, 60) in a panel at (50, 300), so world (350, 360). A 600 wide view
        // therefore starts at world x 50, and an item at x 54 shows at world x 104.
        view->setPosition(Vec2(300, 60));
        adapter = CountingAdapter::create(view);
        adapter->setType(type);
        adapter->setDatas(jewels(5));
        panel->addChild(view);
        // The step lets the pending layout run, so callers can read item positions at once. Views
        // built without stage() call layoutIfDirty instead.
        harness->step();
        return view;
    }

    // The world x of the item numbered n (from 1).
    static float worldX(CircularScrollView* view, int n) {
        // Sprites are anchored at their middle, so this is the middle of the item, where a touch
        // surely hits it.
        return view->getItems().at(n - 1)->convertToWorldSpaceAR(Vec2::ZERO).x;
    }

    // The values follow the order of the data, not the order on screen: the last item comes last
    // here even while it lies leftmost.
    std::vector<float> itemXs(CircularScrollView* view) const {
        std::vector<float> xs;
        for (Node* item : view->getItems())
            xs.push_back(item->getPositionX());
        return xs;
    }

    Node* panel = nullptr;
    CountingAdapter* adapter = nullptr;
};

TEST_F(CarouselTest, ItemsLieInSlotsWithTheLastOneFirstAndWrapAtTheBounds) {
    CircularScrollView* view = stage(CircularScrollView::create(engine::Size(600, 120)));
    EXPECT_EQ(view->getSlotSize(), engine::Size(108, 60));
    // Slot middles are 54 + 108 * i, which gives 54, 162, 270 and 378. The fifth item takes the
    // slot before the first, 54 - 108 = -54, so something is ready to come in from the left.
    EXPECT_EQ(itemXs(view), (std::vector<float>{54, 162, 270, 378, -54}));
    // The bounds lie one slot beyond the outermost items: -54 - 108 = -162 and 378 + 108 = 486.
    // The wrap length is five slots, 5 * 108 = 540.
    EXPECT_EQ(view->getLeftBound(), -162);
    EXPECT_EQ(view->getRightBound(), 486);
    EXPECT_EQ(view->getWrapLength(), 540);
    EXPECT_EQ(view->getItems().at(0)->getPositionY(), 60);

    // Laid out again, nothing changes.
    view->setSpace(8);
    harness->step();
    EXPECT_EQ(view->getSlotSize(), engine::Size(108, 60));
    EXPECT_EQ(itemXs(view), (std::vector<float>{54, 162, 270, 378, -54}));

    int moves = 0;
    view->setOnMoved([&] { ++moves; });
    view->moveItems(Vec2(120, 0));
    // Item 4 would reach 378 + 120 = 498, past the right bound 486, so it comes back in at 498 -
    // 540 = -42. The others stay within the bounds.
    EXPECT_EQ(itemXs(view), (std::vector<float>{174, 282, 390, -42, 66}));
    view->moveItems(Vec2(-240, 0));
    // Items 4 and 5 would reach -282 and -174, both past the left bound -162, and 540 is added to
    // each. That makes 258 and 366.
    EXPECT_EQ(itemXs(view), (std::vector<float>{-66, 42, 150, 258, -174 + 540}));
    // One call for each moveItems, however many items moved or wrapped.
    EXPECT_EQ(moves, 2);

    // A view narrower than a slot grows to one.
    CircularScrollView* narrow = CircularScrollView::create(engine::Size(50, 20));
    CircularAdapter::create(narrow)->setDatas(jewels(2));
    // This view is not in the scene, so no frame would lay it out and the test does it by hand.
    narrow->layoutIfDirty();
    // Both sides grow: the width from 50 to 100 and the height from 20 to 60. No space was set, so
    // the slot is just the picture.
    EXPECT_EQ(narrow->getViewSize(), engine::Size(100, 60));

    // One item stays in the first slot and never wraps.
    CircularScrollView* single = CircularScrollView::create(engine::Size(300, 60));
    CircularAdapter::create(single)->setDatas(jewels(1));
    single->layoutIfDirty();
    // The rule that puts the last item before the first does not apply to a lone item, or it would
    // start at -50.
    EXPECT_EQ(single->getItems().at(0)->getPositionX(), 50);
    single->moveItems(Vec2(1000, 0));
    // 50 + 1000 = 1050 is far outside the 300 wide view, and the item is still not brought back.
    EXPECT_EQ(single->getItems().at(0)->getPositionX(), 1050);
}

TEST_F(CarouselTest, OnlyTheViewIsDrawn) {
    // 300 wide: slots 1 and 2 show, slot 3 (x 270 .. 320 of the item) is cut at 300, slot 4 is hidden.
    CircularScrollView* view = stage(CircularScrollView::create(engine::Size(300, 120)));
    // stage() places the middle for a 600 wide view. Half of 300 is 150, so this puts the left
    // edge back at world x 50 and item x plus 50 is again the world x.
    view->setPosition(Vec2(150, 60));
    harness->step();
    EXPECT_EQ(harness->pixelAt(Vec2(50 + 54, 360)), kItemColours[0]);
    // Item 3 covers x 220 to 320. The pixel at 290 is inside the view and shows the picture, while
    // the one at 310 is still on the item but past the edge, so the white ground shows.
    EXPECT_EQ(harness->pixelAt(Vec2(50 + 290, 360)), kItemColours[2]);
    EXPECT_EQ(harness->pixelAt(Vec2(50 + 310, 360)), engine::Color4B(255, 255, 255, 255));
    EXPECT_EQ(harness->pixelAt(Vec2(50 + 378, 360)), engine::Color4B(255, 255, 255, 255));
    // The last item covers x -104 to -4, so -20 would hit it if the view did not cut it off.
    EXPECT_EQ(harness->pixelAt(Vec2(50 - 20, 360)), engine::Color4B(255, 255, 255, 255))
        << "the last item waits";
}

TEST_F(CarouselTest, APressIsAClickUnlessTheFingerMovesMoreThanTenPoints) {
    CircularScrollView* view = stage(CircularScrollView::create(engine::Size(600, 120)));
    std::vector<long> clicks;
    view->setOnItemClick([&](CircularScrollView* clicked, long number) {
        EXPECT_EQ(clicked, view);
        clicks.push_back(number);
    });
    // Without inertia the items stop where the finger leaves them, so the positions below can be
    // compared exactly.
    view->setInertiaEnabled(false);

    harness->touchBegan(Vec2(worldX(view, 2), 360));
    // 4 points stay within the limit of ten, so the press is still a click and ends with up, not
    // cancel.
    harness->touchMoved(Vec2(worldX(view, 2) + 4, 360));
    harness->touchEnded(Vec2(worldX(view, 2), 360));
    EXPECT_EQ(clicks, std::vector<long>{2});
    EXPECT_EQ(adapter->journal, (std::vector<std::string>{"down 2", "up 2"}));

    adapter->journal.clear();
    // Read once before the drag, because worldX changes as the item follows the finger.
    const float start = worldX(view, 3);
    harness->touchBegan(Vec2(start, 360));
    // 5 is within the limit and 11 is the first move past it. The journal holds a single cancel
    // although two more moves follow.
    for (float dx : {5.0f, 11.0f, 20.0f, 30.0f})
        harness->touchMoved(Vec2(start + dx, 360));
    harness->touchEnded(Vec2(start + 30, 360));
    EXPECT_EQ(adapter->journal, (std::vector<std::string>{"down 3", "cancel 3"}));
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_FLOAT_EQ(worldX(view, 3), start + 30) << "the items followed the finger";

    // Out of the view, the items stop following this touch even when it comes back.
    harness->touchBegan(Vec2(start + 30, 360));
    harness->touchMoved(Vec2(start + 40, 360));
    // The view covers world y 300 to 420, so 600 is outside. The item stops at start + 40, and the
    // return to start + 60 no longer moves it.
    harness->touchMoved(Vec2(start + 40, 600));
    harness->touchMoved(Vec2(start + 60, 360));
    harness->touchEnded(Vec2(start + 60, 360));
    EXPECT_FLOAT_EQ(worldX(view, 3), start + 40);

    // Outside the view, or in a hidden panel, a touch is not taken.
    touchesOnScene = 0;
    harness->tap(Vec2(300, 600));
    panel->setVisible(false);
    // The point lies on item 2, so it is the hidden panel that makes the view let the touch go.
    harness->tap(Vec2(worldX(view, 2), 360));
    // Both taps reached the ground: the one above the view and the one on the hidden panel.
    EXPECT_EQ(touchesOnScene, 2);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(CarouselTest, AReleasedDragRunsOnSlowsDownAndSettlesAnItemOnTheReference) {
    CircularScrollView* view = stage(CircularScrollView::create(engine::Size(600, 120)));
    view->setAutoAdjustEnabled(true);
    // 270 is the middle of slot 3 before the drag. The drag of 50 leaves the items off the slots,
    // so there is something to settle.
    view->setReferenceX(270);
    harness->touchBegan(Vec2(200, 360));
    harness->touchMoved(Vec2(230, 360));
    harness->touchMoved(Vec2(250, 360));
    harness->touchEnded(Vec2(250, 360));
    // Taken before any frame runs, so the next step shows the first move of the inertia alone.
    const std::vector<float> released = itemXs(view);
    harness->step();
    // The last step (20) again at 0.9.
    EXPECT_NEAR(view->getItems().at(0)->getPositionX() - released[0], 18, 1e-3f);
    // Long enough for the run to die down and for the adjustment after it to finish.
    harness->runFor(3);
    Node* nearest = view->getNearestItem();
    ASSERT_NE(nearest, nullptr);
    EXPECT_FLOAT_EQ(nearest->getPositionX(), 270);
    for (Node* item : view->getItems())
        EXPECT_NEAR(std::fmod(item->getPositionX() - 270 + 1080, 108.0f), 0, 1e-3f);
}

TEST_F(CarouselTest, ScrollingToAnItemBringsItToTheReferenceInTheGivenTime) {
    CircularScrollView* view = stage(CircularScrollView::create(engine::Size(600, 120)));
    view->setReferenceX(54);
    view->scrollToItem(3, 0.5f);
    harness->runFor(0.25);
    // Item 3 goes from 270 to 54, and half the time brings it half way, to 162. The tolerance of 2
    // allows for the frame steps.
    EXPECT_NEAR(view->getItems().at(2)->getPositionX(), 162, 2);
    harness->runFor(0.3);
    EXPECT_FLOAT_EQ(view->getItems().at(2)->getPositionX(), 54);

    // A time of 0 has the item in place after a single step.
    view->scrollToLast(0);
    harness->step();
    EXPECT_FLOAT_EQ(view->getItems().at(4)->getPositionX(), 54);

    // Item numbers run from 1 to 5, so 0 and 6 are the nearest wrong ones. The log is cleared in
    // each round so that an earlier message cannot pass for the new one.
    for (float n : {0.0f, 6.0f, -1.0f}) {
        harness->logs().clear();
        view->scrollToItem(n, 1);
        EXPECT_TRUE(harness->logs().contains("CircularScrollView : scrollToItem : index is out of range"))
            << n;
    }
    // The refused calls asked for one second. After that time item 5 is still on the reference, so
    // none of them started a move.
    harness->runFor(1);
    EXPECT_FLOAT_EQ(view->getItems().at(4)->getPositionX(), 54);
}

TEST_F(CarouselTest, TheAdapterMarksItsItemsOnceExceptForChainFamilies) {
    CircularScrollView* view = stage(CircularScrollView::create(engine::Size(600, 120)));
    Node* first = view->getItems().at(0);
    Node* mark = first->getChildByTag(CircularAdapter::kMarkTag);
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(mark->getLocalZOrder(), 1);
    // The middle of the 100 x 60 picture, in the item's own space.
    EXPECT_EQ(mark->getPosition(), Vec2(50, 30));
    // Asking again for the same item must not add a second mark, so the child count stays 1.
    adapter->itemView(first, 1);
    EXPECT_EQ(first->getChildrenCount(), 1u);

    // Items of these types get no mark child at all, unlike the jewel items above.
    for (const char* family : {"deco2", "pendant", "chain"}) {
        CircularScrollView* plain = CircularScrollView::create(engine::Size(600, 120));
        CircularAdapter* source = CircularAdapter::create(plain);
        source->setType(family);
        source->setDatas(jewels(2));
        EXPECT_EQ(plain->getItems().at(0)->getChildrenCount(), 0u) << family;
    }

    // New data replaces the old items; the same adapter set again stays alive.
    engine::RefPtr<Node> old(view->getItems().at(0)); // read after the adapter drops it
    adapter->setDatas(jewels(3));
    EXPECT_EQ(view->getItems().size(), 3u);
    EXPECT_EQ(adapter->getCount(), 3);
    EXPECT_EQ(old->getParent(), nullptr);
    view->setAdapter(adapter);
    // The second call passes the adapter the view already has. If the view let go of the old one
    // before holding the new one, this could destroy it, so the type is read afterwards.
    view->setAdapter(adapter);
    EXPECT_EQ(view->getAdapter(), adapter);
    EXPECT_EQ(adapter->getType(), "jewel");
}

class DecorationListTest : public CarouselTest {
protected:
    DecorationListView* list() {
        DecorationListView* view = stage(DecorationListView::create(engine::Size(600, 120)));
        // With scrolling off, any change in the item positions during a drag is an error.
        view->setIsScroll(false);
        // The point arrives in the space of the node that holds the copy, the list's grandparent,
        // not in world space. The two agree while that node is the scene.
        view->setItemEndCallback([this](long number, const Vec2& at) {
            ends.push_back(number);
            endPoints.push_back(at);
        });
        return view;
    }

    std::vector<long> ends;
    std::vector<Vec2> endPoints;
};

TEST_F(DecorationListTest, AnItemDraggedUpwardsIsCarriedOutAndReportedWhereItIsLetGo) {
    DecorationListView* view = list();
    const Vec2 start(worldX(view, 2), 360);
    const std::vector<float> before = itemXs(view);
    harness->touchBegan(start);
    // The copy is made at the press, before it is known whether the item will be dragged out, and
    // stays hidden until then.
    ASSERT_NE(view->getDragSprite(), nullptr);
    EXPECT_EQ(view->getDragSprite()->getParent(), scene) << "on the list's grandparent";
    EXPECT_EQ(view->getDragSprite()->getLocalZOrder(), 1000);
    EXPECT_FALSE(view->getDragSprite()->isVisible());
    EXPECT_EQ(view->getSelectedIndex(), 2);

    // 3 sideways and 30 up counts as upwards and starts the drag. The finger is at y 390, still
    // within the list's 300 to 420, and the copy is not shown yet.
    harness->touchMoved(start + Vec2(3, 30));
    EXPECT_TRUE(view->isDraggingOut());
    EXPECT_FALSE(view->getDragSprite()->isVisible());
    harness->touchMoved(Vec2(300, 700));
    EXPECT_TRUE(view->getDragSprite()->isVisible());
    EXPECT_EQ(view->getDragSprite()->getPosition(), Vec2(300, 700));
    harness->touchMoved(Vec2(320, 720));
    harness->touchEnded(Vec2(320, 720));
    EXPECT_EQ(ends, std::vector<long>{2});
    EXPECT_EQ(endPoints, std::vector<Vec2>{Vec2(320, 720)});
    EXPECT_EQ(view->getDragSprite(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 2u) << "the copy is gone";
    // The list has not moved, although the finger went 108 points to the right.
    EXPECT_EQ(itemXs(view), before);

    // A grandparent off the origin gets the copy where the finger is, in its own space.
    Node* holder = Node::create();
    holder->setPosition(Vec2(0, 100));
    scene->addChild(holder);
    // Taking the panel out drops the old parent's hold on it. The extra retain keeps it and the
    // list alive until the holder has taken them over.
    panel->retain();
    panel->removeFromParentAndCleanup(false);
    holder->addChild(panel);
    panel->release();
    harness->step();
    const Vec2 raised(worldX(view, 2), 460);
    harness->touchBegan(raised);
    ASSERT_NE(view->getDragSprite(), nullptr);
    EXPECT_EQ(view->getDragSprite()->getParent(), holder);
    // The holder sits 100 up, so the world point is lowered by 100 to give the position within it.
    EXPECT_EQ(view->getDragSprite()->getPosition(), raised - Vec2(0, 100));
    harness->touchMoved(raised + Vec2(0, 30));
    harness->touchMoved(Vec2(300, 700));
    harness->touchEnded(Vec2(300, 700));
    EXPECT_EQ(endPoints.back(), Vec2(300, 600));
}

TEST_F(DecorationListTest, ASidewaysFirstMoveDropsTheCopyAndNothingScrolls) {
    DecorationListView* view = list();
    const std::vector<float> before = itemXs(view);
    struct Case {
        const char* name;
        Vec2 firstMove;
    };
    // Only the last case goes more up than sideways. At 20 across for 30 up it is still refused,
    // while 3 for 30 is accepted in the test above.
    for (const Case& c :
         {Case{"right", Vec2(30, 0)}, Case{"down", Vec2(0, -30)}, Case{"steep left", Vec2(-20, 30)}}) {
        // Read again for every case, so each press starts on the item itself.
        const Vec2 start(worldX(view, 3), 360);
        harness->touchBegan(start);
        harness->touchMoved(start + c.firstMove);
        EXPECT_EQ(view->getDragSprite(), nullptr) << c.name;
        harness->touchMoved(start + c.firstMove * 2);
        harness->touchEnded(start + c.firstMove * 2);
        EXPECT_EQ(itemXs(view), before) << c.name;
    }
    EXPECT_TRUE(ends.empty());

    // A tap leaves no copy and reports nothing.
    harness->tap(Vec2(worldX(view, 1), 360));
    EXPECT_EQ(view->getDragSprite(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    EXPECT_TRUE(ends.empty());

    // With scrolling on, the sideways drag scrolls the list.
    view->setIsScroll(true);
    const Vec2 start(worldX(view, 3), 360);
    harness->touchBegan(start);
    harness->touchMoved(start + Vec2(30, 0));
    harness->touchMoved(start + Vec2(60, 0));
    harness->touchEnded(start + Vec2(60, 0));
    // Checked before any frame runs, so inertia has not yet added to the 60 points of the drag.
    EXPECT_NEAR(worldX(view, 3), start.x + 60, 1e-3f);
}

TEST_F(DecorationListTest, ARefusedPressLeavesNoCopyAndIsNotTaken) {
    DecorationListView* view = list();
    std::vector<long> asked;
    // Returning false refuses the press. The callback is asked before a drag begins, and its
    // number counts from 1.
    view->setItemBeginCallback([&](long number, const Vec2&) {
        asked.push_back(number);
        return false;
    });
    touchesOnScene = 0;
    harness->touchBegan(Vec2(worldX(view, 4), 360));
    EXPECT_EQ(asked, std::vector<long>{4});
    EXPECT_EQ(view->getDragSprite(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    EXPECT_EQ(touchesOnScene, 1) << "the touch went on";
    harness->touchMoved(Vec2(worldX(view, 4), 500));
    harness->touchEnded(Vec2(worldX(view, 4), 500));
    EXPECT_TRUE(ends.empty());

    // A press between the items is not taken either.
    view->setItemBeginCallback(nullptr);
    // Item 1 is 100 wide and ends 50 from its middle, item 2 begins at 58. 53 falls in the gap of
    // 8 between them.
    harness->tap(Vec2(worldX(view, 1) + 53, 360));
    EXPECT_EQ(touchesOnScene, 2);

    // The list going mid-drag takes its copy with it.
    harness->touchBegan(Vec2(worldX(view, 1), 360));
    harness->touchMoved(Vec2(worldX(view, 1), 400));
    ASSERT_NE(view->getDragSprite(), nullptr);
    // The copy is a child of the scene, not of the list, so it would stay behind if the list did
    // not remove it when it goes.
    view->removeFromParent();
    harness->step();
    EXPECT_EQ(scene->getChildrenCount(), 2u);
}
} // namespace
