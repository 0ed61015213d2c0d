// The stock effects on a tool of 80 x 80 with a select image of 60 x 60 and a use image of 40 x 40 whose drag
// point is (0.5, 0.25): where the sprites end up, what they show, and how long the tool stays locked.
#include "kit/ToolTestKit.h"

#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

namespace {

// The tool is 80 x 80 and centred here, so its lower-left corner is at (160, 260). Sprite
// positions in these tests are measured from that corner, which makes (40, 40) the middle of the
// tool.
const engine::Vec2 kCentre(200, 300);

// Returns a tool that is on the stage and registered, with its default effect already applied:
// callers read the sprites and origins without stepping a frame. The after effect named here is
// the tool's own, separate from any effect a test starts through run.
Tool* stockTool(ToolStage& stage, const std::string& defaultEffect,
                const std::string& afterEffect = "After_1") {
    ToolNames names;
    names.defaultEffect = defaultEffect;
    names.afterEffect = afterEffect;
    Tool* tool = stage.makeTool("A", names);
    // The drag point and position are set before the tool joins the stage, so the default effect
    // finds both in place when it lays out the sprites.
    tool->setDragPoint(engine::Vec2(0.5f, 0.25f));
    tool->setPosition(kCentre);
    stage.content()->addChild(tool);
    stage.manager()->registerTool(tool);
    return tool;
}

// Makes a fresh effect through the registry and executes it at once, leaving the object to the
// autorelease pool. The flag is false for a touch on the tool and true for one from elsewhere. A
// failed assertion leaves only this helper, so the calling test goes on.
void run(const std::string& name, Tool* tool, bool outside = false) {
    auto* effect = dynamic_cast<Effect*>(RuntimeFactory::getInstance()->getRuntimeByName(name));
    ASSERT_NE(effect, nullptr) << name;
    effect->execute(tool, outside);
}

// Sends a real touch begin to the tool and reports whether it was taken, so it goes through the
// same handler as a player's touch, lock check included.
bool hittable(Tool* tool, const engine::Vec2& at) {
    engine::Touch touch;
    touch.setTouchInfo(0, at.x, at.y);
    return tool->toolTouchBegin(&touch, nullptr);
}

// For positions that are calculated or reached by an action, where float rounding can leave a tiny
// rest. Positions copied from an origin are compared exactly instead.
void expectNear(const engine::Vec2& actual, const engine::Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

// The expected look right after the default effect: the three visibility flags, then where the
// select and use sprites stand in the tool's own coordinates.
struct DefaultCase {
    const char* name;
    bool normal, select, use;
    engine::Vec2 selectAt, useAt;
};

void PrintTo(const DefaultCase& c, std::ostream* out) {
    *out << c.name;
}

// The use sprite is 40 x 40 and held at (0.5, 0.25), so it reaches 10 below its position and 30
// above. Default_4's (40, 30) thus covers y 20 to 60, the middle of the tool. Default_2's (80, 10)
// covers x 60 to 100 and y 0 to 40, centred on the right edge and standing on the bottom.
const DefaultCase kDefaults[] = {
    {"Default_1", true, false, false, {40, 40}, {40, 40}},
    {"Default_2", true, false, true, {40, 40}, {80, 10}},
    {"Default_3", true, false, true, {40, 40}, {105, 10}},
    {"Default_4", true, false, true, {40, 40}, {40, 30}},
    {"DefaultShadow_1", true, true, false, {40, 40}, {40, 40}},
    {"DefaultShadow_3", true, true, true, {40, 40}, {40, 30}},
    {"DefaultShadow_4", true, true, false, {40, 40}, {40, 40}},
    {"DefaultShadow_6", true, true, true, {40, 50}, {40, 50}},
    {"DefaultShadow_7", true, true, true, {40, 50}, {40, 10}},
    {"DefaultNext", true, false, false, {40, 40}, {40, 40}},
};

// An empty fixture that only carries the parameter type; each row gets a new stage.
class StockDefaultEffects : public ::testing::TestWithParam<DefaultCase> {};

// Checks both halves of a default effect: the layout, and the origins stored from it. The after
// and click effects bring sprites back to those origins, so a wrong origin would show up only
// later, after the first use.
TEST_P(StockDefaultEffects, PlaceTheSpritesAndRememberThemAsOrigins) {
    const DefaultCase& c = GetParam();
    ToolStage stage;
    Tool* tool = stockTool(stage, c.name);
    EXPECT_EQ(tool->getNormalSprite()->isVisible(), c.normal);
    EXPECT_EQ(tool->getSelectSprite()->isVisible(), c.select);
    EXPECT_EQ(tool->getUseSprite()->isVisible(), c.use);
    // The normal sprite has no column in the table because it is at the tool's centre in every
    // row.
    expectNear(tool->getNormalSprite()->getPosition(), {40, 40});
    expectNear(tool->getSelectSprite()->getPosition(), c.selectAt);
    expectNear(tool->getUseSprite()->getPosition(), c.useAt);
    // Exact equality is right here, since an origin is the position itself and not a second
    // calculation of it.
    EXPECT_EQ(tool->getOriginDefault(), tool->getNormalSprite()->getPosition());
    EXPECT_EQ(tool->getOriginSelect(), tool->getSelectSprite()->getPosition());
    EXPECT_EQ(tool->getOriginUse(), tool->getUseSprite()->getPosition());
}

// The row's name becomes the test's suffix, so names in the table must stay unique.
INSTANTIATE_TEST_SUITE_P(Stock, StockDefaultEffects, ::testing::ValuesIn(kDefaults),
                         [](const ::testing::TestParamInfo<DefaultCase>& info) { return info.param.name; });

// With the shared anchor (0.5, 0.25), the equal positions (40, 50) of both sprites put their
// holding points together, although the pictures differ in size.
TEST(StockEffects, DefaultShadow6GivesTheSelectSpriteTheUseSpritesAnchor) {
    ToolStage stage;
    Tool* tool = stockTool(stage, "DefaultShadow_6");
    EXPECT_EQ(tool->getSelectSprite()->getAnchorPoint(), engine::Vec2(0.5f, 0.25f));
}

// Without stored origins the return still works, but its goal is (0, 0), the tool's lower-left
// corner. The use sprite is shown and the normal one hidden first, so that the swap back can be
// seen.
TEST(StockEffects, WithoutADefaultEffectEveryOriginIsTheCorner) {
    ToolStage stage;
    Tool* tool = stockTool(stage, "none", "After_2");
    EXPECT_EQ(tool->getOriginUse(), engine::Vec2(0, 0));
    tool->getUseSprite()->setVisible(true);
    tool->getNormalSprite()->setVisible(false);
    run("After_2", tool);
    EXPECT_TRUE(tool->isActionLock());
    // The return takes half a second, so this passes its end by 0.05.
    stage.step(0.55f);
    EXPECT_EQ(tool->getUseSprite()->getPosition(), engine::Vec2(0, 0));
    EXPECT_FALSE(tool->getUseSprite()->isVisible());
    EXPECT_TRUE(tool->getNormalSprite()->isVisible());
    EXPECT_FALSE(tool->isActionLock());
}

// Puts the sprites into a used state, tilted, moved and swapped, so that each thing the effect
// restores has visibly changed beforehand.
TEST(StockEffects, After1KeepsTheToolUntouchableForItsWholeReturn) {
    ToolStage stage;
    Tool* tool = stockTool(stage, "Default_1");
    tool->getNormalSprite()->setVisible(false);
    tool->getSelectSprite()->setVisible(true);
    tool->getSelectSprite()->setRotation(15);
    tool->getSelectSprite()->setPosition(40, 60);
    tool->getUseSprite()->setVisible(true);
    tool->getUseSprite()->setPosition(10, 10);

    run("After_1", tool);
    EXPECT_TRUE(tool->isActionLock());
    // The use sprite goes at once, while the select sprite is still on its way back.
    EXPECT_FALSE(tool->getUseSprite()->isVisible());
    stage.step(0.75f);
    EXPECT_TRUE(tool->isActionLock());
    // The lock is more than a flag: the tool refuses a touch at its own centre while it lasts, and
    // takes the same touch once it is free.
    EXPECT_FALSE(hittable(tool, kCentre));
    // The clock now stands at 0.85 seconds, so the return ends somewhere between 0.75 and this
    // point.
    stage.step(0.1f);
    EXPECT_FALSE(tool->isActionLock());
    EXPECT_TRUE(hittable(tool, kCentre));
    EXPECT_TRUE(tool->getNormalSprite()->isVisible());
    EXPECT_FALSE(tool->getSelectSprite()->isVisible());
    EXPECT_EQ(tool->getSelectSprite()->getPosition(), tool->getOriginSelect());
    EXPECT_FLOAT_EQ(tool->getSelectSprite()->getRotation(), 0);
    EXPECT_EQ(tool->getUseSprite()->getPosition(), tool->getOriginUse());
}

// Runs the same effect twice on one tool, once while the manager holds it as active and once after
// it is let go. Only the second run may move or hide the use sprite.
TEST(StockEffects, After4AndAfterShadow2LeaveThePickedUpToolInTheHand) {
    for (const char* name : {"After_4", "AfterShadow_2"}) {
        SCOPED_TRACE(name);
        ToolStage stage;
        Tool* tool = stockTool(stage, "Default_1", "JournalAfter");
        tool->getUseSprite()->setVisible(true);
        tool->getUseSprite()->setPosition(5, 5);
        stage.manager()->enterActive(tool);
        run(name, tool);
        // A full second is longer than any of the returns timed in these tests, so a sprite that
        // is still in place was left alone and is not just late.
        stage.step(1.0f);
        EXPECT_TRUE(tool->getUseSprite()->isVisible());
        EXPECT_EQ(tool->getUseSprite()->getPosition(), engine::Vec2(5, 5));

        stage.manager()->exitActive();
        run(name, tool);
        stage.step(1.0f);
        EXPECT_FALSE(tool->getUseSprite()->isVisible());
        EXPECT_EQ(tool->getUseSprite()->getPosition(), tool->getOriginUse());
        EXPECT_FALSE(tool->isActionLock());
    }
}

TEST(StockEffects, LockingAfterEffectsUnlockWhenTheUseSpriteIsHome) {
    struct Case {
        const char* name;
        // Seconds until the lock falls. The test looks 0.05 before and 0.05 after, so for 0.5 it
        // checks at 0.45 and 0.55. Changing an effect's duration means changing this value.
        float lockedFor;
        // Tells the effects that bring the use sprite home and keep it on show from those that
        // hide it.
        bool useShownAfter;
    } cases[] = {{"After_2", 0.5f, false},
                 {"After_5", 0.5f, true},
                 {"After_6", 0.5f, false},
                 {"AfterShadow_1", 0.3f, false},
                 {"AfterShadow_4", 0.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolStage stage;
        Tool* tool = stockTool(stage, "Default_1");
        tool->getUseSprite()->setVisible(true);
        // Away from its origin and tilted, so coming home is a real movement.
        tool->getUseSprite()->setPosition(0, 0);
        tool->getUseSprite()->setRotation(-45);
        run(c.name, tool);
        stage.step(c.lockedFor - 0.05f);
        EXPECT_TRUE(tool->isActionLock());
        stage.step(0.1f);
        EXPECT_FALSE(tool->isActionLock());
        EXPECT_EQ(tool->getUseSprite()->getPosition(), tool->getOriginUse());
        EXPECT_EQ(tool->getUseSprite()->isVisible(), c.useShownAfter);
    }
}

// The start value of 200 is neither full opacity nor the dimmed 150, so both outcomes can be told
// apart: nothing done, or dimmed to a fixed value.
TEST(StockEffects, Before3DimsTheNormalImageOnlyForATouchOnTheTool) {
    ToolStage stage;
    Tool* tool = stockTool(stage, "Default_1");
    tool->getNormalSprite()->setOpacity(200);
    run("Before_3", tool, true);
    EXPECT_EQ(tool->getNormalSprite()->getOpacity(), 200);
    run("Before_3", tool, false);
    EXPECT_EQ(tool->getNormalSprite()->getOpacity(), 150);
}

TEST(StockEffects, Before1LiftsAndSwaysTheSelectSprite) {
    ToolStage stage;
    Tool* tool = stockTool(stage, "Default_1");
    run("Before_1", tool);
    EXPECT_FALSE(tool->getNormalSprite()->isVisible());
    EXPECT_TRUE(tool->getSelectSprite()->isVisible());
    EXPECT_TRUE(tool->getUseSprite()->isVisible());
    // The steps add up. At 0.5 seconds the sprite has risen by 20, at 1.5 it leans to 15 degrees
    // and at 3.5 to -15. A change to one duration shifts all later checks.
    stage.step(0.5f);
    expectNear(tool->getSelectSprite()->getPosition(), tool->getOriginSelect() + engine::Vec2(0, 20));
    stage.step(1.0f);
    EXPECT_NEAR(tool->getSelectSprite()->getRotation(), 15, 0.5f);
    stage.step(2.0f);
    EXPECT_NEAR(tool->getSelectSprite()->getRotation(), -15, 0.5f);
}

TEST(StockEffects, DefaultNextBlinksWithAPeriodOf2Point2Seconds) {
    ToolStage stage;
    Tool* tool = stockTool(stage, "DefaultNext");
    engine::Sprite* normal = tool->getNormalSprite();
    stage.step(1.1f);
    EXPECT_NEAR(normal->getOpacity(), 25, 3);
    stage.step(0.2f);
    EXPECT_NEAR(normal->getOpacity(), 25, 3);
    stage.step(0.9f);
    EXPECT_NEAR(normal->getOpacity(), 255, 3);
    stage.step(1.1f);
    EXPECT_NEAR(normal->getOpacity(), 25, 3);
}

// With the use sprite hidden, Click_1 only restores the dimmed normal image: no hop and no lock.
// The second half shows the use sprite and runs Click_4, which does hop and holds the lock until
// the sprite has landed.
TEST(StockEffects, Click1OnlyHopsAShownUseSprite) {
    ToolStage stage;
    Tool* tool = stockTool(stage, "Default_1");
    tool->getNormalSprite()->setOpacity(150);
    run("Click_1", tool);
    EXPECT_EQ(tool->getNormalSprite()->getOpacity(), 255);
    EXPECT_FALSE(tool->isActionLock());
    EXPECT_TRUE(hittable(tool, kCentre));

    tool->getUseSprite()->setVisible(true);
    run("Click_4", tool);
    EXPECT_TRUE(tool->isActionLock());
    // A quarter into the first hop the use sprite is up in the air.
    stage.step(0.125f);
    // Checked in flight, because the start and the end of a hop are the same point and would look
    // like no movement at all.
    EXPECT_GT(tool->getUseSprite()->getPositionY(), tool->getOriginUse().y + 15);
    stage.step(0.45f);
    EXPECT_FALSE(tool->isActionLock());
    EXPECT_EQ(tool->getUseSprite()->getPosition(), tool->getOriginUse());
}

TEST(StockEffects, ClickHopsThatEndOnTheUseSpritesOrigin) {
    struct Case {
        const char* name;
        // normalMoves marks the effect that carries the normal sprite to the use origin as well;
        // in the other rows it stays at its own.
        bool normalShown, selectShown, normalMoves;
    } cases[] = {{"Click_2", true, false, false},
                 {"ClickShadow_1", true, true, true},
                 {"ClickShadow_3", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolStage stage;
        // Default_2 puts the use origin at (80, 10), away from the (40, 40) of the other two
        // sprites. With a default that shares one point, landing on the wrong origin would go
        // unnoticed.
        Tool* tool = stockTool(stage, "Default_2");
        run(c.name, tool);
        EXPECT_TRUE(tool->isActionLock());
        stage.step(0.55f);
        EXPECT_FALSE(tool->isActionLock());
        EXPECT_EQ(tool->getSelectSprite()->getPosition(), tool->getOriginUse());
        EXPECT_EQ(tool->getNormalSprite()->getPosition(),
                  c.normalMoves ? tool->getOriginUse() : tool->getOriginDefault());
        EXPECT_EQ(tool->getNormalSprite()->isVisible(), c.normalShown);
        EXPECT_EQ(tool->getSelectSprite()->isVisible(), c.selectShown);
    }
}

// Two hops in a row under one lock. At 0.55 seconds the first is over and the tool is still
// locked; at 1.05 the second is over too and the tool is free.
TEST(StockEffects, ClickShadow2HopsTheUseSpriteThenTheSelectSprite) {
    ToolStage stage;
    Tool* tool = stockTool(stage, "Default_2");
    // Moved away first, so that reaching its origin proves the second hop took place.
    tool->getSelectSprite()->setPosition(0, 0);
    run("ClickShadow_2", tool);
    stage.step(0.55f);
    EXPECT_TRUE(tool->isActionLock());
    EXPECT_EQ(tool->getUseSprite()->getPosition(), tool->getOriginUse());
    stage.step(0.5f);
    EXPECT_FALSE(tool->isActionLock());
    EXPECT_EQ(tool->getSelectSprite()->getPosition(), tool->getOriginSelect());
}

TEST(StockEffects, TiltFollowsTheTouchWhenThereIsOne) {
    ToolStage stage;
    Tool* tool = stockTool(stage, "Default_4");
    // Created with one reference that belongs to this test and is given up just after the touch is
    // handed to the tool. It must be on the heap and not be used here after the release.
    engine::Touch* touch = new engine::Touch();
    touch->setTouchInfo(0, kCentre.x + 30, kCentre.y + 10);
    tool->setCurrentTouch(touch);
    touch->release();
    run("Using_5", tool);
    stage.step(0.35f);
    // The touch is at (230, 310) on the stage. Less the tool's corner at (160, 260) this gives
    // (70, 50), so the use sprite ends under the finger.
    expectNear(tool->getUseSprite()->getPosition(), engine::Vec2(70, 50));
    EXPECT_FLOAT_EQ(tool->getUseSprite()->getRotation(), -45);
}

// The pick-up and the placing happen within the call, before any frame. Only the fading of the
// normal sprite takes time.
TEST(StockEffects, UsingShadow10PutsTheUseSpriteAtTheWindowCentreAndPicksTheToolUp) {
    ToolStage stage;
    Tool* tool = stockTool(stage, "Default_1");
    run("UsingShadow_10", tool);
    EXPECT_TRUE(stage.manager()->isActive(tool));
    // The window is 640 x 960 and the tool's lower-left corner is at (160, 260).
    EXPECT_EQ(tool->getUseSprite()->getPosition(), engine::Vec2(160, 220));
    EXPECT_TRUE(tool->getNormalSprite()->isVisible());
    // The normal sprite fades out while sinking by 5. Its visibility flag was still set when the
    // effect began, so it is the opacity that makes it vanish.
    stage.step(0.85f);
    EXPECT_EQ(tool->getNormalSprite()->getOpacity(), 0);
    expectNear(tool->getNormalSprite()->getPosition(), tool->getOriginDefault() + engine::Vec2(0, -5));
}

// Takes one tool through three runs of the same effect. What each run does depends on whether the
// tool is already active and on the outside flag, so the order of the calls matters.
TEST(StockEffects, Using3PicksUpKeepsAndPutsBack) {
    ToolStage stage;
    Tool* tool = stockTool(stage, "Default_1", "JournalAfter");
    run("Using_3", tool);
    EXPECT_TRUE(stage.manager()->isActive(tool));
    EXPECT_FALSE(tool->getNormalSprite()->isVisible());
    EXPECT_TRUE(tool->getSelectSprite()->isVisible());
    EXPECT_TRUE(tool->getUseSprite()->isVisible());

    // Drops what setting up and picking up may have written, so the later comparisons see only the
    // entries of their own runs.
    journal().clear();
    // Driven from empty space it stays in the hand.
    run("Using_3", tool, true);
    EXPECT_TRUE(stage.manager()->isActive(tool));
    EXPECT_TRUE(journal().empty());
    // From a touch on the tool itself it is put back: its logic ends and its after effect runs.
    run("Using_3", tool, false);
    EXPECT_FALSE(stage.manager()->isActive(tool));
    // The order is part of the check: the logic's touch up comes before the after effect, so the
    // logic finishes before the sprites are put back.
    EXPECT_EQ(journal(), std::vector<std::string>({"A.up", "A.after"}));
}

TEST(StockEffects, UsingEffectsShowHideAndFade) {
    struct Case {
        const char* name;
        bool normal, select, use;
        // Kept apart from the visibility flags, because the two ways of vanishing differ.
        // UsingShadow_4 leaves the normal sprite visible at opacity 0, while Using_1 hides it at
        // full opacity. An effect that shows a sprite again must undo the right one.
        uint8_t normalOpacity, selectOpacity;
    } cases[] = {
        {"Using_1", false, false, true, 255, 255},    {"Using_2", true, false, true, 255, 255},
        {"Using_6", false, false, true, 255, 255},    {"UsingShadow_3", true, true, true, 255, 0},
        {"UsingShadow_4", true, false, true, 0, 255}, {"UsingShadow_5", true, true, true, 255, 0},
        {"UsingShadow_6", true, true, true, 255, 0},  {"UsingShadow_7", true, false, true, 0, 255},
        {"UsingShadow_8", true, false, true, 0, 255}, {"UsingShadow_9", true, false, true, 0, 255},
        {"UsingShadow_11", true, true, true, 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolStage stage;
        // DefaultShadow_1 starts with the normal and select sprites shown and the use sprite
        // hidden, so each hidden or faded sprite, and each shown use sprite, is a change made by
        // the effect.
        Tool* tool = stockTool(stage, "DefaultShadow_1");
        run(c.name, tool);
        // Long enough for the fades in the table to finish, so the opacities are end values and
        // can be compared exactly.
        stage.step(0.35f);
        EXPECT_EQ(tool->getNormalSprite()->isVisible(), c.normal);
        EXPECT_EQ(tool->getSelectSprite()->isVisible(), c.select);
        EXPECT_EQ(tool->getUseSprite()->isVisible(), c.use);
        EXPECT_EQ(tool->getNormalSprite()->getOpacity(), c.normalOpacity);
        EXPECT_EQ(tool->getSelectSprite()->getOpacity(), c.selectOpacity);
    }
}

} // namespace
