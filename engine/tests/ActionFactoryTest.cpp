// Building actions: failed creations, clones and reverses.
#include "engine/actions/ActionManager.h"
#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/Speed.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "kit/ActionStage.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class ActionFactory : public kit::ActionStage {};

} // namespace

// With parts of 0.5 s and 0.25 s, a sequence adds the durations up to 0.75 s while a spawn takes
// the longest, 0.5 s.
TEST_F(ActionFactory, SequenceAndSpawnFormsAndTheirFailures) {
    auto* a = DelayTime::create(0.5f);
    auto* b = DelayTime::create(0.25f);
    EXPECT_FLOAT_EQ(Sequence::create(a, b, nullptr)->getDuration(), 0.75f);
    // The closing nullptr is optional, and both forms have to give the same list.
    EXPECT_FLOAT_EQ(Sequence::create(a, b)->getDuration(), 0.75f);
    EXPECT_FLOAT_EQ(Sequence::createWithTwoActions(a, b)->getDuration(), 0.75f);
    Vector<FiniteTimeAction*> list;
    list.pushBack(a);
    list.pushBack(b);
    // A clone, so that no action stands in the list twice; the sequence then lasts 0.5 + 0.25 +
    // 0.5 = 1.25 s.
    list.pushBack(a->clone());
    EXPECT_FLOAT_EQ(Sequence::create(list)->getDuration(), 1.25f);
    EXPECT_FLOAT_EQ(Spawn::create(list)->getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(Spawn::createWithTwoActions(a, b)->getDuration(), 0.5f);

    LogCapture capture;
    // A part that failed to create must not cut the list short silently.
    EXPECT_EQ(Sequence::create(a, static_cast<FiniteTimeAction*>(nullptr), b, nullptr), nullptr);
    // The cast gives the null the type of a part, and it stands before another part, so it can't
    // be taken for the closing nullptr. Parts are counted from 1 in the message.
    EXPECT_EQ(Spawn::create(a, static_cast<FiniteTimeAction*>(nullptr), b, nullptr), nullptr);
    EXPECT_TRUE(capture.contains("part 2 is null"));
    EXPECT_EQ(Sequence::create(static_cast<FiniteTimeAction*>(nullptr)), nullptr);
    EXPECT_EQ(Sequence::create(Vector<FiniteTimeAction*>()), nullptr);
    EXPECT_EQ(Spawn::create(Vector<FiniteTimeAction*>()), nullptr);
    EXPECT_EQ(Sequence::createWithTwoActions(a, nullptr), nullptr);
    EXPECT_EQ(Spawn::createWithTwoActions(nullptr, b), nullptr);
}

// Each of the eight refused calls has to log exactly one line, which is why the count below is 8.
// A call added here changes that number.
TEST_F(ActionFactory, WrappersRefuseNullAndBadArguments) {
    LogCapture capture;
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(Speed::create(nullptr, 2), nullptr);
    EXPECT_EQ(TargetedAction::create(nullptr, DelayTime::create(1)), nullptr);
    EXPECT_EQ(TargetedAction::create(node, nullptr), nullptr);
    // An empty std::function throws when it is called, so it is turned down at creation instead of
    // in the middle of an update.
    EXPECT_EQ(CallFunc::create(std::function<void()>()), nullptr);
    EXPECT_EQ(CallFuncN::create(std::function<void(Node*)>()), nullptr);
    EXPECT_EQ(Blink::create(1, 0), nullptr);
    EXPECT_EQ(capture.lines().size(), 8u);

    // Drops the eight lines above so that the next check sees only what the delay logs.
    capture.clear();
    // A negative duration is not refused like the arguments above: the action is created, with its
    // duration set to 0 and a message logged.
    EXPECT_FLOAT_EQ(DelayTime::create(-1)->getDuration(), 0);
    EXPECT_TRUE(capture.contains("negative"));
}

TEST_F(ActionFactory, ReversesUndoTheirActions) {
    node->setPosition(10, 20);
    node->setRotation(30);
    node->setScale(2);
    // The parts have three different lengths and touch three properties. Forward they lead to
    // position (110, 70), rotation 120 and scale 2 x 3 = 6, and the reverse has to bring all of
    // them back.
    auto* forward = Spawn::create(MoveBy::create(1, Vec2(100, 50)), RotateBy::create(0.5f, 90),
                                  ScaleBy::create(0.25f, 3), nullptr);
    node->runAction(Sequence::create(forward, forward->reverse(), nullptr));
    frames(120);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3);
    EXPECT_NEAR(node->getRotation(), 30, 1e-3);
    EXPECT_NEAR(node->getScale(), 2, 1e-5);
}

