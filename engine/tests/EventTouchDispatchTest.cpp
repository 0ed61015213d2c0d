/*
 * Checks how touches travel through the dispatcher: who hears a began first, who keeps the touch
 * afterwards, and what happens when listeners or nodes change along the way. A one-by-one listener
 * claims a touch by returning true from onTouchBegan, and only claimers hear its later phases; a
 * claimer that also swallows hides the touch from those behind it. The fixture sends the phases of
 * a single finger and records each callback in the inherited calls list, whose order is the walk
 * order. A gesture must start with began, because later phases reach one-by-one listeners only
 * through a claim.
 */
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "kit/EventStage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

// A running scene root that the dispatcher walks, a finger, and a journal of what each listener heard.
class TouchDispatch : public kit::EventStage {
protected:
    // The base fixture is set up first and torn down last, so the finger exists only while the
    // stage does. It is created with new, and the matching release is in TearDown.
    void SetUp() override {
        EventStage::SetUp();
        finger = new Touch();
    }
    void TearDown() override {
        finger->release();
        EventStage::TearDown();
    }

    Node* child(Node* parent, int z = 0) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    // The claims flag becomes the return value of onTouchBegan and so decides whether the moved,
    // ended and cancelled handlers can run at all. Swallowing takes effect only together with a
    // claim. The listener is returned unregistered, so a test can replace handlers before adding
    // it.
    EventListenerTouchOneByOne* listener(const std::string& name, bool claims = true, bool swallows = false) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            calls.push_back(name + " began");
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { calls.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { calls.push_back(name + " ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { calls.push_back(name + " cancelled"); };
        return l;
    }

    // Registers in scene-graph order, so the node's place in the drawn tree decides the turn. The
    // listener is returned for tests that change or remove it later.
    EventListenerTouchOneByOne* onNode(const std::string& name, Node* node, bool claims = true,
                                       bool swallows = false) {
        auto* l = listener(name, claims, swallows);
        dispatcher->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    // Registers outside the scene graph: a negative priority comes before the nodes, a positive
    // one after them. Zero is refused by the dispatcher and must not be passed.
    EventListenerTouchOneByOne* atPriority(const std::string& name, int priority, bool claims = true,
                                           bool swallows = false) {
        auto* l = listener(name, claims, swallows);
        dispatcher->addEventListenerWithFixedPriority(l, priority);
        return l;
    }

    // Each call reuses the finger with id 0, so successive phases belong to the same touch, while
    // the event itself is new each time.
    void send(EventTouch::EventCode code, float x = 10, float y = 10) {
        finger->setTouchInfo(0, x, y);
        EventTouch event;
        event.setEventCode(code);
        event.setTouches({finger});
        dispatcher->dispatchEvent(&event);
    }
    void began() { send(EventTouch::EventCode::BEGAN); }
    void moved() { send(EventTouch::EventCode::MOVED); }
    void ended() { send(EventTouch::EventCode::ENDED); }
    void cancelled() { send(EventTouch::EventCode::CANCELLED); }

    Touch* finger = nullptr;
};

} // namespace

TEST(Touch, FirstReportSetsAllLocationsLaterOnesKeepThePrevious) {
    Touch touch;
    touch.setTouchInfo(3, 10, 20);
    EXPECT_EQ(touch.getID(), 3);
    EXPECT_EQ(touch.getStartLocation(), Vec2(10, 20));
    EXPECT_EQ(touch.getPreviousLocation(), Vec2(10, 20));
    EXPECT_EQ(touch.getLocation(), Vec2(10, 20));
    EXPECT_EQ(touch.getDelta(), Vec2(0, 0));

    // Each report moves the current location into the previous one and leaves the start alone.
    // After (16, 18) and (25, 30) the previous location is (16, 18), so the delta is (25 - 16, 30
    // - 18) = (9, 12), not the distance from the start.
    touch.setTouchInfo(3, 16, 18);
    touch.setTouchInfo(3, 25, 30);
    EXPECT_EQ(touch.getStartLocation(), Vec2(10, 20));
    EXPECT_EQ(touch.getPreviousLocation(), Vec2(16, 18));
    EXPECT_EQ(touch.getLocation(), Vec2(25, 30));
    EXPECT_EQ(touch.getDelta(), Vec2(9, 12));
}

// The front node has z 2 and hears first; the table varies what it does with the touch. In the
// last row it refuses, so its swallow flag has no effect: the back listener gets both phases and
// the front one gets no ended.
TEST_F(TouchDispatch, SwallowingHidesAClaimedTouchFromListenersBehind) {
    struct Case {
        const char* what;
        bool frontClaims, frontSwallows;
        Calls expected;
    };
    const Case cases[] = {
        {"claims and swallows", true, true, {"front began", "front ended"}},
        {"claims without swallowing",
         true,
         false,
         {"front began", "back began", "front ended", "back ended"}},
        {"refuses while swallowing", false, true, {"front began", "back began", "back ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        // Nodes of earlier rows stay under the root, but without listeners they add nothing to the
        // journal.
        dispatcher->removeAllEventListeners();
        Node* back = child(root, 1);
        Node* front = child(root, 2);
        onNode("back", back);
        onNode("front", front, c.frontClaims, c.frontSwallows);
        began();
        ended();
        EXPECT_EQ(calls, c.expected);
    }
}

// Each row builds a small tree, and the listener of the node drawn on top must be called first.
// Touch order thus mirrors drawing order in reverse: what is painted last hears first.
TEST_F(TouchDispatch, TheNodeDrawnOnTopHearsFirst) {
    struct Case {
        const char* what;
        // Builds two nodes under the root and answers them as (drawn on top, drawn below).
        std::function<std::pair<Node*, Node*>(Node* root)> build;
    };
    auto make = [this](Node* parent, int z) { return child(parent, z); };
    const Case cases[] = {
        {"higher local z, though added first",
         [&](Node* r) {
             Node* top = make(r, 5);
             Node* below = make(r, 1);
             return std::make_pair(top, below);
         }},
        {"equal z: the later arrival",
         [&](Node* r) {
             Node* below = make(r, 0);
             Node* top = make(r, 0);
             return std::make_pair(top, below);
         }},
        {"local z changed after adding",
         [&](Node* r) {
             // Both nodes start at z 0, where the later one would win. Raising the first to 3
             // reverses that, so the order must follow the current z and not the one given when
             // adding.
             Node* top = make(r, 0);
             Node* below = make(r, 0);
             top->setLocalZOrder(3);
             return std::make_pair(top, below);
         }},
        {"a negative-z child lies under its parent",
         [&](Node* r) {
             // Children normally cover their parent; a negative z puts this one beneath, so the
             // parent hears first.
             Node* parent = make(r, 0);
             Node* under = make(parent, -1);
             return std::make_pair(parent, under);
         }},
        {"local z only orders siblings: a later sibling covers an earlier one's high-z child",
         [&](Node* r) {
             // The z of 100 counts only among the children of the first node. The first node has z
             // 0 and its sibling z 1, so the sibling covers that whole subtree.
             Node* first = make(r, 0);
             Node* highChild = make(first, 100);
             Node* top = make(r, 1);
             return std::make_pair(top, highChild);
         }},
        {"higher global z beats any local order",
         [&](Node* r) {
             // By local order this node would be at the bottom, at -5 inside a parent at -5,
             // against a sibling at 50. The global z of 10 is compared before any of that.
             Node* low = make(r, -5);
             Node* top = make(low, -5);
             top->setGlobalZOrder(10);
             Node* below = make(r, 50);
             return std::make_pair(top, below);
         }},
        {"a hidden node still hears first",
         [&](Node* r) {
             // Visibility plays no part in the dispatcher's order or in its choice of listeners; a
             // handler that should ignore hidden nodes has to check for itself.
             Node* below = make(r, 0);
             Node* top = make(r, 1);
             top->setVisible(false);
             return std::make_pair(top, below);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        dispatcher->removeAllEventListeners();
        // Leftover nodes would take part in the drawing order of the next row, so each tree is
        // built under an empty root.
        root->removeAllChildren();
        auto nodes = c.build(root);
        // The lower node is registered first, so plain order of adding would give the wrong result
        // and could not pass by chance.
        onNode("below", nodes.second);
        onNode("top", nodes.first);
        began();
        EXPECT_EQ(calls, (Calls{"top began", "below began"}));
        // Ends the gesture, so no claim on the finger is carried into the next row.
        ended();
    }
}

// Registration is mixed, yet the walk runs -10, -1, the nodes from top to bottom, then +1 and +5.
// The two listeners at +1 keep the order in which they were added.
TEST_F(TouchDispatch, FixedBelowZeroThenSceneGraphThenFixedAboveZero) {
    Node* lower = child(root, 1);
    Node* upper = child(root, 2);
    atPriority("+5", 5);
    atPriority("-1", -1);
    onNode("lower", lower);
    atPriority("+1 first", 1);
    atPriority("-10", -10);
    onNode("upper", upper);
    atPriority("+1 second", 1);
    began();
    EXPECT_EQ(calls, (Calls{"-10 began", "-1 began", "upper began", "lower began", "+1 first began",
                            "+1 second began", "+5 began"}));
}

TEST_F(TouchDispatch, ListenersOfNodesOutsideTheWalkedSceneAreSkipped) {
    Node* elsewhere = Node::create();
    // Entering by hand makes the node run, so its listener is not paused; being outside the walked
    // tree is the only reason left for its silence.
    elsewhere->onEnter(); // running, but not under the root
    onNode("elsewhere", elsewhere);
    onNode("on stage", child(root));
    began();
    EXPECT_EQ(calls, (Calls{"on stage began"}));

    calls.clear();
    // Without a scene root no node listener can be placed, not even the one on stage, but fixed
    // priorities do not need a tree and still work.
    dispatcher->setSceneRootProvider([] { return nullptr; });
    atPriority("fixed", 1);
    began();
    EXPECT_EQ(calls, (Calls{"fixed began"}));
    // Balances the onEnter called by hand above, since no parent will do it for this node.
    elsewhere->onExit();
}

// Four listeners hear began, but only the two that return true hear more. Refusing listeners sit
// both in front of and behind a claimer, so a refusal neither ends the walk nor affects the claims
// of others.
TEST_F(TouchDispatch, MovedEndedAndCancelledGoOnlyToClaimers) {
    onNode("refuses", child(root, 3), false);
    onNode("claims", child(root, 2));
    onNode("no touch", child(root, 1), false);
    atPriority("fixed claims", 1);

    began();
    moved();
    ended();
    moved(); // the touch has ended: nobody holds it now
    EXPECT_EQ(calls, (Calls{"refuses began", "claims began", "no touch began", "fixed claims began",
                            "claims moved", "fixed claims moved", "claims ended", "fixed claims ended"}));

    // The second gesture ends with cancelled, which takes the place of ended: claimers hear one or
    // the other, not both.
    calls.clear();
    began();
    cancelled();
    EXPECT_EQ(calls, (Calls{"refuses began", "claims began", "no touch began", "fixed claims began",
                            "claims cancelled", "fixed claims cancelled"}));
}

// The swallow flag is read again at each phase, not fixed at began. The back listener has claimed
// the touch too, but once the front one swallows it hears neither moved nor ended, and it is sent
// no cancelled either.
TEST_F(TouchDispatch, AClaimerThatStartsSwallowingKeepsTheRestOfTheTouch) {
    // The photo booth's listener claims without swallowing, then swallows once the photo is shown.
    auto* front = onNode("front", child(root, 2));
    onNode("back", child(root, 1));
    began();
    front->setSwallowTouches(true);
    moved();
    ended();
    EXPECT_EQ(calls, (Calls{"front began", "back began", "front moved", "front ended"}));
}

TEST_F(TouchDispatch, AListenerRemovedInItsOwnCallbackLivesOnUntilTheDispatchEndsAndHearsNothingMore) {
    // A handler of the listener owns a probe, so the probe's end tells when the listener itself is destroyed.
    struct Probe {
        bool* destroyed;
        ~Probe() { *destroyed = true; }
    };
    bool destroyed = false;
    bool aliveDuringOwnCallback = false;
    auto* self = listener("self");
    std::shared_ptr<Probe> probe(new Probe{&destroyed});
    // The lambda holds a copy of the shared pointer, so after the reset below this handler is the
    // probe's sole owner. The cancelled handler is suitable because this test sends no cancelled
    // touch and does not replace it later.
    self->onTouchCancelled = [probe](Touch*, Event*) {};
    probe.reset();
    // Removal takes effect at once for registration but is delayed for memory: the callback is
    // still executing inside the listener, and destroying it here would free the captures in use.
    // Returning true does not help a removed listener, which hears nothing of the later phases.
    self->onTouchBegan = [this, self, &destroyed, &aliveDuringOwnCallback](Touch*, Event*) {
        calls.push_back("self began");
        dispatcher->removeEventListener(self);
        aliveDuringOwnCallback = !destroyed && !self->isRegistered();
        return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(self, child(root, 2));
    onNode("behind", child(root, 1));
    // The pool still holds the creation reference, which would keep the listener alive after the
    // dispatch and hide whether the dispatcher let go.
    AutoreleasePool::getInstance()->clear(); // now only the dispatcher holds the listener

    began();
    EXPECT_TRUE(aliveDuringOwnCallback);
    EXPECT_TRUE(destroyed) << "the dispatcher lets go of a removed listener after the dispatch";
    moved();
    ended();
    EXPECT_EQ(calls, (Calls{"self began", "behind began", "behind moved", "behind ended"}));
}

// The victim has z 1 and so comes after the remover in the same walk.
TEST_F(TouchDispatch, AListenerRemovedByAnEarlierOneHearsNothingMore) {
    auto* victim = onNode("victim", child(root, 1));
    auto* remover = onNode("remover", child(root, 2));
    began();
    // Replaced only after began, so the victim has already claimed the touch. Its claim must not
    // bring it a moved in the walk that removes it, nor an ended later.
    remover->onTouchMoved = [this, victim](Touch*, Event*) {
        calls.push_back("remover moved");
        dispatcher->removeEventListener(victim);
    };
    moved();
    ended();
    EXPECT_EQ(calls, (Calls{"remover began", "victim began", "remover moved", "remover ended"}));
    EXPECT_FALSE(victim->isRegistered());
}

TEST_F(TouchDispatch, AListenerAddedDuringADispatchHearsFromTheNextTouchOn) {
    auto* adder = onNode("adder", child(root));
    // Built but not yet registered, so that the callback below can add it in the middle of a walk.
    auto* late = listener("late");
    adder->onTouchBegan = [this, late](Touch*, Event*) {
        calls.push_back("adder began");
        // The handler runs again in the second gesture, when the listener is already in; a
        // repeated registration would be refused with a message.
        if (!late->isRegistered())
            dispatcher->addEventListenerWithFixedPriority(late, -1); // would be first, were it in at once
        return true;
    };
    began();
    // It counts as registered right after the dispatch, but it missed began and holds no claim, so
    // the ended of this gesture passes it by.
    EXPECT_TRUE(late->isRegistered());
    ended();
    EXPECT_EQ(calls, (Calls{"adder began", "adder ended"}));

    calls.clear();
    began();
    ended();
    EXPECT_EQ(calls, (Calls{"late began", "adder began", "late ended", "adder ended"}));
}

// The first listener claims the touch and removes everything, itself included. The second is not
// reached in the same walk, and the later ended finds no listener at all.
TEST_F(TouchDispatch, RemovingEverythingMidDispatchStopsTheWalk) {
    auto* first = onNode("first", child(root, 2));
    onNode("second", child(root, 1));
    first->onTouchBegan = [this](Touch*, Event*) {
        calls.push_back("first began");
        dispatcher->removeAllEventListeners();
        return true;
    };
    began();
    ended();
    EXPECT_EQ(calls, (Calls{"first began"}));
}

TEST_F(TouchDispatch, ListenersOfAnOffStageNodeArePausedUntilItEnters) {
    // The walked tree has not entered the stage yet.
    Node* stage = Node::create();
    // This provider replaces the fixture's root, so the tree being walked is one that the test can
    // make enter and leave by itself.
    dispatcher->setSceneRootProvider([stage] { return stage; });
    Node* node = child(stage);
    auto* l = onNode("node", node);
    // Registration succeeds for a node that is not running, but the listener starts out paused.
    EXPECT_TRUE(l->isPaused());
    began();
    ended();
    EXPECT_TRUE(calls.empty());

    // Entering spreads from the stage to its child, and the child's listener resumes with it.
    stage->onEnter();
    EXPECT_FALSE(l->isPaused());
    began();
    ended();
    EXPECT_EQ(calls, (Calls{"node began", "node ended"}));

    calls.clear();
    began();
    // Leaving pauses the listener although it holds the touch, so moved and ended do not reach it
    // and no cancelled is sent in their place.
    stage->onExit(); // leaves in the middle of a touch
    moved();
    ended();
    EXPECT_EQ(calls, (Calls{"node began"}));
}

// Pausing goes through the node and disabling through the listener, but both have the same effect
// on a touch already claimed.
TEST_F(TouchDispatch, APausedOrDisabledClaimerHearsNothingAndTheNextGestureStartsClean) {
    Node* node = child(root, 2);
    auto* paused = onNode("paused", node);
    auto* disabled = onNode("disabled", child(root, 1));
    began();
    dispatcher->pauseEventListenersForTarget(node);
    disabled->setEnabled(false);
    moved();
    ended();
    dispatcher->resumeEventListenersForTarget(node);
    disabled->setEnabled(true);
    // The ended was not delivered to either listener, yet it cleared their claims. Otherwise both
    // would hear this moved without a began of their own.
    moved(); // the old touch ended while they were away: they no longer hold it
    EXPECT_EQ(calls, (Calls{"paused began", "disabled began"}));
    EXPECT_FALSE(paused->isPaused());
}

// The flag that includes children is off by default, for pausing as well as for removing. Each
// step is checked on the parent and on the kid to show how far it reached.
TEST_F(TouchDispatch, TargetOperationsReachTheSubtreeOnlyWhenRecursive) {
    Node* parent = child(root, 1);
    Node* kid = child(parent);
    auto* parentListener = onNode("parent", parent);
    auto* kidListener = onNode("kid", kid);

    dispatcher->pauseEventListenersForTarget(parent);
    EXPECT_TRUE(parentListener->isPaused());
    EXPECT_FALSE(kidListener->isPaused());
    dispatcher->pauseEventListenersForTarget(parent, true);
    EXPECT_TRUE(kidListener->isPaused());
    dispatcher->resumeEventListenersForTarget(parent, true);
    EXPECT_FALSE(parentListener->isPaused());
    EXPECT_FALSE(kidListener->isPaused());

    dispatcher->removeEventListenersForTarget(parent);
    EXPECT_FALSE(parentListener->isRegistered());
    EXPECT_TRUE(kidListener->isRegistered());
    // Gives the parent a listener again, so the recursive removal has work on both levels and the
    // final began can show that neither is left.
    onNode("parent again", parent);
    dispatcher->removeEventListenersForTarget(parent, true);
    EXPECT_FALSE(kidListener->isRegistered());
    began();
    EXPECT_TRUE(calls.empty());
}

// A node can lose its listeners in two ways: by cleanup when it is removed from its parent, or by
// its destruction if cleanup was skipped.
TEST_F(TouchDispatch, ANodeThatGoesTakesItsListenersAlong) {
    Node* cleaned = child(root, 1);
    auto* cleanedListener = onNode("cleaned", cleaned);
    cleaned->removeFromParent(); // with cleanup
    EXPECT_FALSE(cleanedListener->isRegistered());

    Node* dropped = child(root, 2);
    auto* droppedListener = onNode("dropped", dropped);
    // Keeps the listener readable after both the dispatcher and the pool have let go; the matching
    // release follows the last check.
    droppedListener->retain();
    dropped->retain();
    // Without cleanup the node may return to the stage, so its listener is only paused and stays
    // registered.
    dropped->removeFromParentAndCleanup(false);
    EXPECT_TRUE(droppedListener->isPaused());
    dropped->release();
    AutoreleasePool::getInstance()->clear(); // the node is destroyed without a cleanup
    EXPECT_FALSE(droppedListener->isRegistered());
    droppedListener->release();

    began();
    EXPECT_TRUE(calls.empty());
}

// One recording callback serves two listeners, so the difference comes from how they were
// registered. The node listener is called first and sees its node; the one at priority 1 has no
// node and sees null.
TEST_F(TouchDispatch, CurrentTargetIsTheBoundNodeOrNull) {
    Node* node = child(root);
    std::vector<Node*> targets;
    auto record = [&targets](Touch*, Event* event) {
        targets.push_back(event->getCurrentTarget());
        return false;
    };
    auto* bound = EventListenerTouchOneByOne::create();
    bound->onTouchBegan = record;
    dispatcher->addEventListenerWithSceneGraphPriority(bound, node);
    auto* fixed = EventListenerTouchOneByOne::create();
    fixed->onTouchBegan = record;
    dispatcher->addEventListenerWithFixedPriority(fixed, 1);
    began();
    EXPECT_EQ(targets, (std::vector<Node*>{node, nullptr}));
}

// The first listener neither claims nor swallows, so stopping the event is the only thing that can
// keep it from the second.
TEST_F(TouchDispatch, StopPropagationEndsTheWalk) {
    auto* first = onNode("first", child(root, 2));
    onNode("second", child(root, 1));
    first->onTouchBegan = [this](Touch*, Event* event) {
        calls.push_back("first began");
        event->stopPropagation();
        return false;
    };
    began();
    EXPECT_EQ(calls, (Calls{"first began"}));
}

// While disabled, the dispatcher still takes note of the ended phase and drops the claim. If it
// did not, the moved after enabling would appear as a second entry.
TEST_F(TouchDispatch, TheDisabledDispatcherPassesNoTouchAndForgetsTheEndedOne) {
    onNode("node", child(root));
    began();
    dispatcher->setEnabled(false);
    EXPECT_FALSE(dispatcher->isEnabled());
    moved();
    ended();
    dispatcher->setEnabled(true);
    moved(); // a touch that ended during the transition is no longer held
    EXPECT_EQ(calls, (Calls{"node began"}));

    calls.clear();
    dispatcher->setEnabled(false);
    began();
    EXPECT_TRUE(calls.empty());
}

// The copy takes over the handlers and the swallow flag but not the registration, so it needs its
// own call to be added, here even with another kind of priority.
TEST_F(TouchDispatch, ClonesAreIndependentUnregisteredCopies) {
    auto* original = onNode("original", child(root, 1), true, true);
    EventListenerTouchOneByOne* copy = original->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isRegistered());
    EXPECT_TRUE(copy->isSwallowTouches());
    dispatcher->addEventListenerWithFixedPriority(copy, -1);
    dispatcher->removeEventListener(original);
    began();
    // The name was captured when the handler was made, and the copied handler keeps it; with the
    // original removed, this entry can only come from the copy.
    EXPECT_EQ(calls, (Calls{"original began"})); // the copy's callback, now the only listener
    EXPECT_TRUE(copy->isRegistered());
}

// An all-at-once listener gets a list of touches and returns nothing, so it cannot claim. It hears
// each phase with whatever the swallowing listener in front has left over.
TEST_F(TouchDispatch, AllAtOnceListenersHearEveryPhaseWithTheTouchesNoSwallowerKept) {
    Touch* second = new Touch();
    std::vector<std::vector<int>> heard;
    auto* all = EventListenerTouchAllAtOnce::create();
    auto record = [&heard](const std::vector<Touch*>& touches, Event*) {
        std::vector<int> ids;
        for (Touch* t : touches)
            ids.push_back(t->getID());
        heard.push_back(ids);
    };
    all->onTouchesBegan = record;
    all->onTouchesMoved = record;
    all->onTouchesEnded = record;
    all->onTouchesCancelled = record;
    dispatcher->addEventListenerWithFixedPriority(all, 1);
    // Claims and swallows the finger at x < 50 only.
    auto* front = EventListenerTouchOneByOne::create();
    front->setSwallowTouches(true);
    front->onTouchBegan = [](Touch* touch, Event*) { return touch->getLocation().x < 50; };
    dispatcher->addEventListenerWithFixedPriority(front, -1);

    auto sendBoth = [&](EventTouch::EventCode code) {
        // The finger at x 10 is claimed and swallowed, the second touch at x 90 is refused. Only
        // id 1 is left for the other listener, giving {1} in each of three phases.
        finger->setTouchInfo(0, 10, 10);
        second->setTouchInfo(1, 90, 10);
        EventTouch event;
        event.setEventCode(code);
        event.setTouches({finger, second});
        dispatcher->dispatchEvent(&event);
    };
    for (EventTouch::EventCode code :
         {EventTouch::EventCode::BEGAN, EventTouch::EventCode::MOVED, EventTouch::EventCode::ENDED})
        sendBoth(code);
    EXPECT_EQ(heard, (std::vector<std::vector<int>>{{1}, {1}, {1}}));

    heard.clear();
    // With the swallower gone, the same two touches arrive together in one call, in the order the
    // event lists them.
    dispatcher->removeEventListener(front);
    sendBoth(EventTouch::EventCode::BEGAN);
    sendBoth(EventTouch::EventCode::CANCELLED);
    EXPECT_EQ(heard, (std::vector<std::vector<int>>{{0, 1}, {0, 1}})) << "nothing swallowed: both";
    dispatcher->removeEventListener(all);
    second->release();
}
