// The game's own effects on a tool of 80 x 80 (select image 60 x 60, use image 40 x 40, drag point
// (0.5, 0.25)) whose lower-left corner is at (160, 260): what each effect leaves on the three sprites, on the
// simulated clock.
#include "kit/ToolTestKit.h"

#include "myeffect/EyeMaskEffects.h"
#include "myeffect/GameEffects.h"
#include "myeffect/HairEffects.h"
#include "myeffect/LipGlossEffects.h"
#include "myeffect/ShadowEffects.h"

#include "engine/events/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>
#include <typeindex>

namespace {

// Checks the game's effects from two sides: the list of names and classes the factory serves, and
// the state an effect leaves on a real tool. The table test builds a tool through placedTool,
// brings it into the state one Case describes, runs the effect, steps the stage and compares all
// three sprites with the row. Repeating motions and the choice of a pot image need several samples
// or several tools, so they have tests of their own. The tests that use a tool build their own
// ToolStage; the registry test needs only the factory and empties the autorelease pool itself.
const engine::Vec2 kCentre(200, 300);
// The touch at world (230, 320), in the tool's space.
const engine::Vec2 kTouch(70, 60);
// The drag point in the tool's space: 0.5 x 80 = 40 and 0.25 x 80 = 20.
const engine::Vec2 kOriginUse(40, 20);
// Differs from both the origin and the touch, so a use sprite that stayed put, went home or
// followed the touch ends in three different places.
const engine::Vec2 kStart(10, 10);

// The tool with its default effect, its drag point at (0.5, 0.25), in the content layer and registered.
Tool* placedTool(ToolStage& stage, const std::string& tag, const std::string& defaultEffect) {
    // The drag point and the position are set before the tool joins the layer and the manager, so
    // a default effect started there already sees them. The DefaultShadow_8 test relies on that
    // effect having run by the time this returns: it checks the result without stepping.
    ToolNames names;
    names.defaultEffect = defaultEffect;
    Tool* tool = stage.makeTool(tag, names);
    tool->setDragPoint(engine::Vec2(0.5f, 0.25f));
    tool->setPosition(kCentre);
    stage.content()->addChild(tool);
    stage.manager()->registerTool(tool);
    return tool;
}

TEST(GameEffects, EveryNameMakesAFreshObjectOfItsClassInRegistrationOrder) {
    // The order matters as much as the names, since the loop compares row i with entry i of
    // gameEffects().
    const struct {
        const char* name;
        std::type_index type;
    } expected[] = {
        {"DefaultShadow_8", typeid(DefaultShadow_8)},
        {"DefaultShadow_8_action", typeid(DefaultShadow_8_action)},
        {"DefaultEyeMask", typeid(DefaultEyeMask)},
        {"UsingEyeMask", typeid(UsingEyeMask)},
        {"AfterEyeMask", typeid(AfterEyeMask)},
        {"ClickEyeMask", typeid(ClickEyeMask)},
        {"DefaultNext_Scale", typeid(DefaultNext_Scale)},
        {"AfterShadow", typeid(AfterShadow)},
        {"AfterShadow_delay", typeid(AfterShadow_delay)},
        {"UsingShadow", typeid(UsingShadow)},
        {"ClickShadow", typeid(ClickShadow)},
        {"UsingShadow_Stone", typeid(UsingShadow_Stone)},
        {"UsingShadow_3_d", typeid(UsingShadow_3_d)},
        {"UsingShadow_3_1", typeid(UsingShadow_3_1)},
        {"UsingShadow_5_Lashes", typeid(UsingShadow_5_Lashes)},
        {"Using_LipGross", typeid(Using_LipGross)},
        {"After_CutHair", typeid(After_CutHair)},
        {"After_GrowStraightHair", typeid(After_GrowStraightHair)},
        {"After_GrowStraightHair_EX", typeid(After_GrowStraightHair_EX)},
        {"After_GrowStraightHair_EXT", typeid(After_GrowStraightHair_EXT)},
        {"UsingShadow_5_rote", typeid(UsingShadow_5_rote)},
        {"Using_LipGross_EX1", typeid(Using_LipGross_EX1)},
        {"After_LipGross_EX1", typeid(After_LipGross_EX1)},
        {"After_ShowSelectDefault", typeid(After_ShowSelectDefault)},
    };
    const std::vector<GameEffectEntry>& registered = gameEffects();
    // Stops the test on a mismatch, because the loop indexes both lists by the same i and would
    // run past the end of the shorter one.
    ASSERT_EQ(registered.size(), std::size(expected));
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    for (size_t i = 0; i < registered.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_STREQ(registered[i].name, expected[i].name);
        // Both objects are alive at once, so different addresses prove that the factory made two
        // objects and did not hand out a shared one.
        engine::Ref* first = factory->getRuntimeByName(expected[i].name);
        engine::Ref* second = factory->getRuntimeByName(expected[i].name);
        // A null here has to end the test: typeid on a dereferenced null pointer throws
        // std::bad_typeid.
        ASSERT_NE(first, nullptr);
        EXPECT_NE(first, second);
        // typeid gives the exact dynamic class. A dynamic_cast to the expected class would also
        // accept a subclass registered under the wrong name.
        EXPECT_EQ(std::type_index(typeid(*first)), expected[i].type);
        EXPECT_NE(dynamic_cast<Effect*>(first), nullptr);
        EXPECT_EQ(dynamic_cast<OperateLogic*>(first), nullptr);
        EXPECT_TRUE(engine::AutoreleasePool::getInstance()->contains(first));
    }
    // Releases the two objects made for each of the 24 names, which nothing else in this test
    // takes over.
    engine::AutoreleasePool::getInstance()->clear();
}

// The factory does know "UsingShadow", but what it makes is no OperateLogic. The tool therefore
// ends up without a logic, and the log says once that no logic of that name was found.
TEST(GameEffects, AToolTableRefusesAnEffectNameInItsLogicColumn) {
    ToolStage stage;
    ToolNames names;
    names.logic = "UsingShadow";
    engine::LogCapture log;
    Tool* tool = stage.addTool("A", kCentre, names);
    EXPECT_EQ(tool->getLogic(), nullptr);
    EXPECT_EQ(log.count("没有找到名为UsingShadow的逻辑"), 1u);
}

// The state of the tool before the effect runs.
enum Before : unsigned {
    // The values are bits to be combined with |. kResting is zero and only documents the row:
    // kResting | kTouched is the same as kTouched.
    kResting = 0, // normal shown, select and use hidden
    kInUse = 1,   // normal hidden, select and use shown
    kTouched = 2, // a touch at kTouch drives the tool
    kActive = 4,  // the tool is in the hand
    kOutside = 8, // the effect runs for a touch that hit no tool
};

// What is compared for one sprite. Visibility and opacity are separate, so a sprite can be visible
// and still fully faded, as in kShownClear.
struct Look {
    bool visible;
    uint8_t opacity;
};

// One row: the effect, the state before it, the simulated seconds to wait, and the expected
// result. Positions are in the tool's space and rotations in degrees. With zero seconds the stage
// is not stepped, so the row states what execute() does at once.
struct Case {
    const char* effect;
    unsigned before;
    float seconds;
    Look normal, select, use;
    engine::Vec2 normalAt, selectAt, useAt;
    float useRotation;
    float useScale;
    bool activeAfter;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.effect << " before " << c.before << " after " << c.seconds << " s";
}

// Opacity 100 is the starting value, so it means the effect left the opacity alone; 255 means it
// was made opaque and 0 that it was faded out.
const Look kShown{true, 100}, kHidden{false, 100}, kShownOpaque{true, 255}, kHiddenOpaque{false, 255},
    kShownClear{true, 0};
const engine::Vec2 kMiddle(40, 40), kSelectHome(40, 40), kTop(40, 80);

// Every sprite starts at opacity 100, the use sprite at (10, 10) turned by -30; the origins are the select
// and normal sprites at (40, 40) and the use sprite at (40, 20).
const Case kCases[] = {
    {"DefaultShadow_8", kResting, 0, kShown, kShown, kShown, kMiddle, kOriginUse, kOriginUse, -30, 1, false},
    {"DefaultShadow_8_action", kResting, 1, kShown, kShown, kShown, kMiddle, kOriginUse, kOriginUse, -30, 1,
     false},
    {"DefaultNext_Scale", kResting, 0, kShown, kHidden, kHidden, kTop, kTop, kStart, -30, 1, false},
    {"AfterShadow", kInUse, 0, kShown, kHidden, kHidden, kMiddle, kSelectHome, kStart, -30, 1, false},
    {"AfterShadow", kInUse | kActive, 1, kHidden, kShown, kShown, kMiddle, kSelectHome, kStart, -30, 1, true},
    {"AfterShadow_delay", kInUse, 0.6f, kShown, kHidden, kShown, kMiddle, kSelectHome, kOriginUse, -30, 1,
     false},
    {"AfterShadow_delay", kResting, 1.9f, kShown, kHidden, kHidden, kMiddle, kSelectHome, kOriginUse, -30, 1,
     false},
    {"AfterShadow_delay", kResting, 2.1f, kShown, kHidden, kShown, kMiddle, kSelectHome, kOriginUse, -30, 1,
     false},
    {"AfterShadow_delay", kInUse | kActive, 1, kHidden, kShown, kShown, kMiddle, kSelectHome, kStart, -30, 1,
     true},
    {"UsingShadow", kResting, 0, kHidden, kShown, kShown, kMiddle, kSelectHome, kStart, -30, 1, true},
    {"UsingShadow", kInUse | kActive | kOutside, 1, kHidden, kShown, kShown, kMiddle, kSelectHome, kStart,
     -30, 1, true},
    {"UsingShadow", kInUse | kActive, 1, kHidden, kShown, kShown, kMiddle, kSelectHome, kStart, -30, 1,
     false},
    {"ClickShadow", kResting, 0, kHidden, kShown, kShown, kMiddle, kSelectHome, kStart, -30, 1, false},
    {"UsingShadow_Stone", kResting | kTouched, 0, kShown, kHidden, kShownOpaque, kMiddle, kSelectHome, kTouch,
     -30, 1, false},
    {"UsingShadow_Stone", kResting, 0, kShown, kHidden, kShownOpaque, kMiddle, kSelectHome, kStart, -30, 1,
     false},
    {"UsingShadow_3_d", kInUse | kTouched, 0.2f, kHidden, kShownClear, kShown, kMiddle, kSelectHome, kTouch,
     -45, 1, false},
    {"UsingShadow_3_d", kInUse, 0.2f, kHidden, kShownClear, kShown, kMiddle, kSelectHome, kStart, -45, 1,
     false},
    {"UsingShadow_3_1", kInUse | kTouched, 0.2f, kShown, kShownClear, kShown, kMiddle, kSelectHome, kTouch, 0,
     1, false},
    {"UsingShadow_3_1", kInUse, 0.2f, kShown, kShownClear, kShown, kMiddle, kSelectHome, kStart, -45, 1,
     false},
    {"UsingShadow_5_Lashes", kInUse | kTouched, 0.2f, kShown, kShownClear, kShownOpaque, kMiddle, kSelectHome,
     kTouch, -30, 1.5f, false},
    {"UsingShadow_5_rote", kInUse | kTouched, 0.2f, kShown, kShownClear, kShownOpaque, kMiddle, kSelectHome,
     kTouch, 45, 1, false},
    {"Using_LipGross",
     kResting | kTouched,
     0.45f,
     kHidden,
     kShownClear,
     kShownOpaque,
     kMiddle,
     kSelectHome,
     {10, 100},
     180,
     1,
     false},
    {"Using_LipGross", kResting | kTouched, 1.05f, kHidden, kShownClear, kShownOpaque, kMiddle, kSelectHome,
     kTouch, 330, 1, false},
    {"Using_LipGross", kResting, 1.05f, kHidden, kShownClear, kShownOpaque, kMiddle, kSelectHome, kStart, 180,
     1, false},
    {"Using_LipGross_EX1", kResting | kTouched, 0.55f, kShown, kShownOpaque, kShownOpaque, kMiddle,
     kSelectHome, kTouch, 0, 1.5f, false},
    {"Using_LipGross_EX1", kResting, 0.55f, kShown, kShownOpaque, kShownOpaque, kMiddle, kSelectHome, kStart,
     -135, 1, false},
    {"After_LipGross_EX1", kInUse, 0, kShown, kShownOpaque, kHiddenOpaque, kMiddle, kSelectHome, kStart, -30,
     1, false},
    {"After_ShowSelectDefault", kInUse, 0, kShown, kShown, kHidden, kMiddle, kSelectHome, kStart, -30, 1,
     false},
};

// The trace adds the sprite's name to a failure, which would otherwise look the same for all three
// sprites.
void expectLook(engine::Sprite* sprite, const Look& look, const char* which) {
    SCOPED_TRACE(which);
    EXPECT_EQ(sprite->isVisible(), look.visible);
    EXPECT_EQ(sprite->getOpacity(), look.opacity);
}

// Allows a hundredth of a unit, since positions reached by a running action are sums of float
// steps.
void expectNear(const engine::Vec2& actual, const engine::Vec2& expected, const char* which) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << which;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << which;
}

