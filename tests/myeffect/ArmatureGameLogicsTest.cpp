// The game's logics on a synthetic bone armature: the foam makers, the fading painter, the fast popper,
// the reporting eraser, the item painters and the bone-rectangle reporters, hiders and faders.
#include "kit/LogicTestKit.h"

#include "myeffect/ArmatureLogics.h"
#include "myeffect/BoneRectLogics.h"

#include "engine/render/RenderTexture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

using engine::Color4B;
using engine::Vec2;

namespace {

// The colours tell which picture a pixel came from: red is the face or a plain lips item, blue
// lips item 5 or the new hair, green item 5 of lips group 2.
const Color4B kOpaque(200, 120, 60, 255), kClear(0, 0, 0, 0), kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255),
    kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255);

// "arm" shows a 20 x 10 picture opaque on its left half, drawn at half size by the bone's scale; "cheek" has
// no display. With the doll at (100, 100) the arm's picture spans (95, 97.5) to (105, 102.5).
const char* const kDoll = R"({"frameRate": 10, "armatures": [{"name": "doll", "bones": [
    {"name": "arm", "scaleX": 0.5, "scaleY": 0.5, "displays": [{"image": "half.png"}]},
    {"name": "cheek", "y": -60}]}]})";

// A stage with the doll on it and a bean aimed at the "arm" bone. Tests that need another bone or
// picture change the bean before they pass it to makeLogic.
struct GameFixture {
    LogicStage stage;
    engine::armature::Armature* doll = nullptr;
    ToolBean bean;

    explicit GameFixture(int width = 320, int height = 320) : stage(width, height) {
        stage.picture("half.png", 20, 10, [](int x, int) { return x < 10 ? kOpaque : kClear; });
        stage.picture("face.png", 32, 32, uniform(kRed));
        stage.picture("dot.png", 4, 4, uniform(kWhite));
        // Only item 5 is blue, so painting with any other item of the set would show up as red.
        for (int i = 1; i <= 5; ++i)
            stage.picture("makeup/lips/" + std::to_string(i) + ".png", 32, 32,
                          uniform(i == 5 ? kBlue : kRed));
        // Same item number as the blue picture but inside group 2; the green proves that the group
        // was used in the path.
        stage.picture("makeup/lips/2/5.png", 32, 32, uniform(kGreen));
        doll = stage.addArmature(kDoll, "doll", Vec2(100, 100));
        bean.target = doll;
        bean.boneName = "arm";
        bean.targetPath = stage.picture("bubble.png", 8, 8, uniform(kWhite));
        bean.brushPath = "dot.png";
    }
    // Sends one move and then lets "after" seconds pass, which spaces it from the next move for
    // logics that limit how often they act.
    void rubAt(OperateLogic* logic, const Vec2& point, float after) {
        logic->touchMove(point, point + Vec2(1, 0));
        stage.harness().runFor(after, after);
    }
    // Gives null when the cheek shows no painter. The bone has no display of its own, so a painter
    // is there only once a logic has put it there.
    ScribbleArmatureNode* cheekPainter() const {
        return dynamic_cast<ScribbleArmatureNode*>(doll->getBone("cheek")->getDisplayRenderNode());
    }
};

// The cheek's 32 x 32 canvas spans (84, 24) to (116, 56).
Vec2 cheekWorld(float x, float y) {
    // The bone lies 60 below the doll, so its centre is (100, 40) and the canvas corner is 16 less
    // each way: (84, 24). Canvas point (16, 16) is thus world (100, 40).
    return Vec2(84 + x, 24 + y);
}

