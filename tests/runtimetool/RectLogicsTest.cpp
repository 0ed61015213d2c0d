// The bone-rectangle logics, the stock ones and the game's, on a synthetic armature as tables of moves:
// which bones are selected by the bean's bone name, which one a point finds, and what revealing, hiding and
// fading do to it.
#include "kit/LogicTestKit.h"

#include "depends/component/runtimetool/tool_effect/RectLogics.h"

#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"

#include <gtest/gtest.h>
#include <map>

using engine::Vec2;

namespace {

// Pictures are centred on their bones. With the doll at (100, 100):
//   hair_left   (60, 90) - (80, 110)      hair_right  (120, 90) - (140, 110)
//   top_hair    (85, 125) - (115, 155)    top_hairpin (95, 135) - (115, 155), over top_hair
//   mid         (90, 50) - (110, 70)      bare_hair   no picture
const char* const kDoll = R"({"frameRate": 10, "armatures": [{"name": "doll", "bones": [
    {"name": "hair_left", "x": -30, "displays": [{"image": "square20.png"}]},
    {"name": "hair_right", "x": 30, "displays": [{"image": "square20.png"}]},
    {"name": "top_hair", "y": 40, "displays": [{"image": "square30.png"}]},
    {"name": "top_hairpin", "x": 5, "y": 45, "displays": [{"image": "square20.png"}]},
    {"name": "mid", "y": -40, "displays": [{"image": "square20.png"}]},
    {"name": "bare_hair", "y": -80}]}]})";

// kTop lies in top_hair alone, because top_hairpin starts at x = 95, while kOverlap lies in both
// pictures. The other named points are the centres of their bones, and kNowhere is outside every
// rectangle.
const Vec2 kLeft(70, 100), kRight(130, 100), kTop(90, 130), kOverlap(105, 145), kMid(100, 60),
    kNowhere(10, 10);

// One row of a gesture: the same move repeated. Rows run in order on one logic object, so whatever
// the logic counts or remembers carries over from row to row.
struct Moves {
    Vec2 previous;
    // The number matters for the counting logics. For example, 41 moves over hair_right, 5 over
    // mid and 1 over hair_left make 42 counted moves, since mid is not in the "hair" group, and
    // the fade lands on the bone under the last one.
    int times;
};

struct RectCase {
    // Also becomes the suffix of the generated test name, so it must be unique in the table and
    // hold only characters allowed in an identifier.
    const char* name;
    const char* logic;
    // Usually a piece of text looked for anywhere in a bone's name: "_hairp" selects top_hairpin
    // and "right" selects hair_right. MyLogic_3 takes a list of full names in braces instead.
    const char* boneName;
    // Every display starts at this opacity.
    uint8_t startOpacity;
    // Must hold at least one row, because the test reads front() for the touch down and back() for
    // the touch end.
    std::vector<Moves> moves;
    // Names in the order they were reported, repeats included. This is what tells Logic_5, which
    // reports a revealed bone once, from Logic_6, which reports the same bone on each of three
    // moves.
    std::vector<std::string> reported;
    // Bones left out of this map are not checked. A bone listed here must have a picture, because
    // the test dereferences its display node.
    std::map<std::string, int> opacityAfter;
    // How many children the stage content gains during the gesture. A fade step adds one;
    // revealing, hiding and listing add none.
    size_t bursts;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const RectCase& c, std::ostream* out) {
    *out << c.name;
}

// Carries no state of its own. Each case builds its stage, doll and logic inside the test body, so
// the opacities and counters of one case cannot reach the next.
class BoneRectangles : public ::testing::TestWithParam<RectCase> {};

