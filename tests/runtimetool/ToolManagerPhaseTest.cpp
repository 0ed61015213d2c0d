// The tool manager's phases as scripted touches: which effects, logic calls and callbacks run, in which
// order.
#include "kit/ToolTestKit.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Plays scripted touches against the tool manager and compares the journal, a list of short
// entries such as A.before, with the expected order. Each case in the table gets a new stage with
// tools A and B, plays a prelude, clears the journal and then plays the script whose entries must
// match exactly. The plain tests after the table cover registration, z order, putting a tool down,
// the points fed to the logic and whether a touch is claimed.
const engine::Vec2 kToolA(100, 300);
const engine::Vec2 kToolB(300, 300);
const engine::Vec2 kEmpty(500, 700);

// One scripted action. A Wait uses seconds and ignores the point; the touch kinds use the point
// and leave seconds at 0.
struct Step {
    enum Kind { Down, Move, Up, Cancel, Wait } kind;
    engine::Vec2 at;
    float seconds;
};
Step down(engine::Vec2 at) {
    return {Step::Down, at, 0};
}
Step move(engine::Vec2 at) {
    return {Step::Move, at, 0};
}
Step up(engine::Vec2 at) {
    return {Step::Up, at, 0};
}
Step cancel(engine::Vec2 at) {
    return {Step::Cancel, at, 0};
}
Step wait(float seconds) {
    return {Step::Wait, {}, seconds};
}
// Long enough for a resting finger to start the use. The tap case waits 0.2 s and still gets a
// click, so the limit lies between the two.
const float kHold = 0.35f;

// Touch steps go straight to the harness without a frame in between. Time passes in Wait steps
// alone, so a script without one cannot start a use by holding.
void play(ToolStage& stage, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::Down:
            stage.harness().touchBegan(step.at);
            break;
        case Step::Move:
            stage.harness().touchMoved(step.at);
            break;
        case Step::Up:
            stage.harness().touchEnded(step.at);
            break;
        case Step::Cancel:
            stage.harness().touchCancelled(step.at);
            break;
        case Step::Wait:
            stage.step(step.seconds);
            break;
        }
    }
}

