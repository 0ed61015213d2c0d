// The hair-section chooser on a five-piece skeleton with masks written in the test: which entry a point
// chooses, the slot colours while dragging, the report on release, and the masks the choosers share.
#include "kit/LogicTestKit.h"

#include "myeffect/HairChooserLogic.h"

#include "engine/scene/Layer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"

#include <gtest/gtest.h>
#include <sstream>

using engine::Color4B;
using engine::Vec2;

namespace {

const char* const kPieces[] = {"juanfa3_1_1", "juanfa3_2_1", "juanfa3_3_1", "juanfa3_4_1", "juanfa3_5_1"};

// Every piece 40 x 40 except the fifth, 80 x 40 across the middle. With the model at (W/2, 480):
//   1: x - 120 .. x - 80, 2: x - 80 .. x - 40, 3: x + 40 .. x + 80, 4: x + 80 .. x + 120, all y 460 .. 500;
//   5: x - 40 .. x + 40, y 520 .. 560.
std::string atlas() {
    std::ostringstream text;
    text << "page.png\nsize: 256, 64\nformat: RGBA8888\nfilter: Nearest, Nearest\nrepeat: none\n";
    for (int i = 0; i < 4; ++i)
        text << kPieces[i] << "\n  xy: " << i * 40 << ", 0\n  size: 40, 40\n";
    text << kPieces[4] << "\n  xy: 160, 0\n  size: 80, 40\n";
    return text.str();
}

const char* const kModel = R"({"bones": [{"name": "root"}],
    "slots": [{"name": "juanfa3_1_1", "bone": "root", "attachment": "juanfa3_1_1"},
              {"name": "juanfa3_2_1", "bone": "root", "attachment": "juanfa3_2_1"},
              {"name": "juanfa3_3_1", "bone": "root", "attachment": "juanfa3_3_1"},
              {"name": "juanfa3_4_1", "bone": "root", "attachment": "juanfa3_4_1"},
              {"name": "juanfa3_5_1", "bone": "root", "attachment": "juanfa3_5_1"}],
    "skins": {"default": {
        "juanfa3_1_1": {"juanfa3_1_1": {"x": -100, "width": 40, "height": 40}},
        "juanfa3_2_1": {"juanfa3_2_1": {"x": -60, "width": 40, "height": 40}},
        "juanfa3_3_1": {"juanfa3_3_1": {"x": 60, "width": 40, "height": 40}},
        "juanfa3_4_1": {"juanfa3_4_1": {"x": 100, "width": 40, "height": 40}},
        "juanfa3_5_1": {"juanfa3_5_1": {"y": 60, "width": 80, "height": 40}}}}})";

// Piece 1's mask: alpha 30 in its upper half, 31 in its lower half; the others opaque, except a transparent
// right half of piece 2.
Color4B maskPixel(int piece, int x, int row) {
    if (piece == 0)
        return Color4B(255, 255, 255, row < 20 ? 30 : 31);
    if (piece == 1 && x >= 20)
        return Color4B(0, 0, 0, 0);
    return Color4B(255, 255, 255, 255);
}

struct ChooserFixture {
    LogicStage stage;
    engine::SkeletonAnimation* model = nullptr;
    ToolBean bean;
    float middle;

    explicit ChooserFixture(int width = 640) : stage(width, 960), middle(static_cast<float>(width) / 2) {
        stage.picture("page.png", 256, 64, uniform(Color4B(90, 60, 30, 255)));
        for (int piece = 0; piece < 5; ++piece) {
            const int width = piece == 4 ? 80 : 40;
            stage.picture(std::string("hair/module_style/five/") + kPieces[piece] + ".png", width, 40,
                          [piece](int x, int row) { return maskPixel(piece, x, row); });
        }
        stage.picture("solid80.png", 80, 40, uniform(Color4B(255, 255, 255, 255)));
        stage.picture("clear80.png", 80, 40, uniform(Color4B(0, 0, 0, 0)));
        model = stage.addSkeleton("hair", kModel, atlas(), Vec2(middle, 480));
        bean.target = model;
        bean.targetPath = "five";
    }
    MySpineLogic_1* chooser(const std::string& tag) {
        auto* logic = stage.makeLogic<MySpineLogic_1>("MySpineLogic_1", bean, tag);
        logic->touchDown(Vec2(0, 0));
        logic->touchEnd(Vec2(0, 0));
        return logic;
    }
    // r, g, b, a of the slot.
    std::vector<float> colourOf(const char* slot) const {
        engine::spSlot* s = model->findSlot(slot);
        return {s->r, s->g, s->b, s->a};
    }
};