// Builds the doll, makes the logic by its registered name, replays the gesture and then compares
// three independent results: the events sent, the opacities left on the bones and the children
// added to the stage. No frame is stepped in between, so the results are those of the touch calls
// alone.
TEST_P(BoneRectangles, ActOnTheBoneUnderThePreviousPoint) {
    const RectCase& c = GetParam();
    LogicStage stage;
    // The picture sizes fix the rectangles that the points are chosen for. A 20 x 20 picture on
    // the bone at (70, 100) covers (60, 90) to (80, 110), so changing a size here moves the edges
    // the cases rely on.
    stage.picture("square20.png", 20, 20, uniform(engine::Color4B(90, 60, 30, 255)));
    stage.picture("square30.png", 30, 30, uniform(engine::Color4B(90, 60, 30, 255)));
    // A real particle file on disk gives the fade step something to load. It goes to the harness's
    // writable path, so the test needs no resource of its own.
    const std::string puff = stage.harness().writablePath() + "/puff.plist";
    engine::FileUtils::getInstance()->writeStringToFile(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>maxParticles</key><integer>4</integer><key>particleLifespan</key><real>0.2</real>"
        "<key>duration</key><real>0.1</real></dict></plist>\n",
        puff);
    engine::armature::Armature* doll = stage.addArmature(kDoll, "doll", Vec2(100, 100));
    ASSERT_NE(doll, nullptr);
    // A bone without a picture, such as bare_hair, has no display node and is skipped. The opacity
    // is set before the logic exists, so the gesture starts from a known value on every picture.
    for (const auto& bone : doll->getBoneDic())
        if (engine::Node* display = bone.second->getDisplayRenderNode())
            display->setOpacity(c.startOpacity);
    ToolBean bean;
    bean.target = doll;
    bean.boneName = c.boneName;
    // Must exist before the first touch, since the events are read from it once the gesture has
    // ended.
    LogicEventLog events;
    OperateLogic_rect* logic = stage.makeLogic<OperateLogic_rect>(c.logic, bean, "T");
    // Stops the test here when the name makes nothing or makes another class, because each later
    // step dereferences the logic.
    ASSERT_NE(logic, nullptr);
    // The bean's particle is the burst of a fade step; the logic's own particle comes with it.
    logic->getBean()->particle = puff;
    // Taken once the doll and the logic are in place, so the difference at the end counts only
    // what the gesture added.
    const size_t childrenBefore = stage.content()->getChildrenCount();

    // The touch down is not a counted move: a row of 42 moves over hair_left gives exactly one
    // fade step, and a row of 41 gives none.
    logic->touchDown(c.moves.front().previous);
    // The 3 point offset keeps the current point over the same bones as the previous one. From
    // kTop it leads to (93, 133), still left of top_hairpin's edge at x = 95.
    for (const Moves& moves : c.moves)
        for (int i = 0; i < moves.times; ++i)
            logic->touchMove(moves.previous, moves.previous + Vec2(3, 3));
    logic->touchEnd(c.moves.back().previous);

    std::vector<std::string> reported;
    for (const LogicEvent& event : events.entries) {
        EXPECT_EQ(event.event, "logic_done");
        EXPECT_EQ(event.tool, logic->getTool());
        reported.push_back(event.name);
    }
    // Comparing whole vectors checks order and repeats as well as names, so a bone reported once
    // too often fails just like a missing one.
    EXPECT_EQ(reported, c.reported);
    for (const auto& [bone, opacity] : c.opacityAfter)
        EXPECT_EQ(doll->getBone(bone)->getDisplayRenderNode()->getOpacity(), opacity) << bone;
    EXPECT_EQ(stage.content()->getChildrenCount() - childrenBefore, c.bursts);
}

// One report for each of the five steps from full opacity to nothing: a step takes 51, so 255 goes
// to 204, 153, 102, 51 and 0. Logic_8 needs 5 x 42 = 210 moves for that, and more moves add no
// report. A bone that starts at 50, less than one step, is left as it is.
const std::vector<std::string> kFive(5, "hair_left");

// The stock logics, then the game's own on the same doll (the stage's tools do not show their use picture
// until they are used, so Logic_6_visiable leaves the bone).

