// What each action does to its node, halfway and at the end.
#include "engine/actions/ActionManager.h"
#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Move.h"
#include "engine/actions/Place.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TargetedAction.h"
#include "engine/actions/Tint.h"
#include "engine/actions/Visibility.h"
#include "engine/scene/Node.h"
#include "kit/ActionStage.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

class ActionProperty : public kit::ActionStage {};

// One row of the table: the functions are called in the order they are listed, with 30 frames
// before each of the two checks. The action is built by a function so that it is created only when
// its row runs.
struct PropertyCase {
    const char* name;
    std::function<void(Node*)> setup;
    std::function<Action*()> action; // lasting 1 s
    std::function<void(Node*)> halfway;
    std::function<void(Node*)> atEnd;
};

} // namespace

// Values on the way get a tolerance, while values at the end are exact. Halfway is the mean of
// start and end, except for jumps and blinks. A rotation to an angle takes the shorter direction:
// from 350 to 10 it passes 360 instead of turning back through 180, and still ends at 10, not 370.
TEST_F(ActionProperty, EachActionHalfwayAndAtTheEnd) {
    // FadeIn and FadeOut are at 127.5 halfway, which a whole number can't hold, so 128 is accepted
    // give or take 1. FadeTo goes from 255 to 55 and passes exactly 155.
    const PropertyCase cases[] = {
        {"MoveTo", [](Node* n) { n->setPosition(10, 10); }, [] { return MoveTo::create(1, Vec2(110, 60)); },
         [](Node* n) {
             // From (10, 10) to (110, 60), half of the way adds (50, 25).
             EXPECT_NEAR(n->getPositionX(), 60, 1e-3);
             EXPECT_NEAR(n->getPositionY(), 35, 1e-3);
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(110, 60)); }},
        {"ScaleTo uniform", [](Node*) {}, [] { return ScaleTo::create(1, 2); },
         [](Node* n) {
             EXPECT_NEAR(n->getScaleX(), 1.5f, 1e-5);
             EXPECT_NEAR(n->getScaleY(), 1.5f, 1e-5);
         },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 2);
             EXPECT_EQ(n->getScaleY(), 2);
         }},
        {"ScaleTo per axis", [](Node* n) { n->setScale(0.1f); },
         [] { return ScaleTo::create(1, 0.65f, 1.35f); },
         [](Node* n) {
             // The axes advance separately: x goes 0.1 + 0.55 / 2 = 0.375 and y goes 0.1 + 1.25 /
             // 2 = 0.725.
             EXPECT_NEAR(n->getScaleX(), 0.375f, 1e-5);
             EXPECT_NEAR(n->getScaleY(), 0.725f, 1e-5);
         },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 0.65f);
             EXPECT_EQ(n->getScaleY(), 1.35f);
         }},
        {"ScaleBy", [](Node* n) { n->setScale(0.5f, 2); }, [] { return ScaleBy::create(1, 3); },
         [](Node* n) {
             // The factor applies to each axis's own start value: x goes from 0.5 to 1.5 and y
             // from 2 to 6, so the middle is 1 and 4.
             EXPECT_NEAR(n->getScaleX(), 1, 1e-5);
             EXPECT_NEAR(n->getScaleY(), 4, 1e-5);
         },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 1.5f);
             EXPECT_EQ(n->getScaleY(), 6);
         }},
        {"RotateTo", [](Node* n) { n->setRotation(15); }, [] { return RotateTo::create(1, -15); },
         [](Node* n) { EXPECT_NEAR(n->getRotation(), 0, 1e-4); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), -15); }},
        {"RotateTo the short way round", [](Node* n) { n->setRotation(350); },
         [] { return RotateTo::create(1, 10); }, [](Node* n) { EXPECT_NEAR(n->getRotation(), 360, 1e-3); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 10); }},
        {"RotateBy", [](Node* n) { n->setRotation(30); }, [] { return RotateBy::create(1, 90); },
         [](Node* n) { EXPECT_NEAR(n->getRotation(), 75, 1e-4); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 120); }},
        {"FadeTo", [](Node*) {}, [] { return FadeTo::create(1, 55); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 155); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 55); }},
        {"FadeIn", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(1); },
         [](Node* n) { EXPECT_NEAR(n->getOpacity(), 128, 1); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeOut", [](Node*) {}, [] { return FadeOut::create(1); },
         [](Node* n) { EXPECT_NEAR(n->getOpacity(), 128, 1); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"TintTo", [](Node* n) { n->setColor(Color3B(0, 100, 255)); },
         [] { return TintTo::create(1, 200, 100, 55); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(100, 100, 155)); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(200, 100, 55)); }},
        {"JumpBy", [](Node* n) { n->setPosition(10, 0); },
         [] { return JumpBy::create(1, Vec2(100, 20), 50, 1); },
         // At the top of the single hop: full height plus half the rise.
         [](Node* n) {
             EXPECT_NEAR(n->getPositionX(), 60, 1e-3);
             // The full height of 50 plus half of the rise of 20 gives 60.
             EXPECT_NEAR(n->getPositionY(), 60, 1e-3);
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(110, 20)); }},
        {"JumpTo two hops", [](Node*) {}, [] { return JumpTo::create(1, Vec2(100, 0), 30, 2); },
         // Halfway is the ground between the two hops.
         [](Node* n) {
             EXPECT_NEAR(n->getPositionX(), 50, 1e-3);
             // A hop is steepest at the ground, where a tiny rounding error in time already shows
             // in the height, hence the wider tolerance.
             EXPECT_NEAR(n->getPositionY(), 0, 0.2);
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100, 0)); }},
        {"Blink ends as it began", [](Node*) {}, [] { return Blink::create(1, 2); },
         // Halfway the second blink begins, hidden.
         [](Node* n) { EXPECT_FALSE(n->isVisible()); }, [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
    };
    for (const PropertyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new node for each row, so that no scale, colour or visibility carries over from the
        // row before.
        Node* n = makeNode();
        c.setup(n);
        n->runAction(c.action());
        frames(30);
        c.halfway(n);
        frames(30);
        c.atEnd(n);
        // An action that reaches its end also has to leave the node's list within the same 60
        // frames.
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionProperty, BlinkAlternatesWithinEachBlink) {
    // Each of the two blinks takes 0.5 s, hidden for the first 0.25 s and shown for the second.
    node->runAction(Blink::create(1, 2));
    frames(6); // 0.1 s: first half of the first blink
    EXPECT_FALSE(node->isVisible());
    frames(12); // 0.3 s: second half
    EXPECT_TRUE(node->isVisible());
    frames(18); // 0.6 s: first half of the second blink
    EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionProperty, InstantActionsTable) {
    struct Case {
        const char* name;
        std::function<void(Node*)> setup;
        std::function<Action*()> action;
        std::function<void(Node*)> check;
    };
    // Each setup leaves the node in a state that the action has to change, relying on new nodes
    // being visible, so an action that did nothing would fail its check.
    const Case cases[] = {
        {"Show", [](Node* n) { n->setVisible(false); }, [] { return Show::create(); },
         [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"Hide", [](Node*) {}, [] { return Hide::create(); }, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"ToggleVisibility", [](Node*) {}, [] { return ToggleVisibility::create(); },
         [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"Place", [](Node*) {}, [] { return Place::create(Vec2(12, 34)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(12, 34)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = makeNode();
        c.setup(n);
        n->runAction(c.action());
        // An instant action takes effect in the next update rather than in runAction(), so one
        // frame is needed, and it must also be enough to finish.
        frames(1);
        c.check(n);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionProperty, MovesAtTheSameTimeAddUp) {
    node->runAction(MoveBy::create(1, Vec2(100, 0)));
    // Both moves write the same position. Each may add only its own share of a step; if one set
    // the position from its own start, it would wipe out what the other had done.
    node->runAction(MoveBy::create(0.5f, Vec2(0, 50)));
    frames(60);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    // This move ends after 30 frames, and its 50 units must survive the 30 frames in which the
    // other goes on alone.
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
}

TEST_F(ActionProperty, MoveFollowsAPositionSetMeanwhile) {
    node->runAction(MoveBy::create(1, Vec2(100, 0)));
    frames(30);
    // Changes y while the move is under way and keeps x as it is. A move that worked from the
    // position it started at would pull y back to 0 in the next frame.
    node->setPosition(node->getPositionX(), 40);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 40, 1e-3);
}

TEST_F(ActionProperty, TargetedActionRunsOnTheOtherNode) {
    // `shade` never runs an action itself; the fade reaches it only through the spawn that runs on
    // `node`.
    Node* shade = makeNode();
    node->runAction(Spawn::create(MoveBy::create(1, Vec2(100, 0)),
                                  TargetedAction::create(shade, FadeTo::create(1, 120)), nullptr));
    frames(60);
    EXPECT_EQ(node->getPositionX(), 100);
    // The fade must not touch the node that runs it, and the move must not touch `shade`, so each
    // node is checked for the other's change.
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(shade->getOpacity(), 120);
    EXPECT_EQ(shade->getPosition(), Vec2(0, 0));
}

TEST_F(ActionProperty, CallFuncNReceivesItsNode) {
    // Starts as null, so the test also fails if the callback is never called.
    Node* received = nullptr;
    node->runAction(CallFuncN::create([&](Node* n) { received = n; }));
    frames(1);
    EXPECT_EQ(received, node);
}