TEST(ArmatureGameLogics, FoamMakersAtTheBonesScaleOrTheirOwnSize) {
    GameFixture f;
    auto* scaled = f.stage.makeLogic<MyLogic_1>("MyLogic_1", f.bean, "A");
    auto* plain = f.stage.makeLogic<MyLogic_5>("MyLogic_5", f.bean, "B");
    // Both rectangles start at the same corner. The bone's scale of 0.5 makes MyLogic_1's 10 x 5,
    // while MyLogic_5 keeps the picture's full 20 x 10.
    EXPECT_EQ(scaled->getSkinRect(), engine::Rect(95, 97.5f, 10, 5));
    EXPECT_EQ(plain->getSkinRect(), engine::Rect(95, 97.5f, 20, 10));
    // Opaque in the half-size picture's left half; outside the scaled rectangle but inside the unscaled one.
    EXPECT_TRUE(scaled->isInRect(Vec2(97, 100)));
    // x = 103 is 8 into the 10 wide picture, past its opaque 5, so being inside the rectangle is
    // not enough.
    EXPECT_FALSE(scaled->isInRect(Vec2(103, 100)));
    EXPECT_FALSE(scaled->isInRect(Vec2(108, 100)));
    // Unscaled, the same point is 8 into an opaque part 10 wide and counts; x = 108 is 13 in, on
    // the clear half.
    EXPECT_TRUE(plain->isInRect(Vec2(103, 100)));
    EXPECT_FALSE(plain->isInRect(Vec2(108, 100)));
}

TEST(ArmatureGameLogics, MyLogic_1HoldsAtMost151BubblesAndMyLogic_5HasNoLimit) {
    GameFixture f;
    auto* capped = f.stage.makeLogic<MyLogic_1>("MyLogic_1", f.bean, "A");
    auto* free = f.stage.makeLogic<MyLogic_5>("MyLogic_5", f.bean, "B");
    // Two moves 0.01 s apart: the gate lets one through.
    f.rubAt(capped, Vec2(97, 100), 0.01f);
    // This move comes 0.01 s after the first and is dropped. The 0.03 s that follow let the gate
    // open again before the loop.
    f.rubAt(capped, Vec2(97, 100), 0.03f);
    EXPECT_EQ(capped->getLogicResults().size(), 1u);
    for (int i = 0; i < 160; ++i) {
        f.rubAt(capped, Vec2(97, 100), 0.03f);
        // The rubAt call before this lets 0.03 s pass in each round, so these moves are spaced out
        // as well.
        free->touchMove(Vec2(97, 100), Vec2(98, 100));
    }
    // One bubble from before the loop and 160 accepted moves would make 161, so it is the limit
    // that stops the count at 151.
    EXPECT_EQ(capped->getLogicResults().size(), 151u);
    EXPECT_EQ(free->getLogicResults().size(), 160u);
    EXPECT_EQ(capped->getLogicResults().at(0)->getLocalZOrder(), -1);
    EXPECT_EQ(free->getLogicResults().at(0)->getLocalZOrder(), 10);
    // The bubbles hang on the stage's content and not on the doll or its bone.
    for (engine::Node* bubble : free->getLogicResults())
        EXPECT_EQ(bubble->getParent(), f.stage.content());
}

TEST(ArmatureGameLogics, MyLogic_e1LeavesAnEmptyOpaqueCanvasAfterTheRelease) {
    GameFixture f;
    f.bean.boneName = "cheek";
    f.bean.targetPath = "face.png";
    auto* logic = f.stage.makeLogic<MyLogic_e1>("MyLogic_e1", f.bean, "P");
    // A first touch and release comes before the painter is looked up, since the cheek has no
    // display of its own.
    logic->touchDown(cheekWorld(16, 16));
    logic->touchEnd(cheekWorld(16, 16));
    ScribbleArmatureNode* painter = f.cheekPainter();
    ASSERT_NE(painter, nullptr);
    // The stroke runs from x = 6 to x = 26 at one height, so the point read at (16, 16) lies in
    // its middle.
    logic->touchDown(cheekWorld(6, 16));
    logic->touchMove(cheekWorld(6, 16), cheekWorld(26, 16));
    EXPECT_EQ(readCanvas(painter).at(16, 16), kRed);
    logic->touchEnd(cheekWorld(26, 16));
    f.stage.step(0.35f);
    EXPECT_EQ(readCanvas(painter).at(16, 16), kClear);
    // The fade must hand the canvas back at full opacity; left at 0, the next stroke would be
    // painted but not seen.
    EXPECT_EQ(painter->getCanvas()->getSprite()->getOpacity(), 255);
}