INSTANTIATE_TEST_SUITE_P(
    StockLogics, BoneRectangles,
    ::testing::Values(
        RectCase{"revealOncePerBone",
                 "Logic_5",
                 "hair",
                 0,
                 {{kLeft, 3}, {kRight, 1}, {kLeft, 1}},
                 {"hair_left", "hair_right"},
                 {{"hair_left", 255}, {"hair_right", 255}, {"top_hair", 0}},
                 0},
        RectCase{"revealTheFirstNameOfAnOverlap",
                 "Logic_5",
                 "hair",
                 0,
                 {{kOverlap, 1}, {kOverlap, 1}},
                 {"top_hair", "top_hairpin"},
                 {{"top_hair", 255}, {"top_hairpin", 255}},
                 0},
        RectCase{
            "revealOutsideTheGroup", "Logic_5", "hair", 0, {{kMid, 2}, {kNowhere, 2}}, {}, {{"mid", 0}}, 0},
        RectCase{"revealEveryBoneForAnEmptyName",
                 "Logic_5",
                 "",
                 0,
                 {{kMid, 1}, {kTop, 1}},
                 {"mid", "top_hair"},
                 {{"mid", 255}, {"top_hair", 255}},
                 0},
        RectCase{"hideOnEveryMove",
                 "Logic_6",
                 "hair",
                 255,
                 {{kLeft, 3}, {kTop, 1}},
                 {"hair_left", "hair_left", "hair_left", "top_hair"},
                 {{"hair_left", 0}, {"top_hair", 0}, {"hair_right", 255}},
                 0},
        RectCase{"hideByANameInTheMiddle",
                 "Logic_6",
                 "_hairp",
                 255,
                 {{kTop, 1}, {kOverlap, 1}},
                 {"top_hairpin"},
                 {{"top_hair", 255}, {"top_hairpin", 0}},
                 0},
        RectCase{"hideByANameAtTheEnd",
                 "Logic_6",
                 "right",
                 255,
                 {{kLeft, 1}, {kRight, 1}},
                 {"hair_right"},
                 {{"hair_left", 255}, {"hair_right", 0}},
                 0},
        RectCase{"fadeNotBefore42CountedMoves",
                 "Logic_8",
                 "hair",
                 255,
                 {{kLeft, 41}, {kNowhere, 30}},
                 {},
                 {{"hair_left", 255}},
                 0},
        RectCase{"fadeOneStepAtThe42nd",
                 "Logic_8",
                 "hair",
                 255,
                 {{kLeft, 42}},
                 {"hair_left"},
                 {{"hair_left", 204}},
                 1},
        RectCase{"fadeCountsMovesOverAnyBone",
                 "Logic_8",
                 "hair",
                 255,
                 {{kRight, 41}, {kMid, 5}, {kLeft, 1}},
                 {"hair_left"},
                 {{"hair_left", 204}, {"hair_right", 255}},
                 1},
        RectCase{
            "fadeToNothingInFiveSteps", "Logic_8", "hair", 255, {{kLeft, 210}}, kFive, {{"hair_left", 0}}, 5},
        RectCase{"fadeStopsAtNothing", "Logic_8", "hair", 255, {{kLeft, 300}}, kFive, {{"hair_left", 0}}, 5},
        RectCase{"fadeIgnoresAFaintBone", "Logic_8", "hair", 50, {{kLeft, 100}}, {}, {{"hair_left", 50}}, 0},
        RectCase{"listedBonesReportEveryMove",
                 "MyLogic_3",
                 "{hair_left,top_hairpin,mid}",
                 255,
                 {{kLeft, 2}, {kRight, 1}, {kOverlap, 1}, {kTop, 1}, {kMid, 1}},
                 {"hair_left", "hair_left", "top_hairpin", "mid"},
                 {{"hair_left", 255}, {"mid", 255}},
                 0},
        RectCase{"gameHiderHidesOnEveryMove",
                 "MyLogic_e6",
                 "hair",
                 255,
                 {{kRight, 2}, {kMid, 1}},
                 {"hair_right", "hair_right"},
                 {{"hair_right", 0}, {"mid", 255}},
                 0},
        RectCase{"hiddenToolLeavesTheBone",
                 "Logic_6_visiable",
                 "top",
                 255,
                 {{kOverlap, 2}},
                 {},
                 {{"top_hair", 255}, {"top_hairpin", 255}},
                 0},
        RectCase{"quickFadeAtThe22nd",
                 "Logic_8_s",
                 "hair",
                 255,
                 {{kLeft, 21}, {kNowhere, 9}, {kLeft, 1}},
                 {"hair_left"},
                 {{"hair_left", 204}},
                 1},
        RectCase{
            "quickFadeToNothing", "Logic_8_s", "hair", 255, {{kLeft, 200}}, kFive, {{"hair_left", 0}}, 5}),
    [](const ::testing::TestParamInfo<RectCase>& info) { return std::string(info.param.name); });

