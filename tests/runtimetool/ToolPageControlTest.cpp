// The paged shelf: pages from a row list, swipes that turn and snap, the tool-or-pages decision shared with
// the tool manager, the indicator dots and the scripted page turns.
#include "engine/tests/kit/Found.h"
#include "kit/ToolTestKit.h"

#include "depends/component/runtimetool/tool_core/ToolPageControl.h"

#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

namespace {

// A 640 x 200 shelf along the bottom of the window, in a layer above the content layer.
struct ShelfStage {
    // Declared first, so the scene and manager exist before the constructor body hangs the shelf
    // into them.
    ToolStage stage;
    // Held by the layer it is added to; the stage never deletes it.
    ToolPageControl* shelf = nullptr;
    // What the page-change callback was told, in order, as 1-based page numbers. An empty list
    // means that no change was reported.
    std::vector<long> pageChanges;

    // The callback captures `this` and writes into this object's `pageChanges`, so a ShelfStage
    // must stay where it was built and must not be copied.
    ShelfStage() {
        engine::Layer* ui = engine::Layer::create();
        stage.scene()->addChild(ui, 10);
        // Only the height is given. The width comes out as the window's 640 points, which is why
        // the tests find neighbouring pages 640 apart.
        shelf = ToolPageControl::create(200);
        shelf->setMarginBottom(20);
        // The centre of a 640 x 200 area whose lower edge is the window's, so that points on the
        // shelf and points in the window are the same numbers.
        shelf->setPosition(320, 100);
        shelf->setPageChaneCallback([this](long page) { pageChanges.push_back(page); });
        ui->addChild(shelf, 50);
        // Makes the tools' callbacks write to `journal()`, tagged with the tool's name. Tests that
        // compare the whole journal clear it after their set-up.
        stage.journalCallbacks();
    }
    // A tool on the 0-based page, registered with the manager.
    Tool* add(const std::string& tag, int page) {
        // The tool is put on its page first and registered second, so it already has its place in
        // the scene when the manager takes it in.
        Tool* tool = stage.makeTool(tag);
        shelf->addTool(tool, page);
        stage.manager()->registerTool(tool);
        return tool;
    }
    // The index is 0-based here, unlike the 1-based page numbers of `setPage`, `getCurPageIndex`
    // and `getTool`. An x of 0 means that the page is the one on show; its neighbours stand at
    // -640 and 640.
    float pageX(size_t index) const { return shelf->getPages().at(index)->getPositionX(); }
    // Moves the finger from `from` by `by` in steps of at most 8 points.
    void swipe(engine::Vec2 from, engine::Vec2 by, bool release = true) {
        // With `release` false the finger stays down, so a test can look at the pages in mid-drag.
        // It then has to send `touchEnded` itself.
        stage.harness().touchBegan(from);
        // Rounded up to keep each step within 8 points: 63 points make 8 steps of 7.875, and 100
        // points make 13 of about 7.7. A zero distance gives no steps, so the division below is
        // never by zero.
        const int steps = static_cast<int>(std::ceil(by.length() / 8));
        // The last step has the factor 1 and lands exactly on `from + by`, the point where the
        // touch ends.
        for (int i = 1; i <= steps; ++i)
            stage.harness().touchMoved(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
        if (release)
            stage.harness().touchEnded(from + by);
    }
};

// Above the tools (which stand from y 20 to 100): the shelf's own empty space.
const engine::Vec2 kShelfSpace(320, 160);

// Tools are added out of page order to show how an index is turned into a page, then the layout
// within a page and the placing of the pages are checked.
TEST(ToolPageControl, PagesFollowTheRowsPageNumbers) {
    ShelfStage s;
    // Rows for pages 1, 1, 3, 2: page 3 does not exist yet, so its tool opens page 2.
    Tool* a = s.add("A", 0);
    Tool* b = s.add("B", 0);
    Tool* c = s.add("C", 2);
    // Index 1 is the page that C has just opened, so D joins it as its second tool.
    Tool* d = s.add("D", 1);
    EXPECT_EQ(s.shelf->getPageCount(), 2u);
    EXPECT_EQ(s.shelf->getTool(1, 1), a);
    EXPECT_EQ(s.shelf->getTool(1, 2), b);
    EXPECT_EQ(s.shelf->getTool(2, 1), c);
    EXPECT_EQ(s.shelf->getTool(2, 2), d);
    EXPECT_EQ(s.shelf->getTool(2, 3), nullptr);
    EXPECT_EQ(s.shelf->getTool(3, 1), nullptr);
    // Pages and places both count from 1, so page 0 holds nothing, and numbers past the end give
    // null as well.
    EXPECT_EQ(s.shelf->getTool(0, 1), nullptr);
    EXPECT_EQ(s.shelf->getTool("C"), c);
    // With a page number the search by tag stays on that page: C is on page 2 and is not found on
    // page 1.
    EXPECT_EQ(s.shelf->getTool(1, "C"), nullptr);
    EXPECT_EQ(s.shelf->getTool(2, "D"), d);
    EXPECT_EQ(s.shelf->getTool("nothing"), nullptr);

    // Each tool stands at the bottom centre of its cell.
    EXPECT_EQ(a->getAnchorPoint(), engine::Vec2(0.5f, 0));
    // Two tools share 640 points in cells of 320, with centres at 160 and 480. The y of 20 is the
    // bottom margin set by the stage.
    EXPECT_EQ(a->getPosition(), engine::Vec2(160, 20));
    EXPECT_EQ(b->getPosition(), engine::Vec2(480, 20));

    // A negative index means the first page; three tools cut the page in thirds.
    Tool* e = s.add("E", -3);
    EXPECT_EQ(s.shelf->getTool(1, 3), e);
    // Adding E lays out the tools already there again: cells of 213.33 points put the centres at
    // 106.67, 320 and 533.33.
    EXPECT_NEAR(a->getPositionX(), 106.67f, 0.01f);
    EXPECT_NEAR(b->getPositionX(), 320, 0.01f);
    EXPECT_NEAR(e->getPositionX(), 533.33f, 0.01f);

    // Without an index every tool opens a page of its own.
    Tool* f = s.stage.makeTool("F");
    // F is not registered with the manager; the shelf pages a tool without that.
    s.shelf->addTool(f);
    EXPECT_EQ(s.shelf->getPageCount(), 3u);
    EXPECT_EQ(s.shelf->getTool(3, 1), f);

    // Pages get their places in a frame, not in the call that adds them, so a step has to come
    // before their x is read.
    s.stage.step();
    EXPECT_EQ(s.pageX(0), 0);
    EXPECT_EQ(s.pageX(1), 640);
    EXPECT_EQ(s.pageX(2), 1280);
    s.shelf->setPage(2);
    // `setPage` also moves nothing until the next frame. A test that swipes or reads positions
    // right after it must step first.
    EXPECT_EQ(s.pageX(1), 640);
    s.stage.step();
    EXPECT_EQ(s.pageX(0), -640);
    EXPECT_EQ(s.pageX(1), 0);
    EXPECT_EQ(s.shelf->getCurPageIndex(), 2);
    // A page number below the first counts as the first.
    s.shelf->setPage(0);
    s.stage.step();
    EXPECT_EQ(s.pageX(0), 0);
}

// A tenth of the 640-point shelf is 64 points, so the test swipes 63 and then 64 to pin the limit
// from both sides.
TEST(ToolPageControl, ASwipeOfATenthTurnsThePageAndSnaps) {
    ShelfStage s;
    s.add("A", 0);
    s.add("B", 1);
    s.stage.step();

    s.swipe(kShelfSpace, {-63, 0});
    EXPECT_TRUE(s.pageChanges.empty());
    // Longer than the 0.2 s snap, so page 1 is back in place when it is read.
    s.stage.step(0.22f);
    EXPECT_EQ(s.pageX(0), 0);
    EXPECT_EQ(s.shelf->getCurPageIndex(), 1);

    // The finger is kept down to show that the page follows it point for point before any snap
    // starts.
    s.swipe(kShelfSpace, {-64, 0}, false);
    EXPECT_EQ(s.pageX(0), -64);
    s.stage.harness().touchEnded(kShelfSpace + engine::Vec2(-64, 0));
    // Told at the start of the turn.
    EXPECT_EQ(s.pageChanges, std::vector<long>({2}));
    EXPECT_EQ(s.shelf->getCurPageIndex(), 2);
    // 576 points or 1: a snap takes 0.2 s.
    s.stage.step(0.18f);
    // Two checks enclose the snap time: still running after 0.18 s, finished after 0.22 s.
    EXPECT_TRUE(s.shelf->isAutoScrolling());
    s.stage.step(0.04f);
    EXPECT_FALSE(s.shelf->isAutoScrolling());
    EXPECT_NEAR(s.pageX(1), 0, 0.01f);
    EXPECT_NEAR(s.pageX(0), -640, 0.01f);

    // A drag to the right that ends at 29 points, under the limit of 64, so page 2 stays. The
    // short way back takes as long as the 576 points above: unfinished at 0.18 s, done at 0.22 s.
    s.swipe(kShelfSpace, {30, 0}, false);
    s.stage.harness().touchMoved(kShelfSpace + engine::Vec2(29, 0));
    s.stage.harness().touchEnded(kShelfSpace + engine::Vec2(29, 0));
    s.stage.step(0.18f);
    EXPECT_TRUE(s.shelf->isAutoScrolling());
    s.stage.step(0.04f);
    EXPECT_FALSE(s.shelf->isAutoScrolling());
    EXPECT_NEAR(s.pageX(1), 0, 0.01f);
}

// Both drags are longer than the 64 points that turn a page, but there is no page on that side.
// The page must neither move under the finger nor report a change.
TEST(ToolPageControl, TheFirstAndLastPagesHoldAtTheShelfsEdges) {
    ShelfStage s;
    s.add("A", 0);
    s.add("B", 1);
    s.stage.step();

    s.swipe(kShelfSpace, {100, 0}, false);
    // Read while the finger is still down, so it shows that the drag itself is held back and not
    // just undone by a snap after release.
    EXPECT_EQ(s.pageX(0), 0);
    s.stage.harness().touchEnded(kShelfSpace + engine::Vec2(100, 0));
    EXPECT_TRUE(s.pageChanges.empty());

    s.shelf->setPage(2);
    // Puts page 2 in place before the swipe, since `setPage` alone has not moved it yet.
    s.stage.step();
    s.swipe(kShelfSpace, {-200, 0}, false);
    EXPECT_EQ(s.pageX(1), 0);
    s.stage.harness().touchEnded(kShelfSpace + engine::Vec2(-200, 0));
    EXPECT_TRUE(s.pageChanges.empty());
    EXPECT_EQ(s.shelf->getCurPageIndex(), 2);
}

// The first move decides between tool and pages. Here it goes 12 points up and 2 across, steeper
// than 45 degrees, so the tool takes the touch and the later sideways part no longer turns pages.
TEST(ToolPageControl, ASteepDragThatStartsOnTheShelfPicksTheToolUp) {
    ShelfStage s;
    Tool* a = s.add("A", 0);
    s.add("B", 1);
    s.stage.step();
    journal().clear();

    // A is alone on its page and so stands at x 320; y 60 is the middle of its height from 20 to
    // 100.
    const engine::Vec2 onA(320, 60);
    s.stage.harness().touchBegan(onA);
    s.stage.harness().touchMoved(onA + engine::Vec2(2, 12));
    s.stage.harness().touchMoved(onA + engine::Vec2(40, 60));
    // The use sprite's anchor is its lower-left corner unless a drag point is set, so its local
    // zero point lies exactly under the finger.
    EXPECT_EQ(a->getUseSprite()->convertToWorldSpace(engine::Vec2::ZERO), onA + engine::Vec2(40, 60));
    s.stage.harness().touchEnded(onA + engine::Vec2(40, 60));
    // The move that picks the tool up gives down, begin and using but no move entry. Only the
    // second move gives a move and moved pair.
    EXPECT_EQ(journal(), std::vector<std::string>({"A.before", "A.down", "A.begin", "A.using", "A.move",
                                                   "A.moved", "A.up", "A.after", "A.end"}));
    EXPECT_EQ(s.pageX(0), 0);
    EXPECT_FALSE(s.shelf->isAutoScrolling());
}

// One touch changes hands twice: a sideways start gives it to the pages, and a climb of more than
// 30 points gives it back to the tool.
TEST(ToolPageControl, ASidewaysDragSwipesAndLetsGoUntilThirtyPointsUpPickItUpAgain) {
    ShelfStage s;
    s.add("A", 0);
    s.add("B", 1);
    s.stage.step();
    journal().clear();

    const engine::Vec2 onA(320, 60);
    s.stage.harness().touchBegan(onA);
    s.stage.harness().touchMoved(onA + engine::Vec2(-11, 0));
    // The tool was pressed by the touch and is let go by the sideways move, with no down, up or
    // end in between.
    EXPECT_EQ(journal(), std::vector<std::string>({"A.before", "A.after"}));
    s.stage.harness().touchMoved(onA + engine::Vec2(-21, 0));
    // The pages count from the move that gave them the touch: 21 points minus the first 11 leaves
    // 10.
    EXPECT_EQ(s.pageX(0), -10);
    // 20 points up is still short of the 30 that are needed, so the pages keep the touch.
    s.stage.harness().touchMoved(onA + engine::Vec2(-21, 20));
    s.stage.harness().touchMoved(onA + engine::Vec2(-21, 35));
    // 35 points up: the tool has the touch again and the pages snap back.
    EXPECT_TRUE(s.shelf->isAutoScrolling());
    // Getting the touch back writes nothing yet; the pick-up entries come with the moves that
    // follow.
    EXPECT_EQ(journal().size(), 2u);
    s.stage.harness().touchMoved(onA + engine::Vec2(-21, 50));
    s.stage.harness().touchMoved(onA + engine::Vec2(-21, 80));
    // The snap back runs to its end while the finger still holds the tool.
    s.stage.step(0.25f);
    EXPECT_EQ(s.pageX(0), 0);
    s.stage.harness().touchEnded(onA + engine::Vec2(-21, 80));
    // There is a single before entry, because the touch began once, but an after for each time the
    // tool was let go.
    EXPECT_EQ(journal(), std::vector<std::string>({"A.before", "A.after", "A.down", "A.begin", "A.using",
                                                   "A.move", "A.moved", "A.up", "A.after", "A.end"}));
    EXPECT_TRUE(s.pageChanges.empty());
}

// Waiting 0.35 s with the finger still is enough to pick the tool up, so the sideways moves that
// follow no longer ask for a direction.
TEST(ToolPageControl, AToolHeldBeforeItMovesIsDraggedWhateverTheDirection) {
    ShelfStage s;
    s.add("A", 0);
    s.add("B", 1);
    s.stage.step();
    journal().clear();

    const engine::Vec2 onA(320, 60);
    s.stage.harness().touchBegan(onA);
    s.stage.step(0.35f);
    s.stage.harness().touchMoved(onA + engine::Vec2(-12, 0));
    s.stage.harness().touchMoved(onA + engine::Vec2(-60, 0));
    s.stage.harness().touchEnded(onA + engine::Vec2(-60, 0));
    EXPECT_EQ(s.pageX(0), 0);
    // The tool is in use before the first move, so both moves give a move and moved pair. Using
    // also comes before begin here, the other way round from a pick-up by moving.
    EXPECT_EQ(journal(),
              std::vector<std::string>({"A.before", "A.down", "A.using", "A.begin", "A.move", "A.moved",
                                        "A.move", "A.moved", "A.up", "A.after", "A.end"}));
}

// With nothing to turn to, even a level move counts as a drag; the same move on two pages would be
// a swipe.
TEST(ToolPageControl, OnAOnePageShelfEveryDragDragsTheTool) {
    ShelfStage s;
    s.add("A", 0);
    s.stage.step();
    journal().clear();
    EXPECT_TRUE(s.shelf->canDragTool({20, 0}));

    const engine::Vec2 onA(320, 60);
    s.stage.harness().touchBegan(onA);
    s.stage.harness().touchMoved(onA + engine::Vec2(-12, 0));
    s.stage.harness().touchEnded(onA + engine::Vec2(-12, 0));
    // The only move is spent on the pick-up, so there is no move entry between using and up.
    EXPECT_EQ(journal(), std::vector<std::string>(
                             {"A.before", "A.down", "A.begin", "A.using", "A.up", "A.after", "A.end"}));
}

// Only the sizes of x and y are compared, not their signs, and y must be the larger: 10 by 10 is
// still a swipe, 10 by 10.5 is a drag.
TEST(ToolPageControl, OnlyMovesSteeperThanFortyFiveDegreesDragOnAPagedShelf) {
    ShelfStage s;
    s.add("A", 0);
    s.add("B", 1);
    EXPECT_FALSE(s.shelf->canDragTool({10, 10}));
    EXPECT_FALSE(s.shelf->canDragTool({-10, 10}));
    EXPECT_TRUE(s.shelf->canDragTool({10, 10.5f}));
    EXPECT_TRUE(s.shelf->canDragTool({-10, -10.5f}));
    EXPECT_TRUE(s.shelf->canDragTool({0, 3}));
    EXPECT_FALSE(s.shelf->canDragTool({12, 0}));
}

// The first move is level, which on an unlocked shelf of two pages would be a swipe. With the lock
// on, the tool is picked up whatever the direction and the pages stay.
TEST(ToolPageControl, ALockedShelfLeavesTheTouchToTheManager) {
    ShelfStage s;
    s.add("A", 0);
    s.add("B", 1);
    s.stage.step();
    s.shelf->setTouchLock(true);
    journal().clear();

    const engine::Vec2 onA(320, 60);
    s.stage.harness().touchBegan(onA);
    s.stage.harness().touchMoved(onA + engine::Vec2(-12, 0));
    s.stage.harness().touchMoved(onA + engine::Vec2(-50, 0));
    s.stage.harness().touchMoved(onA + engine::Vec2(-100, 0));
    s.stage.harness().touchEnded(onA + engine::Vec2(-100, 0));
    EXPECT_EQ(s.pageX(0), 0);
    EXPECT_EQ(journal(),
              std::vector<std::string>({"A.before", "A.down", "A.begin", "A.using", "A.move", "A.moved",
                                        "A.move", "A.moved", "A.up", "A.after", "A.end"}));
    // The same shelf from its empty space: 100 points would turn the page if it were not locked.
    // The step outlasts a snap, so a late turn would show as well.
    s.swipe(kShelfSpace, {-100, 0});
    s.stage.step(0.25f);
    EXPECT_EQ(s.pageX(0), 0);
    EXPECT_TRUE(s.pageChanges.empty());
}

// The press gives before and the cancel gives after. The entries of a finished use, such as up and
// end, must not appear.
TEST(ToolPageControl, ACancelledShelfTouchIsNoTap) {
    ShelfStage s;
    s.add("A", 0);
    s.stage.step();
    journal().clear();
    s.stage.harness().touchBegan({320, 60});
    s.stage.harness().touchCancelled({320, 60});
    EXPECT_EQ(journal(), std::vector<std::string>({"A.before", "A.after"}));
}

TEST(ToolPageControl, IndicatorDotsFollowTheCurrentPage) {
    ShelfStage s;
    s.add("A", 0);
    s.add("B", 1);
    // The first picture is the dot itself, the second is laid over it to mark the current page.
    // Their different sizes keep them apart.
    s.shelf->setIndicate(s.stage.image(10, 10), s.stage.image(6, 6));
    s.stage.step();
    ASSERT_EQ(s.shelf->getDots().size(), 2u);
    // The selected picture is a child of its dot, and showing or hiding that child is all that
    // marks the current page.
    auto selectedShown = [&](size_t dot) {
        return FOUND(s.shelf->getDots().at(dot)->getChildByTag(1001))->isVisible();
    };
    // A row of 10-point dots 20 points apart, centred on the shelf.
    for (size_t i = 0; i < 2; ++i) {
        engine::Sprite* dot = s.shelf->getDots().at(i);
        EXPECT_EQ(dot->getTag(), 1000);
        EXPECT_EQ(dot->getLocalZOrder(), 100);
        // 10 points of dot and 20 of gap put the centres 30 apart. Two dots around the middle at
        // 320 stand at 305 and 335.
        EXPECT_EQ(dot->getPosition(), engine::Vec2(305 + 30.0f * static_cast<float>(i), 5));
    }
    EXPECT_TRUE(selectedShown(0));
    EXPECT_FALSE(selectedShown(1));

    s.swipe(kShelfSpace, {-100, 0});
    s.stage.step(0.25f);
    EXPECT_FALSE(selectedShown(0));
    EXPECT_TRUE(selectedShown(1));

    // A page opened later gets its dot.
    s.add("C", 5);
    s.stage.step();
    ASSERT_EQ(s.shelf->getDots().size(), 3u);
    EXPECT_EQ(s.shelf->getDots().at(0)->getPosition(), engine::Vec2(290, 5));
    EXPECT_TRUE(selectedShown(1));
}

TEST(ToolPageControl, MissingDotImagesAreReported) {
    ShelfStage s;
    s.add("A", 0);
    // Has to exist before the first `setIndicate`, as it is what the messages are read from.
    engine::LogCapture log;
    // Without the plain picture there is nothing to build a dot from, so the list stays empty.
    s.shelf->setIndicate("missing-dot.png", "missing-selected.png");
    EXPECT_TRUE(log.contains("not found img:missing-dot.png"));
    EXPECT_TRUE(s.shelf->getDots().empty());

    // The plain picture alone is enough for a dot. The selected child is still made, so whatever
    // shows and hides the child tagged 1001 finds one.
    s.shelf->setIndicate(s.stage.image(10, 10), "missing-selected.png");
    EXPECT_TRUE(log.contains("not found img:missing-selected.png"));
    ASSERT_EQ(s.shelf->getDots().size(), 1u);
    EXPECT_NE(s.shelf->getDots().at(0)->getChildByTag(1001), nullptr);
}

// Covers both forms of `scrollToPage`: the one with a duration and a callback, and the one with a
// bool, which reports a page change as a swipe does.
TEST(ToolPageControl, ScriptedPageTurns) {
    ShelfStage s;
    s.add("A", 0);
    s.add("B", 1);
    s.add("C", 2);
    s.stage.step();
    std::vector<long> done;
    auto record = [&](long page) { done.push_back(page); };

    // Page 4 of 3, page 0, a negative duration and page 9 are each ignored: no turn starts and the
    // callback is not called, not even to tell of the refusal.
    s.shelf->scrollToPage(4, 0.5f, record);
    s.shelf->scrollToPage(0, 0.5f, record);
    s.shelf->scrollToPage(2, -1.0f, record);
    s.shelf->scrollToPage(9, true);
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(s.shelf->getCurPageIndex(), 1);

    s.shelf->scrollToPage(3, 0.5f, record);
    // The callback belongs to the end of the 0.5 s turn: silent at 0.45 s, called by 0.55 s.
    s.stage.step(0.45f);
    EXPECT_TRUE(done.empty());
    s.stage.step(0.1f);
    EXPECT_EQ(done, std::vector<long>({3}));
    EXPECT_NEAR(s.pageX(2), 0, 0.01f);

    s.shelf->scrollToPage(1, 0.0f, record);
    // A duration of zero calls back before `scrollToPage` returns, without waiting for a frame.
    // The page's x is read only after the step.
    EXPECT_EQ(done, std::vector<long>({3, 1}));
    s.stage.step();
    EXPECT_EQ(s.pageX(0), 0);
    // Scripted turns are not page changes.
    EXPECT_TRUE(s.pageChanges.empty());

    s.shelf->scrollToPage(2, true);
    // The bool form tells the listener at once, before the page has moved.
    EXPECT_EQ(s.pageChanges, std::vector<long>({2}));
    s.stage.step(0.25f);
    EXPECT_NEAR(s.pageX(1), 0, 0.01f);
    // The page already in place: nothing to scroll.
    s.shelf->scrollToPage(2, false);
    EXPECT_FALSE(s.shelf->isAutoScrolling());
}

} // namespace