struct PhaseCase {
    const char* name;
    // A's using effect picks the tool up (and puts it back).
    bool pickUpTool;
    // Names of the tools the stage refuses to let into use, in force from the prelude on.
    std::vector<std::string> refused;
    // Brings the stage into its starting state. Its journal entries are thrown away.
    std::vector<Step> prelude;
    // Changes tool A between prelude and script; may be null.
    std::function<void(Tool* a)> afterPrelude;
    std::vector<Step> script;
    // The whole journal of the script, in order. An extra entry fails the case as much as one left
    // out.
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the bytes of the struct.
void PrintTo(const PhaseCase& phaseCase, std::ostream* out) {
    *out << phaseCase.name;
}

// With JournalPickUp as its using effect, A stays the active tool after this touch has ended.
const std::vector<Step> kPickUpA = {down(kToolA), wait(kHold), up(kToolA)};

const PhaseCase kCases[] = {
    {"HoldStartsUseWithoutMoving",
     false,
     {},
     {},
     nullptr,
     {down(kToolA), wait(kHold), up(kToolA)},
     {"A.before", "A.down", "A.using", "A.begin", "A.up", "A.after", "A.end"}},
    {"DragJustAboveTenStartsUseOnThatMove",
     false,
     {},
     {},
     nullptr,
     {down(kToolA), move(kToolA + engine::Vec2(10.01f, 0)), move(kToolA + engine::Vec2(20, 0)),
      up(kToolA + engine::Vec2(20, 0))},
     {"A.before", "A.down", "A.begin", "A.using", "A.move", "A.moved", "A.up", "A.after", "A.end"}},
    {"DragOfExactlyTenIsStillATap",
     false,
     {},
     {},
     nullptr,
     {down(kToolA), move(kToolA + engine::Vec2(6, 8)), up(kToolA + engine::Vec2(6, 8))},
     {"A.before", "A.tap", "A.clicked", "A.click"}},
    {"DragSummedOverSeveralMoves",
     false,
     {},
     {},
     nullptr,
     {down(kToolA), move(kToolA + engine::Vec2(0, 6)), move(kToolA + engine::Vec2(0, 10)),
      move(kToolA + engine::Vec2(0, 12)), move(kToolA + engine::Vec2(0, 20)),
      up(kToolA + engine::Vec2(0, 20))},
     {"A.before", "A.down", "A.begin", "A.using", "A.move", "A.moved", "A.up", "A.after", "A.end"}},
    {"TapRunsTheClickPhaseOnly",
     false,
     {},
     {},
     nullptr,
     {down(kToolA), wait(0.2f), up(kToolA), wait(0.3f)},
     {"A.before", "A.tap", "A.clicked", "A.click"}},
    {"RefusedToolIsLetGoAndCancelledAtTheNextTouchDown",
     false,
     {"A"},
     {},
     nullptr,
     {down(kToolA), move(kToolA + engine::Vec2(30, 0)), up(kToolA + engine::Vec2(30, 0)), wait(kHold),
      down(kEmpty), up(kEmpty)},
     {"A.notUse", "A.after", "A.cancel", "A.after"}},
    {"ActiveToolIsDrivenFromEmptySpaceWithOutsideSet",
     true,
     {},
     kPickUpA,
     nullptr,
     {down(kEmpty), wait(kHold), move(kEmpty + engine::Vec2(5, 0)), up(kEmpty + engine::Vec2(5, 0))},
     {"A.before@out", "A.down", "A.using@out", "A.begin", "A.move", "A.moved", "A.up", "A.after@out",
      "A.end"}},
    {"TouchOnAnotherToolPutsTheActiveToolBackFirst",
     true,
     {},
     kPickUpA,
     nullptr,
     {down(kToolB), up(kToolB)},
     {"A.up", "A.after", "B.before", "B.tap", "B.clicked", "B.click"}},
    {"ActiveToolHeldOnItselfIsPutDownWithoutABegin",
     true,
     {},
     kPickUpA,
     nullptr,
     {down(kToolA), wait(kHold), move(kToolA + engine::Vec2(0, 30)), up(kToolA + engine::Vec2(0, 30))},
     {"A.before", "A.down", "A.using", "A.up", "A.after"}},
    // The drag begins the use before the pick-up effect runs, so the put-down ends it.
    {"ActiveToolDraggedOnItselfIsPutDown",
     true,
     {},
     kPickUpA,
     nullptr,
     {down(kToolA), move(kToolA + engine::Vec2(0, 11)), move(kToolA + engine::Vec2(0, 30)),
      up(kToolA + engine::Vec2(0, 30))},
     {"A.before", "A.down", "A.begin", "A.using", "A.up", "A.after", "A.end"}},
    {"ActionLockedToolIsNotHit",
     false,
     {},
     {},
     [](Tool* a) { a->setActionLock(true); },
     {down(kToolA), wait(kHold), up(kToolA)},
     {}},
    {"ActionLockedActiveToolRunsItsLogicButNoEffects",
     true,
     {},
     kPickUpA,
     [](Tool* a) { a->setActionLock(true); },
     {down(kEmpty), wait(kHold), up(kEmpty)},
     {"A.down", "A.begin", "A.up", "A.end"}},
    {"CancelInUseEndsTheUse",
     false,
     {},
     {},
     nullptr,
     {down(kToolA), wait(kHold), cancel(kToolA)},
     {"A.before", "A.down", "A.using", "A.begin", "A.up", "A.after", "A.end"}},
    {"CancelBeforeUseOnlyBringsTheToolHome",
     false,
     {},
     {},
     nullptr,
     {down(kToolA), cancel(kToolA), wait(0.5f)},
     {"A.before", "A.after"}},
};

// The plain TESTs below share this suite name but not the fixture. There is no clash, since the
// table's cases run under Script/ToolManagerPhases.
class ToolManagerPhases : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(ToolManagerPhases, RunsThePhasesInOrder) {
    const PhaseCase& phaseCase = GetParam();
    ToolStage stage;
    ToolNames namesA;
    if (phaseCase.pickUpTool)
        namesA.usingEffect = "JournalPickUp";
    Tool* a = stage.addTool("A", kToolA, namesA);
    stage.addTool("B", kToolB);
    // Has to come before the prelude, since refusal is decided during a touch.
    stage.refused = phaseCase.refused;
    stage.journalCallbacks();

    play(stage, phaseCase.prelude);
    if (phaseCase.afterPrelude)
        phaseCase.afterPrelude(a);
    // Leaves the script's entries alone to be compared, without the default effects of both tools
    // and the prelude.
    journal().clear();
    play(stage, phaseCase.script);
    EXPECT_EQ(journal(), phaseCase.expected);
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Script, ToolManagerPhases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PhaseCase>& info) { return info.param.name; });

TEST(ToolManagerPhases, DefaultEffectRunsOnceAtRegistration) {
    ToolStage stage;
    stage.addTool("A", kToolA);
    // addTool has already registered A. Registering the same tool again must not write a second
    // A.default.
    stage.manager()->registerTool(stage.manager()->getTools().at(0));
    EXPECT_EQ(journal(), std::vector<std::string>({"A.default"}));
}