// Works on the base class directly, without events or opacities, to pin down which rectangles it
// holds, how a point is looked up in them and when they are measured again.
TEST(BoneRectangleLogic, TakesTheRectanglesOnceAndOnlyForBonesWithPictures) {
    LogicStage stage;
    stage.picture("square20.png", 20, 20, uniform(engine::Color4B(90, 60, 30, 255)));
    stage.picture("square30.png", 30, 30, uniform(engine::Color4B(90, 60, 30, 255)));
    engine::armature::Armature* doll = stage.addArmature(kDoll, "doll", Vec2(100, 100));
    ToolBean bean;
    bean.target = doll;
    bean.boneName = "hair";
    auto* logic = stage.makeLogic<OperateLogic_rect>("OperateLogic_rect", bean, "T");
    std::vector<std::string> names;
    for (const auto& entry : logic->getBoneRects())
        names.push_back(entry.first);
    // bare_hair matches the name but has no picture, and mid has a picture but does not match. The
    // order counts too: a point in both top_hair and top_hairpin is answered with the earlier
    // name.
    EXPECT_EQ(names, (std::vector<std::string>{"hair_left", "hair_right", "top_hair", "top_hairpin"}));
    // In stage coordinates: the doll's x of 100 plus the bone's -30 gives the centre 70, and half
    // the picture's width leaves 60. For y it is 100 - 10 = 90.
    EXPECT_EQ(logic->getBoneRects().at("hair_left"), engine::Rect(60, 90, 20, 20));
    // Edges belong to the rectangle.
    EXPECT_EQ(logic->isInRect(Vec2(80, 110)), "hair_left");
    // Half a point past the right edge at x = 80 is already outside. "no_rect" is the answer for a
    // point that hits no bone, so it cannot serve as a bone name.
    EXPECT_EQ(logic->isInRect(Vec2(80.5f, 110)), "no_rect");

    // The model moves on; the rectangles stay where they were taken.
    doll->setPosition(300, 300);
    // A full frame passes after the move, which shows that the stage's update does not measure the
    // rectangles again either.
    stage.step();
    EXPECT_EQ(logic->isInRect(kLeft), "hair_left");
    // Measures again from the doll's present place. hair_left now covers (260, 290) to (280, 310),
    // so the old point finds nothing. Code that moves a model has to call this before it relies on
    // hits.
    logic->dataRefresh();
    EXPECT_EQ(logic->isInRect(kLeft), "no_rect");

    // The target is a plain layer rather than an armature. The logic is still made, but holds no
    // rectangles.
    ToolBean notAnArmature = bean;
    notAnArmature.target = stage.content();
    auto* blind = stage.makeLogic<OperateLogic_rect>("Logic_6", notAnArmature, "U");
    EXPECT_TRUE(blind->getBoneRects().empty());
    // There is nothing to compare afterwards: the move only has to return without touching bones
    // that do not exist.
    blind->touchMove(kLeft, kLeft);
}

} // namespace