TEST_F(ActionFactory, ReversedSpawnEndsItsShortPartsTogether) {
    // Forward, the rotation ends at 0.5 s; reversed it must start at 0.5 s so that it retraces the same path.
    auto* forward = Spawn::create(MoveBy::create(1, Vec2(100, 0)), RotateBy::create(0.5f, 90), nullptr);
    // Position and rotation are set to what the forward spawn would leave behind, since the
    // reverse works back from there.
    node->setPosition(100, 0);
    node->setRotation(90);
    node->runAction(forward->reverse());
    frames(15);
    // At 0.25 s the reversed rotation is still waiting, so the value must be untouched and is
    // compared exactly.
    EXPECT_EQ(node->getRotation(), 90);
    // This leads to 0.75 s, the middle of a rotation that runs from 0.5 s to 1 s, so half of the
    // 90 degrees is left.
    frames(30);
    EXPECT_NEAR(node->getRotation(), 45, 1e-3);
    frames(15);
    EXPECT_EQ(node->getRotation(), 0);
}

TEST_F(ActionFactory, ReversedSequenceRunsBackwards) {
    // Reversing swaps the order as well as the signs: the node first goes down by 50, then left by
    // 100. Negating the parts in place would have moved x first.
    node->runAction(Sequence::create(MoveBy::create(1, Vec2(100, 0)), MoveBy::create(1, Vec2(0, 50)), nullptr)
                        ->reverse());
    frames(60);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -50, 1e-3);
    frames(60);
    EXPECT_NEAR(node->getPositionX(), -100, 1e-3);
}

TEST_F(ActionFactory, ActionsToAFixedValueHaveNoReverse) {
    LogCapture capture;
    EXPECT_EQ(MoveTo::create(1, Vec2())->reverse(), nullptr);
    EXPECT_EQ(ScaleTo::create(1, 2)->reverse(), nullptr);
    EXPECT_EQ(RotateTo::create(1, 2)->reverse(), nullptr);
    EXPECT_EQ(FadeTo::create(1, 2)->reverse(), nullptr);
    // Scaling by 0 can't be undone, as the reverse would need a factor of 1 / 0.
    EXPECT_EQ(ScaleBy::create(1, 0)->reverse(), nullptr);
    EXPECT_EQ(Sequence::create(DelayTime::create(1), MoveTo::create(1, Vec2()), nullptr)->reverse(), nullptr);
    // Six calls give seven messages, because the sequence accounts for two: one for the MoveTo
    // inside it and one for itself.
    EXPECT_EQ(capture.count("has no reverse"), 7u);
    // FadeIn is the exception among actions with a fixed end value: it does have a reverse.
    EXPECT_NE(FadeIn::create(1)->reverse(), nullptr);
}

TEST_F(ActionFactory, ClonesRunOnTheirOwn) {
    Node* other = Node::create();
    // Sharing the fixture's manager lets the same frames() calls step both nodes.
    other->setActionManager(manager);
    other->onEnter();
    auto* move = Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), ScaleTo::create(0.5f, 2), nullptr);
    node->runAction(move);
    frames(30);
    // The original is already half done here. The clone has to start from the first part, so 30
    // frames later it has finished its move but not begun to scale.
    other->runAction(move->clone());
    frames(30);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->getScale(), 2);
    EXPECT_EQ(other->getPositionX(), 10);
    EXPECT_NEAR(other->getScale(), 1, 1e-5);
    // The clone still has its scaling ahead, so it is dropped here instead of staying in the
    // manager.
    other->cleanup();
}
