/*
 * Plays the animations of a small UI document on its node tree and reads position, opacity,
 * rotation and visibility back after a known number of frames. CSLoader builds the tree and the
 * timeline separately from the same document, and runAction joins them in the test itself. One
 * harness step moves the timeline by one frame, so expected values can be worked out by hand: "in"
 * covers frames 0 to 30, "standby" 30 to 50 and "out" 50 to 60. A shared counter records how often
 * the last-frame callback fires.
 */
#include "engine/app/Harness.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/CSLoader.h"
#include "engine/ui/Helper.h"
#include "kit/Found.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace engine;
using namespace engine::ui;

namespace {

// Built from the compiler's path of this source file, so the source tree must still be reachable
// there when the tests run.
const std::string kDataDir = (std::filesystem::path(__FILE__).parent_path() / "data" / "ui").string();

class Timeline : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<Harness>(HarnessOptions{.frameWidth = 64, .frameHeight = 64});
        ASSERT_NE(harness->createView(), nullptr);
        FileUtils::getInstance()->addSearchPath(kDataDir);
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        harness->step();

        root = CSLoader::createNode("timeline.csb");
        ASSERT_NE(root, nullptr);
        scene->addChild(root);
        box = findNodeByName(root, "box");
        star = findNodeByName(root, "star");
        ASSERT_NE(box, nullptr);
        ASSERT_NE(star, nullptr);
        // Not run on root yet: one test plays first and runs it later, and another runs it on a
        // different tree.
        timeline = CSLoader::createTimeline("timeline.csb");
        ASSERT_NE(timeline, nullptr);
        timeline->setLastFrameCallFunc([this] { ++lastFrameCalls; });
    }

    void TearDown() override { harness.reset(); }

    void expectBoxAt(float x, float y) {
        EXPECT_NEAR(box->getPositionX(), x, 0.01f);
        EXPECT_NEAR(box->getPositionY(), y, 0.01f);
    }

    std::unique_ptr<Harness> harness;
    Node* root = nullptr;
    Node* box = nullptr;
    Node* star = nullptr;
    ActionTimeline* timeline = nullptr;
    int lastFrameCalls = 0;
};

TEST_F(Timeline, TheInAnimationMovesThroughItsKeyframesAndEndsOnce) {
    // Far from the positions expected below, so it reveals whether the timeline has touched the
    // box.
    box->setPosition(999, 999);
    root->runAction(timeline);
    EXPECT_FALSE(timeline->isPlaying());
    harness->step();
    expectBoxAt(999, 999); // nothing shows before a play

    timeline->play("in", false);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentAnimationName(), "in");
    expectBoxAt(0, 0); // the start frame shows at once
    EXPECT_EQ(box->getOpacity(), 0);
    EXPECT_FALSE(star->isVisible());

    harness->stepFrames(15);
    EXPECT_NEAR(timeline->getCurrentFrame(), 15, 0.01f);
    expectBoxAt(150, 0);
    // Halfway from 0 to 255 is 127.5, hence the tolerance of 1.
    EXPECT_NEAR(box->getOpacity(), 128, 1);
    EXPECT_NEAR(box->getScaleX(), 0.75f, 0.01f);
    EXPECT_NEAR(box->getScaleY(), 1.25f, 0.01f);
    EXPECT_NEAR(box->getRotation(), 45, 0.01f);
    EXPECT_TRUE(star->isVisible());
    EXPECT_EQ(lastFrameCalls, 0);

    harness->stepFrames(15);
    expectBoxAt(300, 0);
    EXPECT_EQ(box->getOpacity(), 255);
    EXPECT_FLOAT_EQ(box->getRotation(), 90);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(lastFrameCalls, 1);
    // The play stops on its end frame itself, with no overshoot from summed frame times.
    EXPECT_FLOAT_EQ(timeline->getCurrentFrame(), 30);

    harness->stepFrames(30);
    expectBoxAt(300, 0);
    EXPECT_EQ(lastFrameCalls, 1) << "once for a play that is not looped";
    EXPECT_EQ(timeline->getCurrentAnimationName(), "in");
}