class GameEffectTable : public ::testing::TestWithParam<Case> {};

TEST_P(GameEffectTable, LeavesTheSpritesAsExpected) {
    const Case& c = GetParam();
    ToolStage stage;
    // With "none" as the default effect, the sprites' starting state comes from the lines below.
    // The tag ends in a digit because the lip gloss effects take their pot number from it.
    Tool* tool = placedTool(stage, "lip3", "none");

    engine::Sprite* normal = tool->getNormalSprite();
    engine::Sprite* select = tool->getSelectSprite();
    engine::Sprite* use = tool->getUseSprite();
    // The order counts: saveOriginPos() must see the use sprite at its origin, and only then may
    // the sprite move to kStart. Saved after the move, the origin would be (10, 10) and going home
    // could not be told from staying.
    use->setPosition(kOriginUse);
    tool->saveOriginPos();
    use->setPosition(kStart);
    use->setRotation(-30);
    // Neither 0 nor 255, so an untouched sprite differs from one that was faded out or made
    // opaque.
    for (engine::Sprite* sprite : {normal, select, use})
        sprite->setOpacity(100);
    const bool inUse = c.before & kInUse;
    normal->setVisible(!inUse);
    select->setVisible(inUse);
    use->setVisible(inUse);
    if (c.before & kTouched) {
        engine::Touch* touch = new engine::Touch();
        // World (230, 320); less the tool's corner (160, 260) this is kTouch, (70, 60).
        touch->setTouchInfo(0, kCentre.x + 30, kCentre.y + 20);
        tool->setCurrentTouch(touch);
        // Gives up the reference from new, leaving the touch to the tool.
        touch->release();
    }
    if (c.before & kActive)
        stage.manager()->enterActive(tool);

    auto* effect = dynamic_cast<Effect*>(RuntimeFactory::getInstance()->getRuntimeByName(c.effect));
    ASSERT_NE(effect, nullptr);
    // The flag becomes the second argument, true for a touch that hit no tool. The UsingShadow
    // rows show its effect: an active tool stays active when it is true and is put down when it is
    // false, while a resting tool is taken into the hand.
    effect->execute(tool, c.before & kOutside);
    if (c.seconds > 0)
        stage.step(c.seconds);

    expectLook(normal, c.normal, "normal");
    expectLook(select, c.select, "select");
    expectLook(use, c.use, "use");
    expectNear(normal->getPosition(), c.normalAt, "normal");
    expectNear(select->getPosition(), c.selectAt, "select");
    expectNear(use->getPosition(), c.useAt, "use");
    EXPECT_NEAR(use->getRotation(), c.useRotation, 0.01f);
    EXPECT_FLOAT_EQ(use->getScale(), c.useScale);
    EXPECT_EQ(stage.manager()->isActive(tool), c.activeAfter);
    // Holds for each row, also those sampled in the middle of an animation: none of these effects
    // keeps the tool locked.
    EXPECT_FALSE(tool->isActionLock());
}

