// The stock foam and rinse logics on a synthetic armature: bubbles only over the opaque pixels of a bone's
// picture, the gates and the cap, popping near the finger, and bubbles handed from one logic to another.
#include "kit/LogicTestKit.h"

#include "depends/component/runtimetool/tool_effect/BubbleLogics.h"

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

using engine::Color4B;
using engine::Vec2;

namespace {

// The two halves differ in alpha as well as in colour; kFoam fills the bubble's own picture, so it
// never takes part in the mask.
const Color4B kOpaque(200, 120, 60, 255), kClear(0, 0, 0, 0), kFoam(255, 255, 255, 255);

// "arm" shows a 20 x 10 picture whose left half is opaque; "leg" shows it at twice the size.
const char* const kDoll = R"({"frameRate": 10, "armatures": [{"name": "doll", "bones": [
    {"name": "arm", "displays": [{"image": "half.png"}]},
    {"name": "leg", "y": -60, "scaleX": 2, "scaleY": 2, "displays": [{"image": "half.png"}]},
    {"name": "bare", "y": 60}]}]})";

// The doll at (100, 100): "arm" spans (90, 95) to (110, 105), opaque left of x = 100; "leg" spans (80, 30)
// to (120, 50), opaque left of x = 100.
const Vec2 kDollAt(100, 100);

// One doll and one bean aimed at "arm". A test that needs another bone or target changes the bean,
// or a copy of it, before it makes the logic.
struct BubbleFixture {
    LogicStage stage;
    engine::armature::Armature* doll = nullptr;
    ToolBean bean;

    BubbleFixture() {
        // Columns 0 to 9 are opaque and 10 to 19 are clear. With the left edge of "arm" at x = 90,
        // world x = 99 falls in column 9 and x = 101 in column 11.
        stage.picture("half.png", 20, 10, [](int x, int) { return x < 10 ? kOpaque : kClear; });
        bean.targetPath = stage.picture("bubble.png", 8, 8, uniform(kFoam));
        doll = stage.addArmature(kDoll, "doll", kDollAt);
        bean.target = doll;
        bean.boneName = "arm";
    }
    // A move whose previous point is the point; the clock then goes on by `after`.
    void rubAt(OperateLogic* logic, const Vec2& point, float after = 0.05f) {
        // The first argument is the previous point, and that is where the bubble is expected to
        // appear. The current point is only 1 further right.
        logic->touchMove(point, point + Vec2(1, 0));
        // Passing 0 leaves the clock alone, so a test can read the state straight after the move
        // or make several moves at the same instant.
        if (after > 0)
            stage.harness().runFor(after, after);
    }
    // A bubble-sized sprite with its centre at the point, on the content layer.
    engine::Node* bubbleAt(const Vec2& point) {
        // The picture is 8 x 8, so a bubble centred at (96, 96) covers (92, 92) to (100, 100).
        engine::Sprite* bubble = engine::Sprite::create(bean.targetPath);
        bubble->setPosition(point);
        stage.content()->addChild(bubble);
        return bubble;
    }
};