TEST_F(Timeline, AConstantKeyframeHoldsItsValueUntilTheNext) {
    root->runAction(timeline);
    timeline->play("standby", false);
    harness->stepFrames(5); // frame 35
    // A straight run from (300, 0) to (300, 100) would give y = 50 here; the constant key keeps y
    // at 0 and jumps at 40.
    expectBoxAt(300, 0);
    harness->stepFrames(5); // 40
    expectBoxAt(300, 100);
    harness->stepFrames(5); // 45, linear again
    expectBoxAt(150, 50);
}

TEST_F(Timeline, ALoopedPlayWrapsAndCallsBackEachTime) {
    root->runAction(timeline);
    timeline->play("standby", true);
    harness->stepFrames(25); // wraps at 20, then 5 frames more
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_NEAR(timeline->getCurrentFrame(), 35, 0.01f);
    expectBoxAt(300, 0);
    EXPECT_EQ(lastFrameCalls, 1);
    harness->stepFrames(10); // 45
    expectBoxAt(150, 50);
    // One whole loop of 20 frames: back at 45 with one more callback.
    harness->stepFrames(20);
    EXPECT_EQ(lastFrameCalls, 2);
    EXPECT_NEAR(timeline->getCurrentFrame(), 45, 0.01f);

    // A long frame carries the time past the end over.
    harness->step(0.5f); // 30 frames from 45: 75 wraps to 35
    EXPECT_NEAR(timeline->getCurrentFrame(), 35, 0.01f);
}

TEST_F(Timeline, TheCallbackMayChainTheNextAnimationAndCanBeCleared) {
    // Replaces the counter set in SetUp. The function is cleared and a new play is started while
    // it is still being called, so the timeline must cope with both from inside the callback.
    timeline->setLastFrameCallFunc([this] {
        ++lastFrameCalls;
        timeline->clearLastFrameCallFunc();
        timeline->play("standby", true);
    });
    timeline->play("in", false); // before it runs: the start frame shows when it starts
    root->runAction(timeline);
    expectBoxAt(0, 0);
    harness->stepFrames(30);
    EXPECT_EQ(lastFrameCalls, 1);
    EXPECT_EQ(timeline->getCurrentAnimationName(), "standby");
    EXPECT_TRUE(timeline->isPlaying());
    // Two loops of the 20-frame "standby", which would add two calls if the callback were still
    // set.
    harness->stepFrames(40);
    EXPECT_EQ(lastFrameCalls, 1) << "cleared";
}

TEST_F(Timeline, GotoFrameAndPauseShowsOneFrame) {
    root->runAction(timeline);
    timeline->play("in", true);
    // The frame is counted over the whole timeline, not within "in": 45 lies in "standby", and the
    // looped play is dropped along with its name.
    timeline->gotoFrameAndPause(45);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_TRUE(timeline->getCurrentAnimationName().empty());
    expectBoxAt(150, 50);
    harness->stepFrames(10);
    expectBoxAt(150, 50);
}

TEST_F(Timeline, UnknownNamesAreLoggedAndSkipped) {
    // Must exist before runAction, which logs the missing nodes in a single message.
    LogCapture capture;
    // Run on a tree that holds neither "box" nor "star".
    Node* other = Node::create();
    root->getParent()->addChild(other);
    other->runAction(timeline);
    EXPECT_EQ(capture.count("ActionTimeline"), 1u);
    EXPECT_TRUE(capture.contains("\"box\", \"star\""));
    // With no node to move, the play still keeps time and calls back at its end.
    timeline->play("in", false);
    harness->stepFrames(30);
    EXPECT_EQ(lastFrameCalls, 1);

    capture.clear();
    timeline->play("fly", false);
    EXPECT_TRUE(capture.contains("\"fly\""));
    // An unknown name leaves the previous animation as the current one.
    EXPECT_EQ(timeline->getCurrentAnimationName(), "in");
}

TEST_F(Timeline, ADocumentWithoutATimelineGivesAnEmptyOne) {
    ActionTimeline* empty = CSLoader::createTimeline("widgets.csb");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getDuration(), 0);
    EXPECT_FALSE(empty->isAnimationInfoExists("in"));
    EXPECT_TRUE(timeline->isAnimationInfoExists("out"));
    EXPECT_EQ(timeline->getDuration(), 60);
    ASSERT_NE(timeline->findAnimation("out"), nullptr);
    EXPECT_EQ(FOUND(timeline->findAnimation("out"))->startIndex, 50);
    EXPECT_EQ(FOUND(timeline->findAnimation("out"))->endIndex, 60);
}

} // namespace
