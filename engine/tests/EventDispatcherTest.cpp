/*
 * Checks how the dispatcher orders, filters and owns its listeners for key and custom events,
 * largely by comparing a journal of strings with the exact calls expected. Fixture helpers build
 * listeners whose callbacks append to the inherited calls list; a test registers them, dispatches
 * an event and reads the journal. Handlers run before a dispatch returns, so the journal can be
 * checked at once, and events and their payloads can live on the stack. Entries pile up across
 * dispatches, so a test that checks several rounds clears the list in between.
 */
#include "engine/events/EventDispatcher.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "kit/EventStage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Calls = std::vector<std::string>;
using KeyCode = EventKeyboard::KeyCode;

class Dispatch : public kit::EventStage {
protected:
    // Attaches the node to the running root before returning it, so a listener bound to it is
    // active at once. Siblings are ordered by z, the higher one hearing first.
    Node* child(int z = 0) {
        Node* node = Node::create();
        root->addChild(node, z);
        return node;
    }

    // Sets both handlers, so the listener answers press and release alike. The lambdas copy name
    // because they run after this call has returned. With the name "+1" and KEY_BACK, whose value
    // is 6, a press is recorded as "+1 pressed 6".
    EventListenerKeyboard* keys(const std::string& name) {
        auto* l = EventListenerKeyboard::create();
        l->onKeyPressed = [this, name](KeyCode code, Event*) {
            calls.push_back(name + " pressed " + std::to_string(static_cast<int>(code)));
        };
        l->onKeyReleased = [this, name](KeyCode code, Event*) {
            calls.push_back(name + " released " + std::to_string(static_cast<int>(code)));
        };
        return l;
    }

    void key(KeyCode code, bool pressed) {
        EventKeyboard event(code, pressed);
        dispatcher->dispatchEvent(&event);
    }

    // Records the listener's name and the int the event carries.
    std::function<void(EventCustom*)> recordCustom(const std::string& name) {
        return [this, name](EventCustom* event) {
            // User data is an untyped pointer, so a sender must pass the address of an int or
            // null; the cast cannot detect another type. Null is recorded as a dash, which keeps
            // it distinct from a zero value.
            int* value = static_cast<int*>(event->getUserData());
            calls.push_back(name + " " + event->getEventName() + " " +
                            (value ? std::to_string(*value) : "-"));
        };
    }
};

} // namespace

// The listeners are registered in a different order from the one expected, so only sorting can
// give the result: fixed -3, then the nodes from z 2 down to z 1, then fixed +1. A press is not
// claimed by its first listener, so all four hear both phases.
TEST_F(Dispatch, KeysReachEveryKeyboardListenerInTouchOrder) {
    Node* lower = child(1);
    Node* upper = child(2);
    dispatcher->addEventListenerWithFixedPriority(keys("+1"), 1);
    dispatcher->addEventListenerWithSceneGraphPriority(keys("lower"), lower);
    dispatcher->addEventListenerWithFixedPriority(keys("-3"), -3);
    dispatcher->addEventListenerWithSceneGraphPriority(keys("upper"), upper);
    key(KeyCode::KEY_BACK, true);
    key(KeyCode::KEY_BACK, false);
    EXPECT_EQ(calls, (Calls{"-3 pressed 6", "upper pressed 6", "lower pressed 6", "+1 pressed 6",
                            "-3 released 6", "upper released 6", "lower released 6", "+1 released 6"}));
}

// The press passes over the release-only listener at -1 and reaches the one behind it, so a
// missing handler does not block the walk. The release is heard at -1 first and stopped there,
// which is why no "behind released 6" appears.
TEST_F(Dispatch, AKeyListenerWithOneHandlerIgnoresTheOtherPhaseAndStopCutsTheWalk) {
    auto* releaseOnly = EventListenerKeyboard::create();
    releaseOnly->onKeyReleased = [this](KeyCode code, Event* event) {
        calls.push_back("release only " + std::to_string(static_cast<int>(code)));
        event->stopPropagation();
    };
    dispatcher->addEventListenerWithFixedPriority(releaseOnly, -1);
    dispatcher->addEventListenerWithFixedPriority(keys("behind"), 1);
    key(KeyCode::KEY_BACK, true);
    key(KeyCode::KEY_BACK, false);
    EXPECT_EQ(calls, (Calls{"behind pressed 6", "release only 6"}));
}