const std::vector<float> kChosen = {0.2f, 0.2f, 0.2f, 0.65f}, kNormal = {1, 1, 1, 1};

struct ChoiceCase {
    const char* name;
    // From the middle of the screen.
    Vec2 offset;
    int entry;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.name;
}

class HairChooser : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(HairChooser, ChoosesTheEntryUnderThePoint) {
    const ChoiceCase& c = GetParam();
    ChooserFixture f;
    MySpineLogic_1* logic = f.chooser("C");
    EXPECT_EQ(logic->checkSlotChoose(Vec2(f.middle, 480) + c.offset), c.entry);
}

INSTANTIATE_TEST_SUITE_P(
    MyEffect, HairChooser,
    ::testing::Values(ChoiceCase{"alpha31Hits", {-100, -15}, 0}, ChoiceCase{"alpha30Misses", {-100, 15}, 6},
                      ChoiceCase{"secondPiece", {-75, 0}, 1}, ChoiceCase{"transparentHalf", {-50, 0}, 6},
                      ChoiceCase{"rightPieces", {60, 0}, 3}, ChoiceCase{"farRight", {115, 10}, 4},
                      // Piece 5 from either half: the same slot, two entries.
                      ChoiceCase{"sharedFromTheLeft", {0, 60}, 2},
                      ChoiceCase{"sharedFromTheRight", {0.5f, 60}, 5},
                      ChoiceCase{"topLeftCornerBelongs", {40, 20}, 3},
                      // The bottom edge reads the row below the mask's last one.
                      ChoiceCase{"bottomEdgeIsOutsideTheMask", {40, -20}, 6},
                      ChoiceCase{"outsideEveryPiece", {0, 0}, 6}, ChoiceCase{"aboveTheHead", {-100, 100}, 6}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST(HairChooserLogic, DraggingDarkensThePieceAndReleasingReportsIt) {
    ChooserFixture f;
    LogicEventLog events;
    MySpineLogic_1* logic = f.chooser("C");
    ASSERT_EQ(logic->getSlotNames().size(), 6u);
    const Vec2 centre(f.middle, 480);
    logic->touchDown(centre);
    logic->touchMove(centre, centre + Vec2(-75, 0));
    EXPECT_EQ(f.colourOf("juanfa3_2_1"), kChosen);
    EXPECT_EQ(f.colourOf("juanfa3_1_1"), kNormal);
    // Piece 5 chosen from the left stays dark although its right entry is normal.
    logic->touchMove(centre, centre + Vec2(-10, 60));
    EXPECT_EQ(f.colourOf("juanfa3_5_1"), kChosen);
    EXPECT_EQ(f.colourOf("juanfa3_2_1"), kNormal);
    logic->touchMove(centre, centre);
    for (const char* piece : kPieces)
        EXPECT_EQ(f.colourOf(piece), kNormal) << piece;

    // Released over no piece: nothing.
    logic->touchEnd(centre);
    EXPECT_TRUE(events.entries.empty());
    logic->touchDown(centre);
    logic->touchMove(centre, centre + Vec2(70, 0));
    EXPECT_EQ(f.colourOf("juanfa3_3_1"), kChosen);
    logic->touchEnd(centre + Vec2(70, 0));
    EXPECT_EQ(events.entries,
              std::vector<LogicEvent>({named("logic_done", logic->getTool(), "juanfa3_3_1")}));
    EXPECT_EQ(f.colourOf("juanfa3_3_1"), kNormal);
}

TEST(HairChooserLogic, ChoosersShareTheMasksAndTheScenesReplaceThem) {
    ChooserFixture f;
    MySpineLogic_1* first = f.chooser("A");
    MySpineLogic_1* second = f.chooser("B");
    EXPECT_EQ(MySpineLogic_1::getMask(2), MySpineLogic_1::getMask(5));
    const Vec2 shared(f.middle - 20, 540), sharedRight(f.middle + 20, 540);
    EXPECT_EQ(second->checkSlotChoose(shared), 2);

    // A new picture for piece 5 serves both of its entries, in every chooser.
    first->changeImageDataName_path("juanfa3_5_1", "clear80.png");
    EXPECT_EQ(MySpineLogic_1::getMask(2), MySpineLogic_1::getMask(5));
    EXPECT_EQ(second->checkSlotChoose(shared), 6);
    EXPECT_EQ(second->checkSlotChoose(sharedRight), 6);
    first->changeImageDataName_path("no_such_slot", "solid80.png");
    EXPECT_EQ(second->checkSlotChoose(shared), 6);

    // Pieces 1 to 5 in order; the fifth goes to entries 2 and 5.
    first->updataImageDatas({"solid80.png", "clear80.png", "clear80.png", "clear80.png", "solid80.png"});
    EXPECT_EQ(second->checkSlotChoose(Vec2(f.middle - 100, 495)), 0);
    EXPECT_EQ(second->checkSlotChoose(Vec2(f.middle - 75, 480)), 6);
    EXPECT_EQ(second->checkSlotChoose(sharedRight), 5);
    first->updataImageDatas({"solid80.png"});
    EXPECT_TRUE(f.stage.harness().logs().contains("1 mask paths for five pieces"));

    // One chooser going takes the masks with it; the next loads them again from its own folder.
    f.stage.dropLogic(first);
    f.stage.step();
    EXPECT_EQ(MySpineLogic_1::getMask(0), nullptr);
    MySpineLogic_1* third = f.chooser("C");
    EXPECT_EQ(third->checkSlotChoose(shared), 2);
    EXPECT_EQ(third->checkSlotChoose(Vec2(f.middle - 50, 480)), 6);
    f.stage.dropLogic(second);
    f.stage.dropLogic(third);
    f.stage.step();
}

TEST(HairChooserLogic, TheSplitIsTheMiddleOfAWiderScreen) {
    ChooserFixture f(720);
    MySpineLogic_1* logic = f.chooser("C");
    // Piece 2 spans 280 .. 320 and the shared piece 320 .. 400: at 330, left of the middle (360) but right
    // of the phone's 320, the left entry of the shared piece answers.
    EXPECT_EQ(logic->checkSlotChoose(Vec2(330, 540)), 2);
    EXPECT_EQ(logic->checkSlotChoose(Vec2(390, 540)), 5);
    EXPECT_EQ(logic->checkSlotChoose(Vec2(290, 480)), 1);
    EXPECT_EQ(logic->checkSlotChoose(Vec2(425, 480)), 3);
}

TEST(HairChooserLogic, WithoutASkeletonNothingIsChosenOrColoured) {
    ChooserFixture f;
    ToolBean other = f.bean;
    other.target = f.stage.content();
    auto* logic = f.stage.makeLogic<MySpineLogic_1>("MySpineLogic_1", other, "C");
    EXPECT_TRUE(f.stage.harness().logs().contains("传入数据与逻辑处理类所需数据不符..."));
    LogicEventLog events;
    const Vec2 onPiece(f.middle - 75, 480);
    logic->touchDown(onPiece);
    logic->touchMove(onPiece, onPiece);
    logic->touchEnd(onPiece);
    EXPECT_TRUE(events.entries.empty());
    EXPECT_EQ(f.colourOf("juanfa3_2_1"), kNormal);
    EXPECT_EQ(MySpineLogic_1::getMask(1), nullptr);
}

} // namespace
