/*
 * Drives a horizontal scroll view by touches and by calls, and checks its offset as simulated time
 * passes. The offset is the position of the container inside the view, so it becomes more negative
 * as the content moves left. Time moves on only through the harness, which lets the tests count
 * frames exactly. A delegate notes the offset at each report, and from that list the tests read
 * how often the view moved and by what path.
 */
#include "engine/app/Harness.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// Keeps the offset as it was at the time of each call, so both the number of reports and the path
// can be checked afterwards.
struct CountingDelegate : ScrollViewDelegate {
    void scrollViewDidScroll(ScrollView* view) override { offsets.push_back(view->getContentOffset()); }
    std::vector<Vec2> offsets;
};

// A 200 x 100 view at (100, 100) onto a 600 x 100 red strip: offsets from -400 to 0.
class Scrolling : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<Harness>(HarnessOptions{.frameWidth = 400, .frameHeight = 400});
        ASSERT_NE(harness->createView(), nullptr);
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // The scene is already running when the view is added to it below, so the view is on stage
        // at once and a test can start dragging without another step.
        harness->step();
        strip = LayerColor::create(Color4B(255, 0, 0, 255), 600, 100);
        view = ScrollView::create(Size(200, 100), strip);
        ASSERT_NE(view, nullptr);
        view->setPosition(100, 100);
        view->setDirection(ScrollView::Direction::HORIZONTAL);
        view->setDelegate(&delegate);
        scene->addChild(view);
    }

    // The engine goes first, while the delegate still exists. Left to the destructors, the
    // delegate would go before the harness, since it is declared later.
    void TearDown() override { harness.reset(); }

    float offsetX() const { return view->getContentOffset().x; }

    std::unique_ptr<Harness> harness;
    LayerColor* strip = nullptr;
    ScrollView* view = nullptr;
    CountingDelegate delegate;
};

TEST_F(Scrolling, OffsetsAndSizesBelongToTheContainer) {
    EXPECT_EQ(view->getContainer(), strip);
    EXPECT_EQ(view->getViewSize(), Size(200, 100));
    // The lower limit is the view's size minus the container's: 200 - 600 = -400 across, and 100 -
    // 100 = 0 upwards.
    EXPECT_EQ(view->minContainerOffset(), Vec2(-400, 0));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
    view->setContentSize(Size(1000, 100));
    EXPECT_EQ(strip->getContentSize(), Size(1000, 100));
    EXPECT_EQ(view->getContentSize(), Size(1000, 100));
    EXPECT_EQ(view->getViewSize(), Size(200, 100)) << "the view keeps its size";
    strip->setScale(2);
    // The limits count the container's scale: 1000 x 100 at scale 2 takes up 2000 x 200.
    EXPECT_EQ(view->minContainerOffset(), Vec2(200 - 2000, 100 - 200));

    // Moving the container directly is the same as setting the offset, as no second copy of it may
    // get out of step.
    strip->setPosition(-30, 0);
    EXPECT_EQ(view->getContentOffset(), Vec2(-30, 0));
}