// Disabling filters by kind of event: input is dropped, while custom events, which game logic may
// depend on, still arrive. The same three events are sent in both states, so the switch is the
// only difference between the two results.
TEST_F(Dispatch, TheDisabledDispatcherPassesNoKeyOrTouchButPassesCustomEvents) {
    dispatcher->addEventListenerWithFixedPriority(keys("keys"), 1);
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](Touch*, Event*) {
        calls.push_back("touch began");
        return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, child());
    dispatcher->addCustomEventListener("logic_done", recordCustom("custom"));

    // Created with new, so this test owns one reference and gives it back at the end. The
    // expectations before that do not abort the test, so a failing one still reaches the release.
    Touch* finger = new Touch();
    finger->setTouchInfo(0, 5, 5);
    auto everything = [&] {
        key(KeyCode::KEY_BACK, false);
        // No event code is set here; the expected "touch began" shows that a fresh EventTouch is
        // delivered as the began phase.
        EventTouch touch;
        touch.setTouches({finger});
        dispatcher->dispatchEvent(&touch);
        int value = 7;
        dispatcher->dispatchCustomEvent("logic_done", &value);
    };
    dispatcher->setEnabled(false);
    everything();
    EXPECT_EQ(calls, (Calls{"custom logic_done 7"}));

    calls.clear();
    dispatcher->setEnabled(true);
    everything();
    EXPECT_EQ(calls, (Calls{"keys released 6", "touch began", "custom logic_done 7"}));
    finger->release();
}

TEST_F(Dispatch, CustomEventsReachEveryListenerOfTheNameInOrderOfAdding) {
    Node* node = child(5);
    // Priorities and nodes would put these in another order; for custom events only the order of adding
    // counts.
    dispatcher->addEventListenerWithFixedPriority(
        EventListenerCustom::create("logic_move", recordCustom("fixed +3")), 3);
    dispatcher->addCustomEventListener("logic_move", recordCustom("plain"));
    dispatcher->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("logic_move", recordCustom("node")), node);
    dispatcher->addEventListenerWithFixedPriority(
        EventListenerCustom::create("logic_move", recordCustom("fixed -3")), -3);
    dispatcher->addCustomEventListener("logic_done", recordCustom("other name"));

    // The dispatcher hands on the address, and the callbacks read the int during the dispatch, so
    // a local variable lives long enough.
    int progress = 42;
    dispatcher->dispatchCustomEvent("logic_move", &progress);
    EXPECT_EQ(calls, (Calls{"fixed +3 logic_move 42", "plain logic_move 42", "node logic_move 42",
                            "fixed -3 logic_move 42"}));

    calls.clear();
    EventCustom event("logic_move");
    dispatcher->dispatchEvent(&event); // no user data
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls.front(), "fixed +3 logic_move -");

    calls.clear();
    // Removal goes by event name and covers all four listeners, whether they were added plainly,
    // with a fixed priority or on a node. The logic_done listener stays, so only its entry is
    // left.
    dispatcher->removeCustomEventListeners("logic_move");
    dispatcher->dispatchCustomEvent("logic_move", &progress);
    dispatcher->dispatchCustomEvent("logic_done", &progress);
    EXPECT_EQ(calls, (Calls{"other name logic_done 42"}));
}

// A listener bound to a node follows that node's stage state even for custom events, although its
// position in the tree does not affect their order.
TEST_F(Dispatch, ACustomListenerOfAnOffStageNodeGetsNothingUntilTheNodeEnters) {
    Node* offStage = Node::create();
    auto* listener = EventListenerCustom::create("AfterEffectDone", recordCustom("off stage"));
    dispatcher->addEventListenerWithSceneGraphPriority(listener, offStage);
    int kind = 1;
    dispatcher->dispatchCustomEvent("AfterEffectDone", &kind);
    EXPECT_TRUE(calls.empty());
    // The root is already running, so adding the node makes it enter, and that wakes the listener
    // without a second registration.
    root->addChild(offStage);
    dispatcher->dispatchCustomEvent("AfterEffectDone", &kind);
    EXPECT_EQ(calls, (Calls{"off stage AfterEffectDone 1"}));
}

// Additions and removals made inside a callback differ in timing. The removed listener falls
// silent within the running walk, so "doomed" never appears, while the 40 added ones are first
// heard in the second dispatch.
TEST_F(Dispatch, CustomListenersAddedOrRemovedDuringADispatchWaitForTheNextOne) {
    EventListenerCustom* doomed = nullptr;
    const int added = 40; // enough to outgrow any spare room in the walked list
    // The pointer is captured by reference because it is assigned only after this callback has
    // been registered.
    dispatcher->addCustomEventListener("logic_begin", [this, &doomed](EventCustom* event) {
        calls.push_back("first");
        // Null means the changes have been made already. Without this exit the second dispatch
        // would remove a null listener and add another 40.
        if (!doomed)
            return;
        dispatcher->removeEventListener(doomed);
        doomed = nullptr;
        for (int i = 0; i < added; ++i)
            dispatcher->addCustomEventListener("logic_begin", recordCustom("added"));
        // Runs while the outer walk is still under way, so the dispatcher must keep the state of
        // both walks apart. Passing on the outer user data makes the nested entry read 3 as well.
        dispatcher->dispatchCustomEvent("logic_click", event->getUserData()); // a nested dispatch
    });
    doomed = dispatcher->addCustomEventListener("logic_begin", recordCustom("doomed"));
    dispatcher->addCustomEventListener("logic_click", recordCustom("nested"));
    int value = 3;
    dispatcher->dispatchCustomEvent("logic_begin", &value);
    EXPECT_EQ(calls, (Calls{"first", "nested logic_click 3"}));

    calls.clear();
    dispatcher->dispatchCustomEvent("logic_begin", &value);
    // One entry from the first callback and 40 from the added listeners: 41 in all.
    Calls expected{"first"};
    expected.insert(expected.end(), added, "added logic_begin 3");
    EXPECT_EQ(calls, expected);
}

