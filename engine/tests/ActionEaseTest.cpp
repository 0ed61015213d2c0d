/*
 * Runs easing wrappers around a one-second move of 100 units, so that the x position reads
 * directly as the percentage of the way covered. A table pairs each wrapper with its expected
 * fractions, and the first two tests walk that table on one shared node: they put it back at its
 * start for each row and leave no action running before the next. Fifteen frames stand for a
 * quarter of the second. The remaining tests cover a reversed curve that is cloned, an overshoot
 * on a property with a limited range, and creation around a null action.
 */
#include "engine/actions/ActionManager.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "kit/ActionStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace engine;

namespace {

class ActionEaseTest : public kit::ActionStage {};

struct EaseCase {
    const char* name;
    // A function rather than a ready action, because the tests need a fresh wrapper around a fresh
    // move for each row.
    std::function<ActionInterval*(ActionInterval*)> wrap;
    // Not limited to 0..1: a curve that first pulls back is negative here, so -0.06414 puts the
    // node at about x = -6.4.
    float atQuarter; // fraction of the way at t = 0.25
    float atHalf;
};

// The usual curves, worked out at t = 0.25 and t = 0.5.
const EaseCase kCases[] = {
    {"EaseIn 2", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0.0625f, 0.25f},
    {"EaseOut 2", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 0.5f, 0.70711f},
    {"EaseInOut 2", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.125f, 0.5f},
    {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, 0.07612f, 0.29289f},
    {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, 0.38268f, 0.70711f},
    {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0.14645f, 0.5f},
    {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, -0.06414f, -0.08770f},
    {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, 0.81741f, 1.08770f},
    {"EaseBackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }, -0.09968f, 0.5f},
    {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }, 0.91161f, 1.01562f},
    {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0.47266f, 0.76562f},
    {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, 0.82322f,
     0.96875f},
};

} // namespace

TEST_F(ActionEaseTest, CurvesPassTheirKnownPointsAndEndExactly) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        node->setPosition(0, 0);
        node->runAction(c.wrap(MoveBy::create(1, Vec2(100, 0))));
        frames(15);
        EXPECT_NEAR(node->getPositionX(), 100 * c.atQuarter, 0.05);
        frames(15);
        EXPECT_NEAR(node->getPositionX(), 100 * c.atHalf, 0.05);
        frames(30);
        // The end is compared exactly, without the tolerance used on the way: rounding in the
        // curve must not leave the node beside its target.
        EXPECT_EQ(node->getPositionX(), 100);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionEaseTest, ReverseRetracesThePathBackwards) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ActionInterval* forward = c.wrap(MoveBy::create(1, Vec2(100, 0)));
        // At t = 0.25 the reverse is where the forward action is at t = 0.75, coming back from 100.
        node->setPosition(0, 0);
        // A clone is run so that reverse() below is called on an action that has never started.
        node->runAction(forward->clone());
        frames(45);
        float forwardAtThreeQuarters = node->getPositionX();
        // The forward action still has 15 frames to go and would otherwise pull on the node
        // together with the reverse.
        node->stopAllActions();

        // The reversed move travels by -100, so it has to start where the forward one ends.
        node->setPosition(100, 0);
        node->runAction(forward->reverse());
        frames(15);
        EXPECT_NEAR(node->getPositionX(), forwardAtThreeQuarters, 0.05);
        frames(45);
        EXPECT_NEAR(node->getPositionX(), 0, 1e-4);
        node->stopAllActions();
    }
}

TEST_F(ActionEaseTest, ClonesOfAReversedEaseStayReversed) {
    ActionInterval* reversed = EaseIn::create(MoveBy::create(1, Vec2(100, 0)), 2)->reverse();
    node->setPosition(100, 0);
    // Had the clone lost the mirroring and eased in plainly, it would have covered only 0.25 of
    // the way and stood at 75.
    node->runAction(reversed->clone());
    frames(30);
    // The mirrored curve at 0.5 is 1 - 0.5^2 = 0.75 of the way back.
    EXPECT_NEAR(node->getPositionX(), 25, 0.05);
}

TEST_F(ActionEaseTest, OvershootDoesNotWrapOpacity) {
    // 100 + 150 x 1.0877 would pass 255 at the top of the overshoot.
    node->setOpacity(100);
    node->runAction(EaseBackOut::create(FadeTo::create(1, 250)));
    // Each starts at the opposite extreme, so the first frame sampled replaces both.
    uint8_t lowest = 255, highest = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        // Sampled after each frame because a wrapped value, such as 263 turning into 7, would show
        // only around the overshoot and be gone by the end.
        lowest = std::min(lowest, node->getOpacity());
        highest = std::max(highest, node->getOpacity());
    }
    // Without an overshoot the peak would be 250, so 255 shows both that the curve went past its
    // target and that the value was clamped.
    EXPECT_EQ(highest, 255);
    EXPECT_GE(lowest, 100);
    EXPECT_EQ(node->getOpacity(), 250);
}

TEST_F(ActionEaseTest, NullInnerActionFails) {
    LogCapture capture;
    EXPECT_EQ(EaseBackOut::create(nullptr), nullptr);
    EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
    EXPECT_TRUE(capture.contains("the action is null"));
}