INSTANTIATE_TEST_SUITE_P(Game, GameEffectTable, ::testing::ValuesIn(kCases));

// Without this effect the select sprite's origin is the middle, (40, 40). Here both origins must
// be (40, 20), with the select sprite's anchor moved to the drag point.
TEST(GameEffects, DefaultShadow8SetsTheSelectSpriteOnTheUseSpritesAnchor) {
    ToolStage stage;
    Tool* tool = placedTool(stage, "A", "DefaultShadow_8");
    EXPECT_EQ(tool->getSelectSprite()->getAnchorPoint(), engine::Vec2(0.5f, 0.25f));
    EXPECT_EQ(tool->getOriginUse(), kOriginUse);
    EXPECT_EQ(tool->getOriginSelect(), kOriginUse);
}

TEST(GameEffects, DefaultShadow8ActionHopsBothSpritesHomeEverySevenSeconds) {
    ToolStage stage;
    Tool* tool = placedTool(stage, "A", "DefaultShadow_8_action");
    engine::Sprite* use = tool->getUseSprite();
    engine::Sprite* select = tool->getSelectSprite();
    // The hops start at 7 s and at 14.5 s, 7 s after the first one ended.
    for (int hop = 0; hop < 2; ++hop) {
        SCOPED_TRACE(hop);
        // The first pass samples at 6.9, 7.13 and 7.5 s, the second at 14.4, 14.63 and 15 s: just
        // before the hop, 0.13 s into its half second, and at its end.
        stage.step(6.9f);
        EXPECT_EQ(use->getPosition(), kOriginUse);
        EXPECT_EQ(select->getPosition(), kOriginUse);
        // A quarter into the hop each sprite is near the top of its first arc, the select sprite upside down.
        stage.step(0.23f);
        // Above 45 for the use sprite and below -5 for the select sprite, both starting from 20.
        EXPECT_GT(use->getPositionY(), kOriginUse.y + 25);
        EXPECT_LT(select->getPositionY(), kOriginUse.y - 25);
        stage.step(0.37f);
        expectNear(use->getPosition(), kOriginUse, "use");
        expectNear(select->getPosition(), kOriginUse, "select");
    }
}