// With bounce on, the content may be dragged out of range, but after the release it must come to
// rest exactly on the nearer limit within a second.
TEST_F(Scrolling, ADragPastAnEndBouncesBackIntoRange) {
    struct Case {
        const char* what;
        float start;
        Vec2 from, to;
        float end;
        // Released farther out than a glide may carry it: it turns straight back.
        bool turnsStraightBack;
    };
    const std::vector<Case> cases = {
        {"past the start", 0, {150, 150}, {300, 150}, 0, true},
        {"past the far end", -350, {290, 150}, {110, 150}, -400, true},
        {"a little past the start", -20, {150, 150}, {180, 150}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->setContentOffset(Vec2(c.start, 0));
        delegate.offsets.clear();
        harness->drag(c.from, c.to);
        // The content follows the finger one to one: -350 with a drag of -180 gives -530, which is
        // 130 beyond the limit of -400.
        const float released = c.start + (c.to.x - c.from.x);
        EXPECT_FLOAT_EQ(offsetX(), released) << "bounce lets the finger drag past the end";
        EXPECT_GE(delegate.offsets.size(), 10u) << "told of every move";
        // Emptied again, so that what follows is the way back alone, without the moves of the
        // drag.
        delegate.offsets.clear();
        harness->runFor(1.0);
        EXPECT_FLOAT_EQ(offsetX(), c.end);
        EXPECT_FLOAT_EQ(view->getContentOffset().y, 0);
        EXPECT_FALSE(view->isScrolling());
        EXPECT_EQ(delegate.offsets.back(), view->getContentOffset());
        ASSERT_FALSE(delegate.offsets.empty());
        if (c.turnsStraightBack) {
            float previous = released;
            for (const Vec2& offset : delegate.offsets) {
                // From one report to the next, the distance to the limit must not grow; the 0.01
                // leaves room for rounding. The third case is left out because its glide may first
                // carry it farther out.
                EXPECT_LE(std::fabs(offset.x - c.end), std::fabs(previous - c.end) + 0.01f)
                    << "no jump, no detour";
                previous = offset.x;
            }
        }
    }
}

// Shows that the limit holds at each move, not just at the release. The first move would give 100
// and is held at 0; the second goes 150 to the left and counts from there, giving -150. Counting
// from where the touch began would give -50.
TEST_F(Scrolling, WithoutBounceTheDragStopsAtTheEnd) {
    view->setBounceable(false);
    harness->touchBegan({150, 150});
    harness->touchMoved({250, 150});
    EXPECT_FLOAT_EQ(offsetX(), 0);
    harness->touchMoved({100, 150});
    EXPECT_FLOAT_EQ(offsetX(), -150);
    harness->touchEnded({100, 150});
    harness->runFor(2.0);
    EXPECT_GE(offsetX(), -400);
    EXPECT_LE(offsetX(), -150);
    view->setContentOffset(Vec2(50, 0));
    EXPECT_FLOAT_EQ(offsetX(), 0) << "held in the range";
}

TEST_F(Scrolling, AReleasedDragGlidesOnAndSlowsDown) {
    // Starts from the same offset each time, so that two runs differ only in their time step.
    auto glideFrom = [&](float dt) {
        view->setContentOffset(Vec2(-100, 0));
        harness->drag({250, 150}, {200, 150}); // ten moves of 5 points
        EXPECT_FLOAT_EQ(offsetX(), -150);
        harness->step(dt);
        EXPECT_LT(offsetX(), -150) << "it goes on after the finger lifts";
        harness->runFor(3.0, dt);
        EXPECT_FALSE(view->isScrolling());
        return offsetX();
    };
    const float at60 = glideFrom(1.0f / 60);
    // A range rather than a value: after the release at -150 the glide must add between 50 and
    // 110.
    EXPECT_GT(at60, -260);
    EXPECT_LT(at60, -200);
    const float at30 = glideFrom(1.0f / 30);
    EXPECT_NEAR(at30, at60, 8) << "the glide does not depend on the frame rate";

    // A nudge while it glides (an idle drift, say) moves it and the glide goes on from there.
    view->setContentOffset(Vec2(-100, 0));
    harness->drag({250, 150}, {200, 150});
    harness->step();
    const float before = offsetX();
    // Unlike an animated move, a glide is not ended by setting a plain offset; its speed is kept
    // and applied from the new place.
    view->setContentOffset(Vec2(before + 2, 0));
    EXPECT_TRUE(view->isScrolling());
    harness->step();
    EXPECT_LT(offsetX(), before + 2);
}

TEST_F(Scrolling, AnAnimatedOffsetReachesItsTargetAtItsTime) {
    view->setContentOffsetInDuration(Vec2(-300, 0), 1.0f);
    EXPECT_TRUE(view->isScrolling());
    // The move is linear: half of the second's 60 steps gives half of -300. After 59 steps it is
    // still short, and the 60th lands on the target.
    harness->stepFrames(30);
    EXPECT_NEAR(offsetX(), -150, 0.5f);
    harness->stepFrames(29);
    EXPECT_GT(offsetX(), -300);
    harness->step();
    EXPECT_FLOAT_EQ(offsetX(), -300);
    EXPECT_FALSE(view->isScrolling());
    const size_t told = delegate.offsets.size();
    // One report for each step and none after the end, which the ten idle steps below confirm.
    EXPECT_EQ(told, 60u);
    harness->stepFrames(10);
    EXPECT_FLOAT_EQ(offsetX(), -300);
    EXPECT_EQ(delegate.offsets.size(), told);
}

TEST_F(Scrolling, ANewAnimatedOffsetTakesOverFromARunningOne) {
    view->setContentOffsetInDuration(view->minContainerOffset(), 5.5f);
    harness->runFor(1.0);
    // By now the first move has covered about 1 / 5.5 of 400, roughly 73.
    EXPECT_LT(offsetX(), -50);
    view->setContentOffsetInDuration(Vec2(-250, 0), 1.0f);
    harness->runFor(1.0);
    EXPECT_FLOAT_EQ(offsetX(), -250);
    // Longer than the 4.5 seconds the first move had left, so it would show itself if it were
    // still running.
    harness->runFor(6.0);
    EXPECT_FLOAT_EQ(offsetX(), -250) << "the first one does not come back";
}

TEST_F(Scrolling, PlainOffsetsAndZeroDurations) {
    view->setContentOffset(Vec2(50, 0));
    EXPECT_FLOAT_EQ(offsetX(), 50) << "no clamping while bounce is on";
    // A duration of zero or less sets the offset at once, without waiting for a step.
    view->setContentOffsetInDuration(Vec2(-120, 0), 0);
    EXPECT_FLOAT_EQ(offsetX(), -120);
    view->setContentOffsetInDuration(Vec2(-130, 0), -1);
    EXPECT_FLOAT_EQ(offsetX(), -130);

    view->setContentOffsetInDuration(Vec2(-400, 0), 1.0f);
    harness->stepFrames(10);
    view->setContentOffset(Vec2(-10, 0));
    harness->stepFrames(60);
    EXPECT_FLOAT_EQ(offsetX(), -10) << "a plain offset stops the animation";

    view->setContentOffset(Vec2(-200, 0), true);
    harness->runFor(ScrollView::BOUNCE_DURATION);
    EXPECT_FLOAT_EQ(offsetX(), -200);
}

// A horizontal view ignores the upward part of a drag, and a vertical one the sideways part. A
// touch that begins outside the view does not scroll it, wherever it goes.
TEST_F(Scrolling, OnlyTheScrollingDirectionMovesAndOnlyTouchesInTheView) {
    harness->drag({150, 150}, {100, 180});
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0);
    harness->runFor(2.0);
    const Vec2 settled = view->getContentOffset();
    harness->drag({50, 150}, {20, 150}); // left of the view
    harness->runFor(1.0);
    EXPECT_EQ(view->getContentOffset(), settled);

    // Now taller than the view, so the vertical range is 100 - 300 = -200 to 0. The drag of (40,
    // 20) moves the offset from -100 to -80 and leaves x alone.
    view->setContentSize(Size(200, 300));
    view->setDirection(ScrollView::Direction::VERTICAL);
    view->setContentOffset(Vec2(0, -100));
    harness->drag({150, 150}, {190, 170});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -80));
}

// The view covers 100 to 300 across and the strip runs on to 700, so the point at 320 is empty or
// red depending on clipping alone. An alpha of 0 means that nothing was drawn there.
TEST_F(Scrolling, TheViewClipsItsContent) {
    harness->step();
    EXPECT_EQ(harness->pixelAt({150, 150}), Color4B(255, 0, 0, 255));
    EXPECT_EQ(harness->pixelAt({298, 150}), Color4B(255, 0, 0, 255));
    EXPECT_EQ(harness->pixelAt({320, 150}).a, 0) << "the strip goes on but is not shown past the view";
    EXPECT_EQ(harness->pixelAt({150, 205}).a, 0);
    view->setClippingEnabled(false);
    harness->step();
    EXPECT_EQ(harness->pixelAt({320, 150}), Color4B(255, 0, 0, 255));
}

} // namespace
