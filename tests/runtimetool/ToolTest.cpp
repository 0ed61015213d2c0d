// The tool itself: creation, the hit test's order of parts, the points it feeds its logic, its logic and
// bean.
#include "kit/ToolTestKit.h"

#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

// Tools are placed with their centre here. The touch points in the hit table are worked out from
// it, so moving it means working them all out again.
const engine::Vec2 kCentre(200, 300);

TEST(Tool, EmptyNormalImageMakesNoTool) {
    ToolStage stage;
    engine::LogCapture log;
    // An empty name for the normal image gives null and a log message instead of a tool without a
    // size. The message is matched letter for letter, spelling included.
    EXPECT_EQ(Tool::create("", stage.image(10, 10), stage.image(10, 10)), nullptr);
    EXPECT_TRUE(log.contains("normal image shold not be nullptr!"));
}

// Only the normal image gives the tool its size. The other two may differ from it or, like the
// select image here, be missing.
TEST(Tool, IsSizedByItsNormalImageWithTheSpritesAtItsCentre) {
    ToolStage stage;
    Tool* tool = Tool::create(stage.image(80, 60), "", stage.image(30, 20));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->getContentSize(), engine::Size(80, 60));
    EXPECT_EQ(tool->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_FALSE(tool->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(tool->getResponsePoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(tool->getToolTag(), "tag");

    // The z values are also the order in which the hit test goes through the sprites, so the table
    // further down depends on them.
    struct Part {
        engine::Sprite* sprite;
        int z;
        bool visible;
    } parts[] = {{tool->getNormalSprite(), 10, true},
                 {tool->getSelectSprite(), 20, false},
                 {tool->getUseSprite(), 30, false}};
    for (const Part& part : parts) {
        EXPECT_EQ(part.sprite->getParent(), tool);
        EXPECT_EQ(part.sprite->getLocalZOrder(), part.z);
        EXPECT_EQ(part.sprite->isVisible(), part.visible);
        // Half of 80 x 60, the middle of the tool in its own coordinates.
        EXPECT_EQ(part.sprite->getPosition(), engine::Vec2(40, 30));
    }
    // No select image: a sprite without a picture, never hit.
    EXPECT_EQ(tool->getSelectSprite()->getContentSize(), engine::Size(0, 0));
    // Anchored at its lower-left corner, the use image stands up and to the right of the tool's
    // centre.
    EXPECT_EQ(tool->getUseSprite()->getAnchorPoint(), engine::Vec2(0, 0));

    tool->setToolTag("comb");
    EXPECT_EQ(tool->getToolTag(), "comb");
    // An empty tag is not stored; the tool goes back to the default it was created with.
    tool->setToolTag("");
    EXPECT_EQ(tool->getToolTag(), "tag");
    // The drag point is the use sprite's anchor, so changing it shifts the picture against the
    // point it is held by.
    tool->setDragPoint(engine::Vec2(0.5f, 1));
    EXPECT_EQ(tool->getUseSprite()->getAnchorPoint(), engine::Vec2(0.5f, 1));
}

struct HitCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    // Runs on the finished tool before the touch. It may be null when the tool is tested as it was
    // made.
    std::function<void(ToolStage&, Tool*)> setup;
    engine::Vec2 touch;
    // "normal", "select", "use", "child", or "" for a miss.
    std::string expected;
};

// GoogleTest finds this by its argument type and prints the name instead of the struct's raw
// bytes.
void PrintTo(const HitCase& hitCase, std::ostream* out) {
    *out << hitCase.name;
}

// Adds a 20 x 20 child with its lower-left corner at `origin`, in the tool's coordinates. With
// (-40, 0) it covers x 120 to 140 and y 260 to 280, outside the tool's own area, so a touch at
// (130, 270) can hit nothing else.
engine::Sprite* hitChild(ToolStage& stage, Tool* tool, int z, const engine::Vec2& origin) {
    engine::Sprite* child = engine::Sprite::create(stage.image(20, 20));
    child->setAnchorPoint(engine::Vec2::ZERO);
    child->setPosition(origin);
    // Set on the child itself, as `addSlefChild` takes no z; the hit test goes by this number.
    child->setLocalZOrder(z);
    child->setName("child");
    // The flag makes the child take part in the hit test. Without it the child is only a picture
    // on the tool.
    tool->addSlefChild(child, true);
    return child;
}

// The tool's area spans (160, 260) to (240, 340); the use sprite (60 x 60) stands from its centre up-right.
const HitCase kHitCases[] = {
    {"NormalImage", nullptr, {170, 270}, "normal"},
    {"OutsideEverything", nullptr, {100, 100}, ""},
    {"EdgeCounts", nullptr, {160, 260}, "normal"},
    {"HitChildBelowTenComesBeforeTheNormalImage",
     [](ToolStage& s, Tool* t) {
         // Child and normal image both lie under the touch, so the result shows which of them is
         // tested first.
         hitChild(s, t, 5, {0, 0});
     },
     {170, 270},
     "child"},
    {"HitChildBetweenNormalAndSelect",
     [](ToolStage& s, Tool* t) {
         hitChild(s, t, 15, {0, 0});
         // The normal image comes before a child at z 15 and would win, so it is hidden to let the
         // test reach the child.
         t->getNormalSprite()->setVisible(false);
     },
     {170, 270},
     "child"},
    {"HitChildAtZTenIsNeverTested",
     [](ToolStage& s, Tool* t) {
         // A child with the same z as one of the tool's three sprites falls between the ranges
         // that are searched: below 10, 10 to 20, 20 to 30 and above 30, with the limits left out.
         // The cases for 20 and 30 show the same.
         hitChild(s, t, 10, {-40, 0});
     },
     {130, 270},
     ""},
    {"HitChildAtZTwentyIsNeverTested",
     [](ToolStage& s, Tool* t) {
         hitChild(s, t, 20, {-40, 0});
     },
     {130, 270},
     ""},
    {"HitChildAtZThirtyIsNeverTested",
     [](ToolStage& s, Tool* t) {
         hitChild(s, t, 30, {-40, 0});
     },
     {130, 270},
     ""},
    {"HitChildAboveThirty",
     [](ToolStage& s, Tool* t) {
         hitChild(s, t, 31, {-40, 0});
     },
     {130, 270},
     "child"},
    {"NotAHitChildWithoutItsFlag",
     [](ToolStage& s, Tool* t) {
         engine::Sprite* child = engine::Sprite::create(s.image(20, 20));
         child->setAnchorPoint(engine::Vec2::ZERO);
         child->setPosition(-40, 0);
         t->addSlefChild(child, false);
     },
     {130, 270},
     ""},
    {"HiddenHitChildIsSkipped",
     [](ToolStage& s, Tool* t) {
         hitChild(s, t, 31, {-40, 0})->setVisible(false);
     },
     {130, 270},
     ""},
    {"HiddenUseSpriteIsNotHit", nullptr, {250, 330}, ""},
    {"ShownUseSpriteSticksOut",
     [](ToolStage&, Tool* t) { t->getUseSprite()->setVisible(true); },
     {250, 330},
     "use"},
    {"UseSpriteOfTheActiveToolIsEmptySpace",
     [](ToolStage& s, Tool* t) {
         // The use sprite covers x 200 to 260 and y 300 to 360, so (250, 330) is on it and right
         // of the tool's edge at 240. The case before finds it there; making the tool active is
         // the only difference.
         t->getUseSprite()->setVisible(true);
         s.manager()->enterActive(t);
     },
     {250, 330},
     ""},
    {"SelectImageWhenShown",
     [](ToolStage&, Tool* t) {
         t->getSelectSprite()->setVisible(true);
         // Hidden because the normal image is tested before the select image and would be found
         // first.
         t->getNormalSprite()->setVisible(false);
     },
     {180, 280},
     "select"},
    {"LockedToolIsNotHit", [](ToolStage&, Tool* t) { t->setActionLock(true); }, {170, 270}, ""},
    {"DisabledToolIsNotHit", [](ToolStage&, Tool* t) { t->setEnabled(false); }, {170, 270}, ""},
    {"HiddenToolIsNotHit", [](ToolStage&, Tool* t) { t->setVisible(false); }, {170, 270}, ""},
    {"ToolInAHiddenParentIsNotHit",
     [](ToolStage& s, Tool*) { s.content()->setVisible(false); },
     {170, 270},
     ""},
};

class ToolHitTest : public ::testing::TestWithParam<HitCase> {};

// Calls the hit test directly, without the harness, so the result depends on the tool's parts and
// state alone.
TEST_P(ToolHitTest, FindsTheFirstPartUnderTheTouch) {
    const HitCase& hitCase = GetParam();
    ToolStage stage;
    Tool* tool = stage.addTool("A", kCentre, ToolNames(), engine::Size(80, 80), engine::Size(60, 60));
    if (hitCase.setup)
        hitCase.setup(stage, tool);
    // Starts with one reference that belongs to the test. It is given back at the very end,
    // because after a hit the tool still points to the touch.
    engine::Touch* touch = new engine::Touch();
    touch->setTouchInfo(0, hitCase.touch.x, hitCase.touch.y);
    // Set beforehand so that a miss has something to clear; otherwise the null check below would
    // pass without the tool doing anything.
    tool->setCurrentTouch(touch);

    const bool hit = tool->toolTouchBegin(touch, nullptr);
    EXPECT_EQ(hit, !hitCase.expected.empty());
    if (hit) {
        // The three sprites are told apart by address. A node not in the map is an added child and
        // is known by its name.
        std::map<engine::Node*, std::string> names = {{tool->getNormalSprite(), "normal"},
                                                      {tool->getSelectSprite(), "select"},
                                                      {tool->getUseSprite(), "use"}};
        engine::Node* found = tool->getHitNode();
        EXPECT_EQ(names.count(found) ? names[found] : found->getName(), hitCase.expected);
        EXPECT_EQ(tool->getCurrentTouch(), touch);
    } else {
        // A miss forgets the touch.
        EXPECT_EQ(tool->getCurrentTouch(), nullptr);
    }
    touch->release();
}

INSTANTIATE_TEST_SUITE_P(Parts, ToolHitTest, ::testing::ValuesIn(kHitCases),
                         [](const ::testing::TestParamInfo<HitCase>& info) { return info.param.name; });

TEST(Tool, ResponseAndActionPointsAreWorldPointsOfTheUseImage) {
    ToolStage stage;
    Tool* tool = stage.addTool("A", kCentre);
    tool->setResponsePoint(engine::Vec2(1, 0));
    tool->setActionPoint(engine::Vec2(0.25f, 0.5f));
    // The use sprite's lower-left corner is at the tool's centre.
    EXPECT_EQ(tool->getReponsePos(), kCentre + engine::Vec2(40, 0));
    EXPECT_EQ(tool->getActionPos(), kCentre + engine::Vec2(10, 20));

    tool->setDragPoint(engine::Vec2(0.5f, 0.5f));
    // Holding the image by its middle moves it 20 points left and down, so the response point goes
    // from (40, 0) to (20, -20).
    EXPECT_EQ(tool->getReponsePos(), kCentre + engine::Vec2(20, -20));
}

TEST(Tool, LogicIsMadeAtRegistrationAndRefreshedByNewData) {
    ToolStage stage;
    Tool* tool = stage.makeTool("A");
    EXPECT_EQ(tool->getLogic(), nullptr);
    ToolBean bean;
    bean.boneName = "hair";
    // Data given before there is a logic are kept by the tool and reach the logic in its one
    // refresh at registration.
    tool->setLogicData(bean);
    // Comes before the registration, because the logic made there reports the tool's parent as its
    // own.
    stage.content()->addChild(tool);
    stage.manager()->registerTool(tool);

    auto* logic = dynamic_cast<JournalLogic*>(tool->getLogic());
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->getTool(), tool);
    EXPECT_EQ(logic->getParentNode(), stage.content());
    // The same object, not an equal one: the logic reads the tool's bean. Changing the local
    // `bean` therefore has no effect until `setLogicData` is called again.
    EXPECT_EQ(logic->getBean(), tool->getToolBean());
    EXPECT_EQ(logic->getBean()->boneName, "hair");
    EXPECT_EQ(logic->refreshes, 1);

    bean.boneName = "face";
    tool->setLogicData(bean);
    EXPECT_EQ(logic->refreshes, 2);
    EXPECT_EQ(logic->getBean()->boneName, "face");

    // An index or a name that makes no logic keeps the one the tool has.
    tool->refreshLogic(-1);
    // An unknown name still gets an index in the table; it is only the making of the logic that
    // fails, and then the old one stays.
    tool->refreshLogic(stage.manager()->addLogic("NoSuchLogic"));
    tool->refreshLogic(stage.manager()->addLogic(""));
    EXPECT_EQ(tool->getLogic(), logic);

    tool->refreshLogic(stage.manager()->addLogic("JournalLogic"));
    EXPECT_NE(tool->getLogic(), logic);
    // Gives the replaced logic a frame to go away, after which only the new one may be alive.
    stage.step();
    EXPECT_EQ(JournalLogic::alive(), 1);
}

