// The action manager: lists per node, tags, pausing, and changes made while it runs.
#include "engine/actions/ActionManager.h"
#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// Tells when it is destroyed.
struct DyingNode : Node {
    explicit DyingNode(bool& gone) : _gone(gone) {}
    ~DyingNode() override { _gone = true; }
    // Refers to a variable of the test, which can still be read once the node is destroyed and
    // must therefore outlive it.
    bool& _gone;
};

// Nodes with an action manager and a scheduler of their own; `node` starts off stage.
class ActionManagerTest : public ::testing::Test {
protected:
    // The manager and the scheduler come from new, so the fixture owns one reference to each and
    // gives it back in TearDown.
    void SetUp() override {
        manager = new ActionManager();
        scheduler = new Scheduler();
        node = makeNode();
    }
    void TearDown() override {
        // The nodes go first, while the manager and the scheduler they use in cleanup() still
        // exist. The pool is emptied last, to let go of whatever the test left in it.
        for (Node* n : nodes) {
            n->cleanup();
            n->release();
        }
        manager->release();
        scheduler->release();
        AutoreleasePool::getInstance()->clear();
    }
    // The extra reference keeps the node alive when a test empties the autorelease pool midway,
    // and the list lets TearDown give that reference back. A node that has to die during a test is
    // therefore not made here.
    Node* makeNode() {
        Node* n = Node::create();
        n->retain();
        n->setActionManager(manager);
        n->setScheduler(scheduler);
        nodes.push_back(n);
        return n;
    }
    void frames(int count, float dt = kFrame) {
        // In each frame the timers run before the actions, with the same dt.
        for (int i = 0; i < count; ++i) {
            scheduler->update(dt);
            manager->update(dt);
        }
    }

    ActionManager* manager = nullptr;
    Scheduler* scheduler = nullptr;
    Node* node = nullptr;
    std::vector<Node*> nodes;
};

} // namespace

TEST_F(ActionManagerTest, ActionsAndTimersWaitUntilTheNodeEnters) {
    int ticks = 0;
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    node->schedule([&](float) { ++ticks; }, "tick");
    frames(60);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(ticks, 0);
    // The action is held although the node hasn't entered; it just isn't stepped.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    node->onEnter();
    frames(1);
    // One frame of a move by 60 in 60 frames gives 1: the second spent waiting is not made up for.
    EXPECT_NEAR(node->getPositionX(), 1, 1e-4);
    EXPECT_EQ(ticks, 1);

    // Leaving the stage only pauses. The action and the timer are kept and go on from the same
    // point after the next onEnter(), whereas cleanup() below removes them.
    node->onExit();
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 1, 1e-4);
    EXPECT_EQ(ticks, 1);

    node->onEnter();
    // Together with the single frame before the pause this makes 60, the full length of the move.
    frames(59);
    EXPECT_EQ(node->getPositionX(), 60);
    node->cleanup();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled("tick"));
}

TEST_F(ActionManagerTest, NodeEnteringDuringAnUpdateStartsInTheNext) {
    Node* other = makeNode();
    node->onEnter();
    // The callback runs before `other` is reached in this update.
    node->runAction(CallFunc::create([&] { other->onEnter(); }));
    other->runAction(MoveBy::create(1, Vec2(60, 0)));
    frames(1);
    // Had the move been stepped in the update that let the node enter, x would already be 1.
    EXPECT_EQ(other->getPositionX(), 0);
    frames(1);
    EXPECT_NEAR(other->getPositionX(), 1, 1e-4);
}

TEST_F(ActionManagerTest, ActionRemovedDuringTheUpdateIsNotStepped) {
    node->onEnter();
    Action* later = MoveBy::create(1, Vec2(60, 0));
    // The callback is added first and so runs first, while `later` is still waiting for its turn
    // in the same list.
    node->runAction(CallFunc::create([&] { node->stopAction(later); }));
    node->runAction(later);
    frames(1);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, SequenceStoppedByItsOwnCallbackGoesNoFurther) {
    node->onEnter();
    int after = 0;
    node->runAction(Sequence::create(CallFunc::create([&] { node->stopAllActions(); }),
                                     CallFunc::create([&] { ++after; }), MoveBy::create(0.1f, Vec2(10, 0)),
                                     nullptr));
    // One second is more than the whole sequence needs. If it went on after being stopped, `after`
    // would be 1 and x would be 10 within this one update.
    frames(1, 1.0f);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ActionAddedDuringTheUpdateStartsInTheNext) {
    node->onEnter();
    Node* other = makeNode();
    other->onEnter();
    // `other` comes after `node` in the manager: without care the new move would be stepped in the same
    // update.
    node->runAction(CallFunc::create([&] { other->runAction(MoveBy::create(1, Vec2(60, 0))); }));
    // The delay puts `other` in the manager before the update begins, so its list is still to be
    // visited when the move joins it.
    other->runAction(DelayTime::create(10));
    frames(1);
    EXPECT_EQ(other->getPositionX(), 0);
    frames(1);
    EXPECT_NEAR(other->getPositionX(), 1, 1e-4);
}

