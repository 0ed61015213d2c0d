// The ready-made actions and the ellipse paths, run on a node of a running scene on the simulated clock.
#include "LockStage.h"

#include "manage/EllipseMove.h"
#include "manage/QKActionManager.h"
#include "manage/Shake.h"

#include "engine/actions/ActionInterval.h"
#include "engine/app/Harness.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <gtest/gtest.h>

using engine::Node;
using engine::Vec2;

namespace {
// The lock tests' stage serves: a running scene on the default frame.
class ActionKitTest : public LockStage {
protected:
    // The base goes first because the node joins the scene it provides.
    void SetUp() override {
        LockStage::SetUp();
        node = Node::create();
        node->setPosition(Vec2(200, 300));
        scene->addChild(node);
    }

    Node* node = nullptr;
};

TEST_F(ActionKitTest, AShakeJittersWithinItsStrengthsAndEndsExactlyAtItsStart) {
    struct Case {
        float strengthX, strengthY;
    };
    // A strength of 0 must leave its axis alone: with (6, 0) x may stray from 200 by up to 6 while
    // y stays at 300.
    for (const Case& c : {Case{10, 4}, Case{0, 0}, Case{6, 0}}) {
        node->setPosition(Vec2(200, 300));
        node->runAction(Shake::create(0.5f, c.strengthX, c.strengthY));
        bool moved = false;
        for (int frame = 0; frame < 20; ++frame) {
            harness.step();
            const Vec2 offset = node->getPosition() - Vec2(200, 300);
            EXPECT_LE(std::fabs(offset.x), c.strengthX) << c.strengthX;
            EXPECT_LE(std::fabs(offset.y), c.strengthY) << c.strengthY;
            // Gathered over the frames, as one frame without an offset proves nothing.
            moved = moved || offset != Vec2::ZERO;
        }
        EXPECT_EQ(moved, c.strengthX > 0 || c.strengthY > 0) << c.strengthX;
        // This run is as long as the whole 0.5 s shake, so the action is over however much of it
        // the 20 steps used.
        harness.runFor(0.5);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(node->getPosition(), Vec2(200, 300)) << c.strengthX << " " << c.strengthY;
    }

    // Stopped half-way, it still puts the node back.
    node->runAction(Shake::create(2.0f, 20));
    // Five frames end well before the 2 s do, so it is the stop that has to restore the position.
    harness.stepFrames(5);
    node->stopAllActions();
    EXPECT_EQ(node->getPosition(), Vec2(200, 300));
}

TEST_F(ActionKitTest, AShakeCopiesButHasNoReverse) {
    Shake* shake = Shake::create(0.75f, 3, 5);
    Shake* copy = shake->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.75f);
    EXPECT_EQ(shake->reverse(), nullptr);
    EXPECT_TRUE(harness.logs().contains("reverse() not supported in Shake"));
}

TEST_F(ActionKitTest, TheLoopsRunForeverAndTheJellySettlesAfterItsSixSteps) {
    // Half a second takes the scale to 1.1 and the next half to 0.9. The loop is still running ten
    // seconds later, so it has to be stopped by hand before the next action uses the node.
    node->runAction(QKActionManager::getZoomInAndOut(0.5f));
    harness.runFor(0.5);
    EXPECT_NEAR(node->getScale(), 1.1f, 0.01f);
    harness.runFor(0.5);
    EXPECT_NEAR(node->getScale(), 0.9f, 0.01f);
    harness.runFor(10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();

    node->setOpacity(255);
    // Nearly transparent after 0.25 s and nearly opaque 0.75 s later; the limits 10 and 245 leave
    // room for a frame that misses the turning point.
    node->runAction(QKActionManager::getBreathingEffect(0.25f, 0.75f));
    harness.runFor(0.25);
    EXPECT_LE(node->getOpacity(), 10);
    harness.runFor(0.75);
    EXPECT_GE(node->getOpacity(), 245);
    node->stopAllActions();

    engine::ActionInterval* beats = QKActionManager::getHeartBeats();
    node->setScale(1);
    node->runAction(beats);
    harness.runFor(0.2);
    EXPECT_NEAR(node->getScale(), 1.1f, 0.01f);
    harness.runFor(0.5);
    EXPECT_NEAR(node->getScale(), 0.9f, 0.01f);
    node->stopAllActions();

    engine::ActionInterval* jelly = QKActionManager::getJellyAction();
    EXPECT_NEAR(jelly->getDuration(), 0.58f, 1e-5f);
    node->setScale(1);
    node->runAction(jelly);
    // At 0.13 s the height is squeezed to 0.9. The next 0.5 s makes 0.63 s in all, past the 0.58 s
    // of the action.
    harness.runFor(0.13);
    EXPECT_NEAR(node->getScaleY(), 0.9f, 0.01f);
    harness.runFor(0.5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The width settles at 0.99, not 1, so the jelly does not restore the scale it started from.
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.99f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f);
}

TEST_F(ActionKitTest, AnEllipsePathLandsOnTheEllipseFacingAlongIt) {
    const EllipseConfig ellipse{100, 50, Vec2(0, 0)};
    struct Case {
        float t;
        Vec2 position;
        float rotation;
    };
    // The angle is t * 360 and the rotation is 90 minus the angle, without wrapping: t = 0.75
    // gives 270 degrees, the point (0, -50) and -180.
    const Case cases[] = {
        {0, Vec2(100, 0), 90},       {0.25f, Vec2(0, 50), 0}, {0.5f, Vec2(-100, 0), -90},
        {0.75f, Vec2(0, -50), -180}, {1, Vec2(100, 0), -270},
    };
    for (const Case& c : cases) {
        EllipseMoveBy* move = EllipseMoveBy::create(4, ellipse, 0, 360);
        Node* moon = Node::create();
        scene->addChild(moon);
        // Started and updated by hand, so that t is exact and no frame length enters into it.
        move->startWithTarget(moon);
        move->update(c.t);
        EXPECT_NEAR(moon->getPositionX(), c.position.x, 0.01f) << c.t;
        EXPECT_NEAR(moon->getPositionY(), c.position.y, 0.01f) << c.t;
        EXPECT_NEAR(moon->getRotation(), c.rotation, 0.01f) << c.t;
    }

    // Run by the action manager: a quarter turn from the top ends at the left end, off-centre too.
    node->runAction(EllipseMoveTo::create(1.0f, EllipseConfig{80, 40, Vec2(300, 400)}, 90, 180));
    harness.runFor(0.5);
    // Half-way from 90 to 180 degrees is 135, here in radians: x is about 300 - 56.6 = 243.4 and y
    // about 400 + 28.3 = 428.3.
    const float half = 135 * 0.017453292f;
    EXPECT_NEAR(node->getPositionX(), 300 + 80 * std::cos(half), 0.5f);
    EXPECT_NEAR(node->getPositionY(), 400 + 40 * std::sin(half), 0.5f);
    // 1.1 s in all is past the duration, so the end is exact: 300 - 80 = 220, turned by 90 - 180 =
    // -90.
    harness.runFor(0.6);
    EXPECT_NEAR(node->getPositionX(), 220, 0.01f);
    EXPECT_NEAR(node->getPositionY(), 400, 0.01f);
    EXPECT_NEAR(node->getRotation(), -90, 0.01f);
}
} // namespace