TEST(Tool, NameTablesShareIndexesOfEqualNames) {
    ToolStage stage;
    ToolManager* manager = stage.manager();
    // The first index is not taken to be 0, since the table may already hold names; the other
    // checks are relative to it.
    const int first = manager->addClickEffect("Click_1");
    EXPECT_EQ(manager->addClickEffect("Click_2"), first + 1);
    EXPECT_EQ(manager->addClickEffect("Click_1"), first);
    // The empty name is an entry like the others, with one index of its own, so "no effect" can be
    // stored as a number too.
    const int empty = manager->addClickEffect("");
    EXPECT_EQ(manager->addClickEffect(""), empty);
    EXPECT_EQ(manager->getClickNames().at(static_cast<size_t>(empty)), "");
    // Each table is its own.
    const int after = manager->addAfterEffect("Click_2");
    // Click_2 is known to the click table only, so here it is appended as the last entry.
    EXPECT_EQ(after, static_cast<int>(manager->getAfterNames().size()) - 1);
}

// Pressing swaps normal for select and also shows the use sprite; going back to normal undoes all
// three.
TEST(Tool, PressStateSwitchesTheSprites) {
    ToolStage stage;
    Tool* tool = stage.addTool("A", kCentre);
    tool->onPressStateChangedToPressed();
    EXPECT_FALSE(tool->getNormalSprite()->isVisible());
    EXPECT_TRUE(tool->getSelectSprite()->isVisible());
    EXPECT_TRUE(tool->getUseSprite()->isVisible());
    tool->onPressStateChangedToNormal();
    EXPECT_TRUE(tool->getNormalSprite()->isVisible());
    EXPECT_FALSE(tool->getSelectSprite()->isVisible());
    EXPECT_FALSE(tool->getUseSprite()->isVisible());
}

} // namespace