// Each row builds a listener, tries to register it and names a fragment of the message expected in
// the log. A refusal must leave the listener unregistered, not just log something.
TEST_F(Dispatch, IncompleteOrMisplacedListenersAreRefusedWithAMessage) {
    Node* node = child();
    struct Case {
        const char* what;
        std::function<EventListener*()> make;
        std::function<void(EventListener*)> add;
        const char* message;
    };
    auto touchWithoutBegan = [] {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchEnded = [](Touch*, Event*) {};
        return static_cast<EventListener*>(l);
    };
    auto touchComplete = [] {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [](Touch*, Event*) { return true; };
        return static_cast<EventListener*>(l);
    };
    // The returned lambda copies the priority, since it runs from the table after this outer call
    // has ended.
    auto atPriority = [this](int priority) {
        return [this, priority](EventListener* l) {
            dispatcher->addEventListenerWithFixedPriority(l, priority);
        };
    };
    auto onNode = [this](Node* target) {
        return [this, target](EventListener* l) {
            dispatcher->addEventListenerWithSceneGraphPriority(l, target);
        };
    };
    const Case cases[] = {
        {"touch listener without onTouchBegan", touchWithoutBegan, onNode(node), "needs onTouchBegan"},
        {"keyboard listener without handlers", [] { return EventListenerKeyboard::create(); }, atPriority(1),
         "needs onKeyPressed or onKeyReleased"},
        {"custom listener without a callback",
         [] { return EventListenerCustom::create("logic_done", nullptr); }, atPriority(1),
         "needs an event name and a callback"},
        {"custom listener without a name",
         [] { return EventListenerCustom::create("", [](EventCustom*) {}); }, atPriority(1),
         "needs an event name and a callback"},
        {"fixed priority 0", touchComplete, atPriority(0), "fixed priority 0"},
        {"scene-graph priority without a node", touchComplete, onNode(nullptr), "needs a node"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each row keeps a message logged by an earlier row from satisfying this
        // one.
        LogCapture capture;
        EventListener* listener = c.make();
        // Even an incomplete listener is created; the check happens on registration. Stopping here
        // also prevents the calls below from using a null pointer.
        ASSERT_NE(listener, nullptr);
        c.add(listener);
        EXPECT_FALSE(listener->isRegistered());
        EXPECT_TRUE(capture.contains(c.message));
    }

    LogCapture capture;
    dispatcher->addEventListenerWithFixedPriority(nullptr, 1);
    EXPECT_TRUE(capture.contains("no listener"));
    // This shortcut creates the listener itself, so it reports a refusal by returning null.
    EXPECT_EQ(dispatcher->addCustomEventListener("logic_done", nullptr), nullptr);
}

// Follows one listener through registration, two refused repeats, removal and a new registration
// on a node.
TEST_F(Dispatch, AListenerIsRegisteredOnceAtATimeAndCanComeBackAfterRemoval) {
    auto* l = keys("once");
    dispatcher->addEventListenerWithFixedPriority(l, 1);
    {
        LogCapture capture;
        dispatcher->addEventListenerWithFixedPriority(l, 2);
        dispatcher->addEventListenerWithSceneGraphPriority(l, child());
        EXPECT_EQ(capture.count("already registered"), 2u);
    }
    // The refused calls must leave the first registration untouched: the priority stays 1, not 2,
    // and the key below is heard once, not three times.
    EXPECT_EQ(l->getFixedPriority(), 1);
    key(KeyCode::KEY_BACK, false);
    EXPECT_EQ(calls, (Calls{"once released 6"}));

    calls.clear();
    dispatcher->removeEventListener(l);
    dispatcher->removeEventListener(l); // a second removal is harmless
    key(KeyCode::KEY_BACK, false);
    EXPECT_TRUE(calls.empty());

    // The listener is still usable after its removal because the autorelease pool keeps its
    // creation reference. Its former fixed priority does not prevent binding it to a node.
    Node* node = child();
    dispatcher->addEventListenerWithSceneGraphPriority(l, node);
    EXPECT_EQ(l->getAssociatedNode(), node);
    key(KeyCode::KEY_BACK, false);
    EXPECT_EQ(calls, (Calls{"once released 6"}));
}

// Compares with the count taken before registration, so the test does not depend on how many
// references creation leaves behind.
TEST_F(Dispatch, TheDispatcherRetainsListenersWhileTheyAreRegistered) {
    auto* l = keys("held");
    const unsigned before = l->getReferenceCount();
    dispatcher->addEventListenerWithFixedPriority(l, 1);
    EXPECT_EQ(l->getReferenceCount(), before + 1);
    // No dispatch is running, so the reference is dropped at once and not held until a walk ends.
    dispatcher->removeAllEventListeners();
    EXPECT_EQ(l->getReferenceCount(), before);
}