// `previous` is in world coordinates, and `name` becomes the suffix of the generated test's name.
struct MaskCase {
    const char* name;
    const char* logic;
    const char* bone;
    Vec2 previous;
    bool bubble;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of the bytes of the struct.
void PrintTo(const MaskCase& c, std::ostream* out) {
    *out << c.name;
}

class BubbleMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(BubbleMask, BubblesOnlyOverOpaquePixelsOfTheBone) {
    const MaskCase& c = GetParam();
    BubbleFixture f;
    f.bean.boneName = c.bone;
    // Each of the three stock names is handled through a Logic_3 pointer, so one test body serves
    // them all.
    auto* logic = f.stage.makeLogic<Logic_3>(c.logic, f.bean, "F");
    ASSERT_NE(logic, nullptr);
    logic->touchDown(c.previous);
    f.rubAt(logic, c.previous);
    // This has to be an ASSERT: at(0) below must not run on an empty list.
    ASSERT_EQ(logic->getLogicResults().size(), c.bubble ? 1u : 0u);
    if (c.bubble) {
        engine::Node* bubble = logic->getLogicResults().at(0);
        EXPECT_EQ(bubble->getParent(), f.stage.content());
        EXPECT_EQ(bubble->getPosition(), c.previous);
    }
}

// A point is mapped back into the picture through the bone's scale. On "leg", (82, 48) is (2, 18)
// from the corner (80, 30), which halves to picture point (1, 9) and is opaque. Ignoring the scale
// would put the picture at (90, 35) to (110, 45) and miss it. The corner (90, 95) and the top edge
// y = 105 count as inside, x = 89.9 does not.
INSTANTIATE_TEST_SUITE_P(
    StockLogics, BubbleMask,
    ::testing::Values(MaskCase{"opaqueHalf", "Logic_3", "arm", {95, 100}, true},
                      MaskCase{"transparentHalf", "Logic_3", "arm", {105, 100}, false},
                      MaskCase{"bottomLeftCorner", "Logic_3", "arm", {90, 95}, true},
                      MaskCase{"topEdge", "Logic_3", "arm", {92, 105}, true},
                      MaskCase{"justOutside", "Logic_3", "arm", {89.9f, 100}, false},
                      MaskCase{"scaledOpaque", "Logic_1_ext", "leg", {85, 35}, true},
                      MaskCase{"scaledTransparent", "Logic_1_ext", "leg", {110, 45}, false},
                      MaskCase{"scaledOutsideTheUnscaledSize", "Logic_1_ext", "leg", {82, 48}, true},
                      MaskCase{"unscaledOpaque", "Logic_5_ext", "arm", {99, 104}, true},
                      MaskCase{"unscaledTransparent", "Logic_5_ext", "arm", {101, 96}, false},
                      MaskCase{"boneWithoutPicture", "Logic_5_ext", "bare", {100, 160}, false}),
    [](const ::testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

TEST(BubbleLogics, Logic_3AllowsOneBubblePerTwoHundredthsOfASecondAndGrowsIt) {
    BubbleFixture f;
    LogicEventLog events;
    auto* logic = f.stage.makeLogic<Logic_3>("Logic_3", f.bean, "F");
    EXPECT_EQ(logic->getSkinRect(), engine::Rect(90, 95, 20, 10));
    logic->touchDown(Vec2(92, 100));
    // This first move makes a bubble at once. Only 0.01 s passes before the next one, which is
    // therefore refused although (93, 100) is opaque too.
    f.rubAt(logic, Vec2(92, 100), 0.01f);
    f.rubAt(logic, Vec2(93, 100), 0.03f);
    EXPECT_EQ(logic->getLogicResults().size(), 1u);
    // By now 0.04 s have passed since the first bubble, so the gate is open again. The clock is
    // not moved on, which keeps the first bubble's age at exactly 0.04 s.
    f.rubAt(logic, Vec2(94, 100), 0);
    ASSERT_EQ(logic->getLogicResults().size(), 2u);
    engine::RefPtr<engine::Node> first(logic->getLogicResults().at(0)); // read after it is removed
    // The scale grows evenly from 0.1 to 1 in 0.3 s: at 0.04 s it is 0.1 + 0.9 * 0.04 / 0.3 =
    // 0.22.
    EXPECT_FLOAT_EQ(first->getScale(), 0.1f + 0.9f * 0.04f / 0.3f);
    f.stage.step(0.3f);
    EXPECT_FLOAT_EQ(first->getScale(), 1.0f);
    logic->touchEnd(Vec2(94, 100));
    // Only the end of the touch is reported; neither the touch down nor the three moves leave an
    // event.
    EXPECT_EQ(events.entries, std::vector<LogicEvent>({named("logic_done", logic->getTool(), "arm")}));

    // The list is emptied at once, but the nodes stay on the content layer until their removal has
    // played out, within the 0.35 s stepped below.
    logic->clearResults();
    EXPECT_TRUE(logic->getLogicResults().empty());
    EXPECT_EQ(first->getParent(), f.stage.content());
    f.stage.step(0.35f);
    EXPECT_EQ(first->getParent(), nullptr);
}

TEST(BubbleLogics, RandomBubblesGrowToOneOfTenSizesBelowTheModel) {
    BubbleFixture f;
    for (const char* name : {"Logic_1_ext", "Logic_5_ext"}) {
        SCOPED_TRACE(name);
        auto* logic = f.stage.makeLogic<Logic_3>(name, f.bean, name);
        // Twelve moves 0.05 s apart make twelve bubbles. The x values run from 91 to 98 and then
        // start over, so each point stays on the opaque half.
        for (int i = 0; i < 12; ++i)
            f.rubAt(logic, Vec2(91 + static_cast<float>(i % 8), 100));
        // Gives the last bubble time to finish growing, since a scale read halfway would not be
        // one of the ten final sizes.
        f.stage.step(0.1f);
        ASSERT_EQ(logic->getLogicResults().size(), 12u);
        for (engine::Node* bubble : logic->getLogicResults()) {
            EXPECT_EQ(bubble->getLocalZOrder(), -1);
            // The sizes are 0.5, 0.6 and so on up to 1.4, which this turns into the whole numbers
            // 0 to 9. A scale of 0.9 gives 4, while 0.95 would give 4.5 and fail.
            const float tenths = (bubble->getScale() - 0.5f) * 10;
            EXPECT_NEAR(tenths, std::round(tenths), 1e-3);
            EXPECT_GE(bubble->getScale(), 0.5f - 1e-4f);
            EXPECT_LE(bubble->getScale(), 1.4f + 1e-4f);
        }
    }
}

TEST(BubbleLogics, Logic_5_extMakesABubbleOnEveryQualifyingMove) {
    BubbleFixture f;
    auto* logic = f.stage.makeLogic<Logic_5_ext>("Logic_5_ext", f.bean, "F");
    // Neither the clock nor the point changes between these moves, so a time or distance gate
    // would leave fewer than five bubbles.
    for (int i = 0; i < 5; ++i)
        f.rubAt(logic, Vec2(95, 100), 0);
    EXPECT_EQ(logic->getLogicResults().size(), 5u);
}

TEST(BubbleLogics, Logic_1_extStopsAtOneHundredAndFiftyOneHeld) {
    BubbleFixture f;
    f.bean.boneName = "leg";
    auto* logic = f.stage.makeLogic<Logic_1_ext>("Logic_1_ext", f.bean, "F");
    // Plain nodes count towards the cap just as bubbles do, which saves making 150 real ones.
    for (int i = 0; i < 150; ++i)
        logic->addResult(engine::Node::create());
    // With 150 held a move still adds one, so the cap is reached at 151 and not at 150.
    f.rubAt(logic, Vec2(85, 35));
    EXPECT_EQ(logic->getLogicResults().size(), 151u);
    f.rubAt(logic, Vec2(85, 35));
    f.rubAt(logic, Vec2(86, 36));
    EXPECT_EQ(logic->getLogicResults().size(), 151u);
    logic->getLogicResults().erase(0);
    f.rubAt(logic, Vec2(85, 35));
    EXPECT_EQ(logic->getLogicResults().size(), 151u);
    // Two are taken out, leaving 149, and one move puts back just one: 150.
    logic->getLogicResults().erase(0);
    logic->getLogicResults().erase(0);
    f.rubAt(logic, Vec2(85, 35));
    EXPECT_EQ(logic->getLogicResults().size(), 150u);
}

TEST(BubbleLogics, WithoutAnArmatureOrABoneOrABubbleImageNoBubbleAppears) {
    BubbleFixture f;
    ToolBean notAnArmature = f.bean;
    notAnArmature.target = f.stage.content();
    auto* plain = f.stage.makeLogic<Logic_3>("Logic_3", notAnArmature, "A");
    ToolBean missingBone = f.bean;
    missingBone.boneName = "tail";
    auto* boneless = f.stage.makeLogic<Logic_3>("Logic_3", missingBone, "B");
    // Checked before the third logic is made, so the message comes from the missing bone and not
    // from the missing image.
    EXPECT_TRUE(f.stage.harness().logs().contains("操作逻辑的中的骨骼名称有误"));
    ToolBean noImage = f.bean;
    noImage.targetPath = "missing.png";
    auto* imageless = f.stage.makeLogic<Logic_3>("Logic_3", noImage, "C");
    for (Logic_3* logic : {plain, boneless, imageless}) {
        f.rubAt(logic, Vec2(95, 100));
        EXPECT_TRUE(logic->getLogicResults().empty());
    }
    // The gate stays open after a failed bubble: with the image back the next move makes one.
    imageless->getBean()->targetPath = f.bean.targetPath;
    // The bean was edited in place; the refresh makes the logic take up the new path.
    imageless->dataRefresh();
    f.rubAt(imageless, Vec2(95, 100), 0);
    EXPECT_EQ(imageless->getLogicResults().size(), 1u);
}

TEST(BubbleLogics, Logic_4PopsTenPerCheckAlongTheFingersDiagonal) {
    BubbleFixture f;
    auto* logic = f.stage.makeLogic<Logic_4>("Logic_4", f.bean, "R");
    const Vec2 finger(100, 100);
    engine::Vector<engine::Node*> handed;
    for (int i = 0; i < 12; ++i)
        handed.pushBack(f.bubbleAt(Vec2(96, 96)));
    // Just below and left of the line: its rectangle, from its centre up and right, holds (100, 100).
    engine::Node* touching = f.bubbleAt(Vec2(97, 99));
    // Entirely below the line and right of it.
    engine::Node* below = f.bubbleAt(Vec2(100, 80));
    // Far from the finger, but on the line.
    engine::Node* onTheLine = f.bubbleAt(Vec2(30, 30));
    handed.pushBack(touching);
    handed.pushBack(below);
    handed.pushBack(onTheLine);
    // Handing the same nodes over twice must not list them twice: 12 + 3 stays 15.
    logic->addNode(handed);
    logic->addNode(handed);
    EXPECT_EQ(logic->getLogicResults().size(), 15u);
    EXPECT_TRUE(logic->isCrossRect(touching, finger));
    EXPECT_FALSE(logic->isCrossRect(below, finger));
    // Distance from the finger plays no part: (30, 30) is 70 away on both axes and still counts as
    // crossed.
    EXPECT_TRUE(logic->isCrossRect(onTheLine, finger));

    logic->touchDown(finger);
    // One check falls in this stretch and takes ten of the fourteen crossed bubbles, leaving 15 -
    // 10 = 5. The next stretch takes the other four.
    f.stage.harness().runFor(0.3, 0.05f);
    EXPECT_EQ(logic->getLogicResults().size(), 5u);
    f.stage.harness().runFor(0.3, 0.05f);
    ASSERT_EQ(logic->getLogicResults().size(), 1u);
    EXPECT_EQ(logic->getLogicResults().at(0), below);
    // A popped bubble leaves the list at once but stays on its parent while it shrinks; this step
    // lets the last ones finish.
    f.stage.step(0.35f);
    for (engine::Node* bubble : handed)
        EXPECT_EQ(bubble->getParent() != nullptr, bubble == below);

    // No checks once the finger is up.
    logic->touchEnd(finger);
    // Moved to where twelve bubbles were popped before, so only the ended touch can explain why it
    // survives the next second.
    below->setPosition(96, 96);
    f.stage.step(1.0f);
    EXPECT_EQ(logic->getLogicResults().size(), 1u);
}

TEST(BubbleLogics, FoamedBubblesHandedToARinsingLogicArePoppedByIt) {
    BubbleFixture f;
    auto* foam = f.stage.makeLogic<Logic_3>("Logic_3", f.bean, "F");
    foam->touchDown(Vec2(92, 100));
    for (float x : {92.0f, 93.0f, 94.0f, 95.0f})
        f.rubAt(foam, Vec2(x, 100));
    foam->touchEnd(Vec2(95, 100));
    ASSERT_EQ(foam->getLogicResults().size(), 4u);
    // A copy, because clearResults below empties the foam logic's own list while the nodes still
    // have to be checked.
    engine::Vector<engine::Node*> bubbles = foam->getLogicResults();

    auto* rinse = f.stage.makeLogic<Logic_2_ext>("Logic_2_ext", f.bean, "R");
    rinse->addNode(bubbles);
    const Vec2 finger(96, 100);
    rinse->touchDown(finger);
    f.stage.harness().runFor(0.1, 0.05f);
    EXPECT_TRUE(rinse->getLogicResults().empty());
    f.stage.step(0.25f);
    for (engine::Node* bubble : bubbles)
        EXPECT_EQ(bubble->getParent(), nullptr);
    rinse->touchEnd(finger);

    // The foam logic still holds them; fading them out again puts nothing back.
    foam->clearResults();
    f.stage.step(0.5f);
    for (engine::Node* bubble : bubbles)
        EXPECT_EQ(bubble->getParent(), nullptr);
}

// Two rinsing logics hold the same bubbles: what one has popped is not popped, nor counted, by the other.
TEST(BubbleLogics, ABubbleAnotherLogicPoppedIsOnlyForgotten) {
    BubbleFixture f;
    auto* first = f.stage.makeLogic<Logic_4>("Logic_4", f.bean, "A");
    auto* second = f.stage.makeLogic<Logic_2_ext>("Logic_2_ext", f.bean, "B");
    engine::Vector<engine::Node*> shared;
    // Ten is what a single Logic_4 check can pop, so the first logic is done with them after one
    // check.
    for (int i = 0; i < 10; ++i)
        shared.pushBack(f.bubbleAt(Vec2(96, 96)));
    first->addNode(shared);
    second->addNode(shared);
    engine::RefPtr<engine::Node> fresh(f.bubbleAt(Vec2(97, 97))); // read after it is removed
    // Added last, as the eleventh. If the ten already popped used up the second logic's check,
    // this one would be left over.
    second->addResult(fresh.get());

    const Vec2 finger(100, 100);
    first->touchDown(finger);
    f.stage.harness().runFor(0.3, 0.05f);
    EXPECT_TRUE(first->getLogicResults().empty());
    first->touchEnd(finger);
    // Still shrinking under the first logic: the second's check pops only the fresh one, in one go.
    second->touchDown(finger);
    f.stage.harness().runFor(0.1, 0.05f);
    EXPECT_TRUE(second->getLogicResults().empty());
    f.stage.step(0.4f);
    EXPECT_EQ(fresh->getParent(), nullptr);
    for (engine::Node* bubble : shared) {
        EXPECT_EQ(bubble->getParent(), nullptr);
        // No shrinking action may be left running on a bubble that two logics have held.
        EXPECT_EQ(bubble->getNumberOfRunningActions(), 0u);
    }
    second->touchEnd(finger);
}

TEST(BubbleLogics, PoppingStopsWithItsLogicWhenTheTouchNeverEnded) {
    BubbleFixture f;
    auto* logic = f.stage.makeLogic<Logic_4>("Logic_4", f.bean, "R");
    logic->addResult(f.bubbleAt(Vec2(96, 96)));
    logic->touchDown(Vec2(100, 100));
    // Kept so that the scheduler can still be asked about this target after the logic has been
    // dropped.
    engine::Ref* const address = logic;
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    EXPECT_TRUE(scheduler->isScheduled(schedule_selector(Logic_4::checkBubbles), address));
    // The scene, the manager's tools and the test's own hold on the logic go in turn, with no
    // touchEnd, so the check has to be unscheduled by the logic's own end.
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    f.stage.manager()->clear(true);
    f.stage.dropLogic(logic);
    f.stage.step(0.5f);
    EXPECT_FALSE(scheduler->isScheduled(schedule_selector(Logic_4::checkBubbles), address));
}

} // namespace