TEST_F(ActionManagerTest, NodeRemovingItselfInASequence) {
    Node* parent = makeNode();
    parent->onEnter();
    bool gone = false;
    // Made with new instead of makeNode(), because a reference held by the fixture would keep the
    // child from being destroyed.
    auto* child = new DyingNode(gone);
    child->autorelease();
    child->setActionManager(manager);
    child->setScheduler(scheduler);
    parent->addChild(child);
    int after = 0;
    // An endless action beside the sequence, so that the child still has something running at the
    // moment it removes itself.
    child->runAction(RepeatForever::create(MoveBy::create(1, Vec2(10, 0))));
    child->runAction(Sequence::create(DelayTime::create(0.5f), RemoveSelf::create(),
                                      CallFunc::create([&] { ++after; }), nullptr));
    // Only the parent and the manager hold the child now.
    AutoreleasePool::getInstance()->clear();
    ASSERT_EQ(child->getReferenceCount(), 2u);
    frames(30);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // Removing the node also stops the sequence that did it, so the part after RemoveSelf is not
    // called.
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(gone);
    // More updates after the child is gone: an entry for it left in the manager would be stepped
    // here.
    frames(30);
}

TEST_F(ActionManagerTest, TagsFindAndRemoveActions) {
    Action* a = DelayTime::create(1);
    Action* b = DelayTime::create(1);
    Action* c = DelayTime::create(1);
    a->setTag(7);
    b->setTag(7);
    c->setTag(8);
    node->runAction(a);
    node->runAction(b);
    node->runAction(c);
    // With two matches, the one that was added first is found.
    EXPECT_EQ(node->getActionByTag(7), a);
    EXPECT_EQ(node->getActionByTag(9), nullptr);

    // Removes a single match, the first, and leaves b; stopAllActionsByTag() below takes them all.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), b);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);

    // Adding a again puts it last, so the order is b, c, a, and the two matches are no longer
    // neighbours when they are removed.
    node->runAction(a);
    node->stopAllActionsByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getActionByTag(8), c);

    LogCapture capture;
    node->stopActionByTag(Action::INVALID_TAG);
    EXPECT_TRUE(capture.contains("invalid tag"));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, RemovedActionsAreStopped) {
    node->onEnter();
    node->setVisible(true);
    node->runAction(Blink::create(1, 1));
    // Six frames are 0.1 s, inside the first half of the single blink, when the node is hidden.
    // Stopping the action there has to bring the visibility back, or the node would stay hidden.
    frames(6);
    ASSERT_FALSE(node->isVisible());
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionManagerTest, AnActionRunsOnOneNodeAtATime) {
    node->onEnter();
    Node* other = makeNode();
    other->onEnter();
    Action* move = MoveBy::create(1, Vec2(60, 0));
    node->runAction(move);
    LogCapture capture;
    other->runAction(move);
    EXPECT_TRUE(capture.contains("already running"));
    // The second run is refused as a whole and leaves the first undisturbed, which still reaches
    // 60 below.
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    frames(60);
    EXPECT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(other->getPositionX(), 0);

    // Once finished it may run again.
    other->runAction(move);
    frames(60);
    EXPECT_EQ(other->getPositionX(), 60);
}

TEST_F(ActionManagerTest, ManagerHoldsItsActionsAndNodesUntilTheyEnd) {
    bool gone = false;
    auto* loose = new DyingNode(gone);
    loose->autorelease();
    loose->setActionManager(manager);
    loose->onEnter();
    Action* move = MoveBy::create(1, Vec2(60, 0));
    loose->runAction(move);
    // With the pool empty, the manager holds the only reference to the action and to the node,
    // hence the two counts of 1.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(move->getReferenceCount(), 1u);
    EXPECT_EQ(loose->getReferenceCount(), 1u);
    frames(59);
    EXPECT_FALSE(gone);
    // The 60th frame ends the move, and the manager lets go of both. Neither `move` nor `loose`
    // may be used after it, only the flag.
    frames(1);
    EXPECT_TRUE(gone);
}

TEST_F(ActionManagerTest, RemovingEverythingReleasesTheNodes) {
    bool gone = false;
    auto* loose = new DyingNode(gone);
    loose->autorelease();
    loose->setActionManager(manager);
    // The action is endless and the node never enters, so nothing but removeAllActions() can end
    // this.
    loose->runAction(RepeatForever::create(MoveBy::create(1, Vec2(60, 0))));
    AutoreleasePool::getInstance()->clear();
    EXPECT_FALSE(gone);
    manager->removeAllActions();
    EXPECT_TRUE(gone);
}
