// The item grid: layout, clicks against drags, inertia, settling, scroll requests and touch ownership.
#include "GridStage.h"

#include <algorithm>
#include <ostream>
#include <vector>

using engine::Vec2;
using State = GridView::ScrollState;

namespace {

class GridViewTest : public GridStage {
protected:
    void recordScrolls() {
        // Tests call this after filling the grid, so reports made while the items go in stay out
        // of the list and its first entry belongs to the touch. The float is dropped.
        grid->setOnScroll([this](State state, float) { states.push_back(state); });
    }

    std::vector<State> states;
    std::vector<long> clicks;
};

TEST_F(GridViewTest, OneItemPerRowStacksFromTheTopTenPointsApartAndShortContentComesBackAfterADrag) {
    fill(3);
    // Items are 80 high with 10 between them, so each top edge lies 90 below the one before: item
    // 1 touches the top of the view and item 3 starts 180 lower.
    for (int n = 1; n <= 3; ++n) {
        const Vec2 centre = centreOf(n);
        EXPECT_FLOAT_EQ(centre.x, kView.getMinX() + kItemWidth / 2) << n;
        EXPECT_FLOAT_EQ(centre.y + kItemHeight / 2, kView.getMaxY() - (n - 1) * (kItemHeight + 10)) << n;
    }
    // Three items need 3 * 80 + 2 * 10 = 260, less than the 300 of the view, so the content height
    // is raised to the view's. That leaves no room to scroll, and the drag below can only be
    // undone.
    EXPECT_EQ(grid->getContainer()->getContentSize().height, kView.size.height);

    harness->drag(centreOf(2), centreOf(2) + Vec2(0, 60), 6);
    EXPECT_GT(containerY(), kView.size.height);
    harness->runFor(0.6);
    EXPECT_FLOAT_EQ(containerY(), kView.size.height);
}

TEST_F(GridViewTest, AHorizontalGridFillsColumnsTopDownThenMovesRight) {
    grid->setDirection(GridView::Direction::HORIZONTAL, 2);
    fill(5);
    // Columns of two, 100 wide with no gap between them; rows 80 high and 10 apart from the top.
    const Vec2 expected[] = {Vec2(50, 260), Vec2(50, 170), Vec2(150, 260), Vec2(150, 170), Vec2(250, 260)};
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(grid->getItemNode(n)->getPosition(), expected[n - 1]) << n;
    // Three columns (300) in a 200 view: the content may move 100 to the left.
    EXPECT_EQ(grid->getContainer()->getContentSize().width, 300);
    // The finger moves 150 to the left, 50 more than the content may travel, so the exact -100
    // after the wait shows that the overshoot was taken back.
    harness->drag(Vec2(250, 300), Vec2(100, 300), 10);
    harness->runFor(0.6);
    EXPECT_FLOAT_EQ(grid->getContainer()->getPositionX(), -100);
}

struct PressCase {
    const char* name;
    float moved;
    bool clicks;
};

void PrintTo(const PressCase& c, std::ostream* out) {
    *out << c.name;
}

// GridViewTest already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class GridPressTest : public GridViewTest, public testing::WithParamInterface<PressCase> {};

TEST_P(GridPressTest, APressDimsTheItemAndClicksItUnlessTheFingerMovedMoreThanTenPoints) {
    const PressCase& c = GetParam();
    fill(3);
    grid->setOnItemClick([this](GridView* from, long n) {
        EXPECT_EQ(from, grid);
        clicks.push_back(n);
    });
    ASSERT_NE(PlainAdapter::create(grid), nullptr);
    engine::Node* item = grid->getItemNode(2);
    const Vec2 start = centreOf(2);
    harness->touchBegan(start);
    EXPECT_EQ(item->getOpacity(), 150);
    // The distance is split into two equal moves to show that the limit is measured from where the
    // press began: 11 points arrive as 5.5 and 5.5, and neither step alone would pass ten.
    harness->touchMoved(start + Vec2(c.moved / 2, 0));
    harness->touchMoved(start + Vec2(c.moved, 0));
    EXPECT_EQ(item->getOpacity(), c.clicks ? 150 : 255);
    harness->touchEnded(start + Vec2(c.moved, 0));
    EXPECT_EQ(item->getOpacity(), 255);
    EXPECT_EQ(clicks, c.clicks ? std::vector<long>{2} : std::vector<long>{});
}

INSTANTIATE_TEST_SUITE_P(Moves, GridPressTest,
                         testing::Values(PressCase{"SixPointsClick", 6, true},
                                         PressCase{"TenPointsClick", 10, true},
                                         PressCase{"ElevenPointsCancel", 11, false}),
                         [](const testing::TestParamInfo<PressCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(GridViewTest, ReleasedContentKeepsMovingByNineTenthsOfItsLastStepEachFrame) {
    // Five items give 440 of content in a 300 view, so the container can move between 300 and 440.
    // Drag and glide together stay under 5 / (1 - 0.9) = 50 points, so no bound cuts the glide
    // short.
    fill(5);
    const Vec2 start(150, 300);
    harness->touchBegan(start);
    harness->touchMoved(start + Vec2(0, 5));
    harness->touchEnded(start + Vec2(0, 5));
    float before = containerY();
    EXPECT_FLOAT_EQ(before, kView.size.height + 5);
    std::vector<float> steps;
    for (int frame = 0; frame < 3; ++frame) {
        harness->step(kFrame);
        steps.push_back(containerY() - before);
        before = containerY();
    }
    EXPECT_NEAR(steps[0], 4.5f, 1e-3);
    EXPECT_NEAR(steps[1], 4.05f, 1e-3);
    EXPECT_NEAR(steps[2], 3.645f, 1e-3);
    // It stops once a step is one point or less.
    harness->runFor(1.0);
    const float stopped = containerY();
    harness->runFor(0.2);
    EXPECT_FLOAT_EQ(containerY(), stopped);
}

TEST_F(GridViewTest, ContentPulledPastItsEndComesBackExactlyToTheBoundInAThirdOfASecond) {
    fill(5);
    recordScrolls();
    const Vec2 start(150, 300);
    harness->touchBegan(start);
    harness->touchMoved(start + Vec2(0, -40));
    harness->touchEnded(start + Vec2(0, -40));
    EXPECT_LT(containerY(), kView.size.height);
    harness->runFor(0.45);
    EXPECT_FLOAT_EQ(containerY(), kView.size.height);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), State::DRAG_BEGIN);
    EXPECT_EQ(states.back(), State::AUTO_SCROLL_END);
    EXPECT_NE(std::find(states.begin(), states.end(), State::AUTO_SCROLL_BEGIN), states.end());
}

TEST_F(GridViewTest, ANewerScrollRequestReplacesTheWaitingOne) {
    fill(5);
    // The content is 440 high in a 300 view: the far end puts the container 140 higher.
    grid->scrollToRightAndBottom(0, true);
    grid->scrollToLeftAndTop(0.8f, true);
    harness->stepFrames(2);
    // Two frames on, the container has not moved yet, although the first request asked for a
    // duration of 0.
    EXPECT_FLOAT_EQ(containerY(), kView.size.height);
    harness->step(kFrame);
    // The glide to the top starts from the far end: 440 down to 300 in 0.8 s is 175 points a
    // second. The tolerance is one frame of that travel, since the container may already have
    // moved in the frame that placed it there.
    EXPECT_NEAR(containerY(), kView.size.height + 140, 140 / 0.8 * kFrame + 0.01);
    harness->runFor(0.4);
    EXPECT_NEAR(containerY(), kView.size.height + 70, 6);
    harness->runFor(0.5);
    EXPECT_FLOAT_EQ(containerY(), kView.size.height);
}

TEST_F(GridViewTest, AFingerLeavingTheViewReleasesTheDragButKeepsTheTouch) {
    fill(5);
    recordScrolls();
    const Vec2 start(150, 300);
    harness->touchBegan(start);
    harness->touchMoved(start + Vec2(0, 20));
    harness->touchMoved(start + Vec2(0, 40));
    // x = 400 lies beyond the right edge of the 200 wide view. This move adds no entry to the
    // states: the one after DRAGGING is the DRAG_BEGIN of the move back inside.
    harness->touchMoved(Vec2(400, 340));
    harness->touchMoved(start + Vec2(0, 50));
    harness->touchEnded(start + Vec2(0, 50));
    EXPECT_EQ(states.at(0), State::DRAG_BEGIN);
    EXPECT_EQ(states.at(1), State::DRAGGING);
    // Back inside, the drag starts afresh; the release still comes to the grid.
    EXPECT_EQ(states.at(2), State::DRAG_BEGIN);
    EXPECT_EQ(states.at(3), State::TOUCH_END);
}

TEST_F(GridViewTest, AGridInAHiddenPanelOrTouchedOutsideItsViewTakesNoTouch) {
    fill(3);
    ASSERT_NE(PlainAdapter::create(grid), nullptr);
    engine::Node* item = grid->getItemNode(1);
    harness->touchBegan(Vec2(kView.getMaxX() + 5, centreOf(1).y));
    harness->touchEnded(Vec2(kView.getMaxX() + 5, centreOf(1).y));
    holder->setVisible(false);
    harness->touchBegan(centreOf(1));
    // The point does lie on item 1: the same press dims it to 150 once the panel is shown again,
    // so the 255 here is due to the hidden panel.
    EXPECT_EQ(item->getOpacity(), 255);
    harness->touchEnded(centreOf(1));
    holder->setVisible(true);
    harness->touchBegan(centreOf(1));
    EXPECT_EQ(item->getOpacity(), 150);
    harness->touchEnded(centreOf(1));
}

TEST_F(GridViewTest, ItemsAreAddedOnceAndNumberedFromOne) {
    engine::Vector<engine::Node*> items = makeItems(2);
    grid->addGridChildren(items);
    grid->addGridChild(items.at(0));
    EXPECT_EQ(grid->getItems().size(), 2u);
    EXPECT_EQ(grid->getContainer()->getChildrenCount(), 2u);
    EXPECT_EQ(grid->getItemNode(1), items.at(0));
    EXPECT_EQ(grid->getItemNode(2), items.at(1));
    EXPECT_EQ(grid->getItemNode(0), nullptr);
    EXPECT_EQ(grid->getItemNode(3), nullptr);
    // A node the grid does not hold is ignored. Removing item 1 moves the rest up, so a number
    // kept from before a removal may name another item.
    grid->removeItem(engine::Node::create());
    grid->removeItem(items.at(0));
    EXPECT_EQ(grid->getItemNode(1), items.at(1));
    EXPECT_EQ(items.at(0)->getParent(), nullptr);
}
} // namespace

namespace {
TEST_F(GridViewTest, ItemsAreDrawnOnlyInsideTheView) {
    engine::LayerColor* wide = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 320, kItemHeight);
    grid->addGridChild(wide);
    harness->step(kFrame);
    // Middle of the first row. The item is 320 wide and the view 200, so the second sample, 20
    // points past the right edge, tests the clipping.
    const float y = kView.getMaxY() - kItemHeight / 2;
    EXPECT_EQ(harness->pixelAt(Vec2(kView.getMinX() + 20, y)).r, 255);
    EXPECT_EQ(harness->pixelAt(Vec2(kView.getMaxX() + 20, y)).r, 0);
}
} // namespace