TEST(ToolManagerPhases, ToolInUseIsRaisedAboveEveryToolAndReturnsOnRelease) {
    ToolStage stage;
    Tool* a = stage.addTool("A", kToolA);
    // B is built by hand because it needs z order 5 in the content layer; makeTool leaves adding
    // and registering to the test.
    Tool* b = stage.makeTool("B");
    b->setPosition(kToolB);
    stage.content()->addChild(b, 5);
    stage.manager()->registerTool(b);
    stage.journalCallbacks();

    stage.harness().touchBegan(kToolA);
    // One above the highest tool: B stands at 5, so A goes from 0 to 6. This happens at
    // touch-down, before the hold has started the use.
    EXPECT_EQ(a->getLocalZOrder(), 6);
    stage.step(kHold);
    stage.harness().touchMoved(kToolA + engine::Vec2(40, 0));
    EXPECT_EQ(a->getLocalZOrder(), 6);
    stage.harness().touchEnded(kToolA + engine::Vec2(40, 0));
    EXPECT_EQ(a->getLocalZOrder(), 0);

    // A refused tool goes back at once.
    stage.refused = {"B"};
    stage.harness().touchBegan(kToolB);
    EXPECT_EQ(b->getLocalZOrder(), 5);
    stage.harness().touchEnded(kToolB);
}

TEST(ToolManagerPhases, PutDownByItsOwnTouchTheToolReturnsToItsZOrder) {
    ToolStage stage;
    ToolNames names;
    names.usingEffect = "JournalPickUp";
    Tool* a = stage.addTool("A", kToolA, names);
    stage.addTool("B", kToolB);
    play(stage, kPickUpA);
    ASSERT_TRUE(stage.manager()->isActive(a));

    // The second hold puts A down while the finger is still on it, so the checks below run before
    // the touch ends. The manager must have let go of the tool and restored its z order by then.
    play(stage, {down(kToolA), wait(kHold)});
    EXPECT_FALSE(stage.manager()->isActive(a));
    EXPECT_EQ(stage.manager()->getCurrentTool(), nullptr);
    EXPECT_EQ(a->getLocalZOrder(), 0);
    stage.harness().touchEnded(kToolA);
}

TEST(ToolManagerPhases, HoldFeedsTheLogicTheUseSpritesResponsePoint) {
    ToolStage stage;
    Tool* a = stage.addTool("A", kToolA);
    auto* logic = dynamic_cast<JournalLogic*>(a->getLogic());
    ASSERT_NE(logic, nullptr);

    // The finger lands off centre on purpose, so that a logic fed with the finger's position would
    // fail the checks.
    stage.harness().touchBegan(kToolA + engine::Vec2(-30, -30));
    stage.step(kHold);
    // The use sprite (40 x 40, drag point (0, 0)) still stands at the tool's centre; its middle is fed.
    EXPECT_EQ(logic->lastDown, kToolA + engine::Vec2(20, 20));

    stage.harness().touchMoved(kToolA + engine::Vec2(50, 10));
    // Once the finger moves, both points are finger positions plus the sprite's middle. Previous
    // is (100 - 30 + 20, 300 - 30 + 20) = (90, 290) and current is (170, 330). Previous therefore
    // differs from the point fed at the hold, (120, 320), because the sprite had not yet jumped to
    // the finger.
    EXPECT_EQ(logic->lastPrevious, kToolA + engine::Vec2(-30, -30) + engine::Vec2(20, 20));
    EXPECT_EQ(logic->lastCurrent, kToolA + engine::Vec2(50, 10) + engine::Vec2(20, 20));
    EXPECT_EQ(a->getUseSprite()->convertToWorldSpace(engine::Vec2::ZERO), kToolA + engine::Vec2(50, 10));
    stage.harness().touchEnded(kToolA + engine::Vec2(50, 10));
}

TEST(ToolManagerPhases, TouchWithNoToolAndNoActiveToolIsNotClaimed) {
    ToolStage stage;
    stage.addTool("A", kToolA);
    bool reachedBelow = false;
    auto* below = engine::EventListenerTouchOneByOne::create();
    // The assignment sets the flag and also returns true, so this listener claims the touch
    // whenever it gets one.
    below->onTouchBegan = [&](engine::Touch*, engine::Event*) { return reachedBelow = true; };
    // Priority 10 places it behind the manager's listener, so it sees a touch when the manager has
    // passed on it.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 10);

    stage.harness().touchBegan(kEmpty);
    EXPECT_TRUE(reachedBelow);
    stage.harness().touchEnded(kEmpty);
    reachedBelow = false;
    stage.harness().touchBegan(kToolA);
    EXPECT_FALSE(reachedBelow);
    stage.harness().touchEnded(kToolA);
}

} // namespace