TEST(ArmatureGameLogics, MyLogic_e4ChecksEveryTenthOfASecond) {
    GameFixture f;
    auto* logic = f.stage.makeLogic<MyLogic_e4>("MyLogic_e4", f.bean, "R");
    // Twelve bubbles near the touch point are handed to the logic with addResult. One check takes
    // away ten, so the list goes from 12 to 2 and then to 0.
    for (int i = 0; i < 12; ++i) {
        engine::Sprite* bubble = engine::Sprite::create(f.bean.targetPath);
        bubble->setPosition(96, 96);
        f.stage.content()->addChild(bubble);
        logic->addResult(bubble);
    }
    logic->touchDown(Vec2(100, 100));
    // The finger does not move in between: passing time alone drives the checks while the touch is
    // down.
    f.stage.harness().runFor(0.1, 0.05f);
    EXPECT_EQ(logic->getLogicResults().size(), 2u);
    f.stage.harness().runFor(0.1, 0.05f);
    EXPECT_TRUE(logic->getLogicResults().empty());
    logic->touchEnd(Vec2(100, 100));
}

TEST(ArmatureGameLogics, MyLogic_11ReportsEveryReleaseAndLeavesAMultiplyingBrush) {
    GameFixture f;
    f.bean.boneName = "cheek";
    f.bean.targetPath = "face.png";
    auto* painterLogic = f.stage.makeLogic<MyLogic_e1>("MyLogic_e1", f.bean, "P");
    // Touches the cheek first so that it has a painter, which the eraser made below must find
    // among its scribble nodes.
    painterLogic->touchDown(cheekWorld(16, 16));
    ToolBean eraser = f.bean;
    eraser.boneName = "{cheek}";
    LogicEventLog events;
    auto* logic = f.stage.makeLogic<MyLogic_11>("MyLogic_11", eraser, "E");
    ASSERT_EQ(logic->getScribbleNodes().size(), 1u);
    // Starts from a different brush, so the multiplying one found after the release must have been
    // set by the eraser.
    f.cheekPainter()->useBrush(Scribble::kBrushReplace);
    logic->touchDown(cheekWorld(1, 1));
    logic->touchEnd(cheekWorld(1, 1));
    EXPECT_EQ(f.cheekPainter()->getScribble()->getBrushType(), Scribble::kBrushMultiplyAlpha);
    // A second touch at the same spot shows that the report is repeated and not given once per
    // logic.
    logic->touchDown(cheekWorld(1, 1));
    logic->touchEnd(cheekWorld(1, 1));
    EXPECT_EQ(events.count("logic_done"), 2u);
    EXPECT_EQ(events.count("logic_begin"), 2u);
    // The event carries the bone name as the bean wrote it, braces included, and not the name of
    // the bone found.
    EXPECT_EQ(events.entries.back(), named("logic_done", logic->getTool(), "{cheek}"));
}

TEST(ArmatureGameLogics, ItemPaintersTakeANewItemAtOnceWithTheirBlend) {
    GameFixture f;
    f.bean.boneName = "cheek";
    f.bean.targetPath = "lips";
    auto* grouped = f.stage.makeLogic<MyLogic_4_ex>("MyLogic_4_ex", f.bean, "G");
    ScribbleArmatureNode* painter = f.cheekPainter();
    ASSERT_NE(painter, nullptr);
    // The first number is the group and the second the item; together with the bean's "lips" they
    // form the path checked below.
    grouped->updateIndex(2, 5);
    EXPECT_EQ(grouped->getIndex(), 5);
    EXPECT_EQ(grouped->getTargetFile(), "makeup/lips/2/5.png");
    // The painter already has the new target: a stroke without a new touch down paints it.
    painter->useBrush(Scribble::kBrushReplace);
    painter->paint(cheekWorld(16, 16));
    EXPECT_EQ(readCanvas(painter).at(16, 16), kGreen);

    // This logic works on the same bone, and the painter fetched earlier must show its new item,
    // so the existing painter is reused.
    auto* single = f.stage.makeLogic<MyLogic_4>("MyLogic_4", f.bean, "S");
    single->updateIndex(5);
    EXPECT_EQ(single->getTargetFile(), "makeup/lips/5.png");
    // Paints away from the green spot at (16, 16), so the blue read here can only come from this
    // stroke.
    painter->paint(cheekWorld(4, 4));
    EXPECT_EQ(readCanvas(painter).at(4, 4), kBlue);

    struct BlendCase {
        const char* name;
        Scribble::BrushType type;
    };
    // All three cases share one painter. Replace comes last, after alpha blend, so it must be set
    // anew and cannot be left over from the earlier strokes.
    for (const BlendCase& c : {BlendCase{"MyLogic_4_s", Scribble::kBrushPremultiplied},
                               BlendCase{"MyLogic_4_s_alpha", Scribble::kBrushAlphaBlend},
                               BlendCase{"MyLogic_4", Scribble::kBrushReplace}}) {
        SCOPED_TRACE(c.name);
        // The name chooses the class to build; the shared base Logic_10 is enough for the calls
        // made here.
        auto* logic = f.stage.makeLogic<Logic_10>(c.name, f.bean, c.name);
        logic->touchDown(cheekWorld(16, 16));
        EXPECT_EQ(painter->getScribble()->getBrushType(), c.type);
        ASSERT_EQ(logic->getLogicResults().size(), 1u);
        logic->touchEnd(cheekWorld(16, 16));
    }
}

