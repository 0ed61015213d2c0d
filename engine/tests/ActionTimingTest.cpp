// When actions and their parts happen, frame by frame.
#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/Speed.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// A running node with an action manager of its own, stepped by hand.
class ActionTiming : public ::testing::Test {
protected:
    void SetUp() override {
        manager = new ActionManager();
        node = Node::create();
        node->retain();
        node->setActionManager(manager);
        node->onEnter();
    }
    void TearDown() override {
        // The node leaves the stage and drops its actions while the manager still exists. The pool
        // is emptied last because created actions may still be in it.
        node->onExit();
        node->cleanup();
        node->release();
        manager->release();
        AutoreleasePool::getInstance()->clear();
    }
    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            // Counted before the update, so a callback that runs inside it reads the number of the
            // current frame, beginning with 1.
            ++frame;
            manager->update(dt);
        }
    }

    ActionManager* manager = nullptr;
    Node* node = nullptr;
    int frame = 0;
};

} // namespace

TEST_F(ActionTiming, DelayCallMoveLandsOnTheRightFramesAndPlace) {
    int calledAt = 0;
    node->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([&] { calledAt = frame; }),
                                     MoveBy::create(0.5f, Vec2(100, 0)), nullptr));
    // One frame short of the 1 s delay, so the callback must not have run yet.
    frames(59);
    EXPECT_EQ(calledAt, 0);
    frames(1);
    EXPECT_EQ(calledAt, 60);
    // The move may start in the frame in which the delay ends, but only with the time left over
    // from it, which is next to nothing here.
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3);

    frames(29);
    // After 29 of its 30 frames the move is at about 96.7.
    EXPECT_LT(node->getPositionX(), 100);
    EXPECT_GT(node->getPositionX(), 90);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, FramesThatSumJustShortOfTheDurationStillReachIt) {
    // 0.02f is a little under 0.02: fifty of them add up to just under 1 s.
    int calledAt = 0;
    node->runAction(
        Sequence::create(DelayTime::create(1), CallFunc::create([&] { calledAt = frame; }), nullptr));
    frames(49, 0.02f);
    EXPECT_EQ(calledAt, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // The 50th frame has to count as reaching the end. A plain comparison of the sum with 1 s
    // would let the call slip to frame 51.
    frames(1, 0.02f);
    EXPECT_EQ(calledAt, 50);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, OneLongFrameRunsEveryPartInOrder) {
    std::vector<std::string> calls;
    // Starts at a value the move never passes, so a call that didn't happen can't be mistaken for
    // one at x = 0.
    float xAtSecondCall = -1;
    node->runAction(Sequence::create(CallFunc::create([&] { calls.push_back("first"); }),
                                     MoveBy::create(0.5f, Vec2(100, 0)), CallFunc::create([&] {
                                         calls.push_back("second");
                                         // The move has to be brought to its end before the call
                                         // after it, even though both happen in the same update.
                                         xAtSecondCall = node->getPositionX();
                                     }),
                                     DelayTime::create(1), MoveBy::create(0.5f, Vec2(0, 50)),
                                     CallFunc::create([&] { calls.push_back("third"); }), nullptr));
    // The parts last 2 s in all, so this one frame goes past the end of every one of them.
    frames(1, 5.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(xAtSecondCall, 100);
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, FirstFrameIsNotDropped) {
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    frames(1);
    // The first update already counts with its full dt: 60 units in 60 frames make 1 per frame.
    // Using it only to start the action would delay the end by a frame.
    EXPECT_NEAR(node->getPositionX(), 1, 1e-4);
    frames(59);
    EXPECT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, InstantActionFiresInTheNextUpdateNotAtRun) {
    int called = 0;
    node->runAction(CallFunc::create([&] { ++called; }));
    EXPECT_EQ(called, 0);
    frames(1);
    EXPECT_EQ(called, 1);
    // Further frames show that the action has ended and is not called again.
    frames(3);
    EXPECT_EQ(called, 1);
}

TEST_F(ActionTiming, SpawnLastsAsLongAsItsLongestPart) {
    auto* spawn = Spawn::create(MoveBy::create(0.5f, Vec2(100, 0)), FadeOut::create(1.0f),
                                ScaleTo::create(0.25f, 2), nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    node->runAction(spawn);
    // At 0.5 s the scaling has been over for 0.25 s and must hold its end value, the move has just
    // arrived, and the fade is halfway at about 127.5.
    frames(30);
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getScale(), 2);
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    // The spawn counts as one action and stays until its longest part, the fade, is done.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(30);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RepeatRunsItsRoundsAndEnds) {
    int rounds = 0;
    node->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.25f, Vec2(10, 0)), CallFunc::create([&] { ++rounds; }), nullptr),
        3));
    frames(15);
    EXPECT_EQ(rounds, 1);
    // Each round moves on from where the one before ended, so x grows by 10 with each round and is
    // not set back to 0.
    EXPECT_EQ(node->getPositionX(), 10);
    frames(30);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(node->getPositionX(), 30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RepeatOfInstantsInOneFrame) {
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4));
    // The rounds have no length, so all four are due at once and must not be spread over one
    // update each.
    frames(1);
    EXPECT_EQ(calls, 4);
}

TEST_F(ActionTiming, RepeatForeverNeverEndsAndKeepsItsPhase) {
    int rounds = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create([&] { ++rounds; }), nullptr)));
    // 300 frames are 5 s, ten rounds of 0.5 s. Rounds that each lost a little time at the change
    // would fall behind and give fewer.
    frames(300);
    EXPECT_EQ(rounds, 10);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTiming, RepeatForeverCatchesUpInLongFrames) {
    int rounds = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++rounds; }), nullptr)));
    // Three rounds of 0.1 s fit into 0.35 s, and 0.05 s is left over in the fourth.
    frames(1, 0.35f);
    EXPECT_EQ(rounds, 3);
    frames(1, 0.35f);
    // The leftover counts: 0.05 + 0.35 = 0.4 s gives four more rounds. If each frame began a new
    // round, there would be only three, 6 in all.
    EXPECT_EQ(rounds, 7);
}

TEST_F(ActionTiming, SpeedScalesTheFrameTime) {
    node->runAction(Speed::create(MoveBy::create(1, Vec2(100, 0)), 2));
    // At double speed these 15 frames, 0.25 s, count as 0.5 s of the move, and the whole of it
    // takes 30 frames.
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    frames(15);
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, SequencePartsStartFromTheStateTheyFind) {
    node->setPosition(10, 10);
    // The MoveBy has to take its start when its turn comes, at (50, 10), and not when the sequence
    // begins at (10, 10); only then does it end at (50, 50).
    node->runAction(Sequence::create(MoveTo::create(0.5f, Vec2(50, 10)), MoveBy::create(0.5f, Vec2(0, 40)),
                                     ScaleTo::create(0.5f, 3), nullptr));
    frames(60);
    EXPECT_EQ(node->getPosition(), Vec2(50, 50));
    frames(15);
    // The scaling likewise starts from the scale it finds, 1, so halfway to 3 it is at 2.
    EXPECT_NEAR(node->getScale(), 2, 1e-4);
    frames(15);
    EXPECT_EQ(node->getScale(), 3);
}