TEST(GameEffects, DefaultNextScalePulsesTheNormalSprite) {
    ToolStage stage;
    ToolNames names;
    names.defaultEffect = "DefaultNext_Scale";
    Tool* tool = stage.addTool("A", kCentre, names);
    engine::Sprite* normal = tool->getNormalSprite();
    // The samples fall at 1.5, 2.25, 3 and 4.5 s. The scale shrinks from 1 to 0.85 between 1.5 and
    // 3 s, and 0.925 halfway shows that it does so evenly; by 4.5 s it is back at 1.
    stage.step(1.5f);
    EXPECT_NEAR(normal->getScale(), 1.0f, 0.01f);
    stage.step(0.75f);
    EXPECT_NEAR(normal->getScale(), 0.925f, 0.01f);
    stage.step(0.75f);
    EXPECT_NEAR(normal->getScale(), 0.85f, 0.01f);
    stage.step(1.5f);
    EXPECT_NEAR(normal->getScale(), 1.0f, 0.01f);
}

// The pot images are told apart by their widths: the using image of pot 7 is 27 wide, the after image 17.
TEST(GameEffects, LipGlossShowsThePotOfTheTagsLastDigit) {
    ToolStage stage;
    stage.asset("makeup/lip_gross/lip_gross7_s_2.png", 27, 30);
    stage.asset("makeup/lip_gross/lip_gross7_s.png", 17, 30);
    ToolNames names;
    names.defaultEffect = "none";
    Tool* tool = stage.addTool("lip_7", kCentre, names);
    Tool* untagged = stage.addTool("lip", kCentre, names);
    auto run = [](const char* name, Tool* on) {
        dynamic_cast<Effect*>(RuntimeFactory::getInstance()->getRuntimeByName(name))->execute(on, false);
    };
    // Both effects run on the same tool, so the width going from 27 to 17 shows that the second
    // image replaces the first.
    run("Using_LipGross_EX1", tool);
    EXPECT_FLOAT_EQ(tool->getSelectSprite()->getContentSize().width, 27);
    run("After_LipGross_EX1", tool);
    EXPECT_FLOAT_EQ(tool->getSelectSprite()->getContentSize().width, 17);
    EXPECT_TRUE(tool->getSelectSprite()->isVisible());

    // A tag without a digit names no pot: the select image stays the tool's own.
    engine::LogCapture log;
    // The capture begins after the runs on the tagged tool, so the single message counted below
    // comes from this run.
    run("Using_LipGross_EX1", untagged);
    EXPECT_FLOAT_EQ(untagged->getSelectSprite()->getContentSize().width, 60);
    EXPECT_EQ(log.count("lip gloss tool lip: the tag does not end in a digit, no pot image"), 1u);
}

} // namespace