// Bone pictures are centred on their bones. With the doll at (100, 100):
//   lock_a (60, 90) - (80, 110), lock_b (120, 90) - (140, 110), band (90, 130) - (110, 150).
const char* const kHead = R"({"frameRate": 10, "armatures": [{"name": "head", "bones": [
    {"name": "lock_a", "x": -30, "displays": [{"image": "square.png"}]},
    {"name": "lock_b", "x": 30, "displays": [{"image": "square.png"}]},
    {"name": "band", "y": 40, "displays": [{"image": "square.png"}]}]}]})";

// A stage with a head of three bones. The position can be chosen so that a test can place a bone
// under a given screen point.
struct HeadFixture {
    LogicStage stage;
    engine::armature::Armature* head = nullptr;
    ToolBean bean;

    explicit HeadFixture(int width = 320, int height = 320, Vec2 at = Vec2(100, 100)) : stage(width, height) {
        stage.picture("square.png", 20, 20, uniform(kOpaque));
        stage.picture("hair/curls/1.png", 20, 20, uniform(kBlue));
        head = stage.addArmature(kHead, "head", at);
        bean.target = head;
    }
    // Reads the opacity of the node the bone shows, which is how the tests measure both hiding and
    // fading.
    uint8_t opacityOf(const char* bone) const {
        return head->getBone(bone)->getDisplayRenderNode()->getOpacity();
    }
};

TEST(BoneRectGameLogics, MyLogic_3ReportsEveryMoveOverAListedBone) {
    HeadFixture f;
    // Braces hold a list of exact names. "nothing" has no bone and is left out, and the rectangles
    // come back sorted by name, not in list order.
    f.bean.boneName = "{lock_a,band,nothing}";
    LogicEventLog events;
    auto* logic = f.stage.makeLogic<MyLogic_3>("MyLogic_3", f.bean, "T");
    std::vector<std::string> names;
    for (const auto& entry : logic->getBoneRects())
        names.push_back(entry.first);
    EXPECT_EQ(names, (std::vector<std::string>{"band", "lock_a"}));
    // Two moves on lock_a give two reports, the one on lock_b gives none because it is not listed,
    // and the last falls on band.
    for (Vec2 at : {Vec2(70, 100), Vec2(70, 100), Vec2(130, 100), Vec2(100, 140)})
        logic->touchMove(at, at);
    std::vector<std::string> reported;
    for (const LogicEvent& event : events.entries)
        reported.push_back(event.name);
    EXPECT_EQ(reported, (std::vector<std::string>{"lock_a", "lock_a", "band"}));
    EXPECT_EQ(f.opacityOf("lock_a"), 255);
}

TEST(BoneRectGameLogics, HidersHideTheBoneUnderTheFingerTheVisibleOneOnlyWhileTheToolShows) {
    HeadFixture f;
    // Without braces, "lock" stands for both lock_a and lock_b.
    f.bean.boneName = "lock";
    LogicEventLog events;
    auto* hider = f.stage.makeLogic<OperateLogic_rect>("MyLogic_e6", f.bean, "H");
    hider->touchMove(Vec2(70, 100), Vec2(71, 100));
    // The second move finds the bone already hidden and still reports, which makes the count 2.
    hider->touchMove(Vec2(70, 100), Vec2(71, 100));
    EXPECT_EQ(f.opacityOf("lock_a"), 0);
    EXPECT_EQ(events.count("logic_done"), 2u);

    auto* shown = f.stage.makeLogic<OperateLogic_rect>("Logic_6_visiable", f.bean, "V");
    // With the tool's use sprite hidden, the same move must neither hide lock_b nor add a report.
    shown->getTool()->getUseSprite()->setVisible(false);
    shown->touchMove(Vec2(130, 100), Vec2(131, 100));
    EXPECT_EQ(f.opacityOf("lock_b"), 255);
    EXPECT_EQ(events.count("logic_done"), 2u);
    shown->getTool()->getUseSprite()->setVisible(true);
    shown->touchMove(Vec2(130, 100), Vec2(131, 100));
    EXPECT_EQ(f.opacityOf("lock_b"), 0);
    EXPECT_EQ(events.entries.back(), named("logic_done", shown->getTool(), "lock_b"));
}

TEST(BoneRectGameLogics, Logic_8_sFadesOneStepPer22CountedMoves) {
    HeadFixture f;
    f.bean.boneName = "lock";
    LogicEventLog events;
    auto* logic = f.stage.makeLogic<OperateLogic_rect>("Logic_8_s", f.bean, "F");
    // Each pair is further moves and the opacity after them, so the totals are 21, 22, 44, 110 and
    // 210. A step takes off 51, and five steps of 22 moves bring 255 to 0 at 110.
    const std::vector<std::pair<int, int>> steps = {{21, 255}, {1, 204}, {22, 153}, {66, 0}, {100, 0}};
    for (const auto& [moves, opacity] : steps) {
        for (int i = 0; i < moves; ++i)
            logic->touchMove(Vec2(70, 100), Vec2(71, 100));
        EXPECT_EQ(f.opacityOf("lock_a"), opacity);
    }
    // One report for each of the five steps; the last 100 moves, made at opacity 0, add none.
    EXPECT_EQ(events.count("logic_done"), 5u);
}

struct RubCase {
    const char* name;
    Vec2 at;
    bool counts;
};

// GoogleTest finds this by the argument's type and prints the case name in place of the raw bytes.
void PrintTo(const RubCase& c, std::ostream* out) {
    *out << c.name;
}

class HairRubber : public ::testing::TestWithParam<RubCase> {};

// 640 x 960: the sides of the head are x < 213.3 or x > 426.7, above y = 480.
TEST_P(HairRubber, SwapsTheHairPictureEvery92CountedMovesAtTheSidesOfTheHead) {
    const RubCase& c = GetParam();
    // lock_a lies 30 left of the head, so this offset centres it on the touch point: for (100,
    // 700) the head stands at (130, 700).
    HeadFixture f(640, 960, c.at + Vec2(30, 0));
    f.bean.boneName = "lock_a";
    f.bean.targetPath = "curls";
    auto* logic = f.stage.makeLogic<Mylogic_8_EX>("Mylogic_8_EX", f.bean, "X");
    auto* shown = dynamic_cast<engine::Sprite*>(f.head->getBone("lock_a")->getDisplayRenderNode());
    ASSERT_NE(shown, nullptr);
    engine::Texture2D* before = shown->getTexture();
    // One move short of the 92 needed, so the picture must still be the old one, even where moves
    // count.
    for (int i = 0; i < 91; ++i)
        logic->touchMove(c.at, c.at);
    EXPECT_EQ(shown->getTexture(), before);
    logic->touchMove(c.at, c.at);
    f.stage.step();
    EXPECT_EQ(shown->getTexture() != before, c.counts);
    if (c.counts) {
        EXPECT_EQ(f.stage.harness().pixelAt(c.at), kBlue);
    }
}

// The last two cases each break one condition: x = 320 is high enough but between the sides, and
// (100, 400) is at the side but below 480.
INSTANTIATE_TEST_SUITE_P(BoneRectGameLogics, HairRubber,
                         ::testing::Values(RubCase{"leftSideUpperHalf", {100, 700}, true},
                                           RubCase{"rightSideUpperHalf", {500, 600}, true},
                                           RubCase{"middleThird", {320, 700}, false},
                                           RubCase{"lowerHalf", {100, 400}, false}),
                         [](const ::testing::TestParamInfo<RubCase>& info) {
                             // The names become part of the test names, so they must be plain
                             // letters and digits without spaces.
                             return std::string(info.param.name);
                         });

} // namespace
