// The bone painter as a bone's display: world points reach the bone's canvas through the armature's
// translation and scale and the bone's place, and the armature draws the paint there.
#include "kit/ScribbleTestKit.h"

#include "depends/component/scribble/ScribbleArmatureNode.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine;
using namespace engine::armature;

namespace {

const Color4B kClear(0, 0, 0, 0), kWhite(255, 255, 255, 255);

// "cheek" sits at (20, 10) in the armature, unturned, with no display of its own.
const char* const kDoll = R"({"frameRate": 10, "armatures": [{"name": "doll",
    "bones": [{"name": "cheek", "x": 20, "y": 10}]}]})";

Color4B targetTexel(int x, int row) {
    return Color4B(static_cast<uint8_t>(x * 7), static_cast<uint8_t>(row * 7), 200, 255);
}

struct ArmaturePaintStage : PaintStage {
    Armature* doll = nullptr;
    ScribbleArmatureNode* painter = nullptr;

    // The doll at (100, 50), scaled 2, in a 200 x 120 frame; a 32 x 32 painter shows on its cheek.
    ArmaturePaintStage() : PaintStage(200, 120) {
        folder.put("doll.ExportJson", kDoll);
        ArmatureDataManager::getInstance()->addArmatureFileInfo("doll.ExportJson");
        doll = Armature::create("doll");
        if (!doll) {
            ADD_FAILURE() << "the doll did not load";
            return;
        }
        doll->setPosition(100, 50);
        doll->setScale(2);
        scene->addChild(doll);
        harness->step();
        painter = ScribbleArmatureNode::create(Size(32, 32));
        Bone* cheek = doll->getBone("cheek");
        painter->setBone(cheek);
        cheek->addDisplay(painter, 0);
        cheek->changeDisplayWithIndex(0, true);
        painter->setArmatureTransform(doll->getNodeToWorldTransform());
        painter->disable();
        // Shown twice as large: nearest filtering keeps every screen pixel one canvas pixel's colour.
        painter->disAntiAliasing();
        useBrushTexture(painter, makeTexture(4, 4, uniform(kWhite)), Scribble::kBrushReplace);
        painter->useTarget(makeSprite(32, 32, targetTexel), Vec2(16, 16));
        harness->step();
    }
    ~ArmaturePaintStage() { ArmatureDataManager::destroyInstance(); }

    // The world point over canvas point (x, y).
    static Vec2 worldOf(float x, float y) { return Vec2(100 + 2 * (20 + x - 16), 50 + 2 * (10 + y - 16)); }
};

TEST(BonePainter, WorldPointsLandOnTheBonesCanvasAndShowThere) {
    ArmaturePaintStage stage;
    ASSERT_NE(stage.painter, nullptr);
    stage.painter->paint(ArmaturePaintStage::worldOf(8, 8));
    stage.painter->paint(ArmaturePaintStage::worldOf(24, 20), ArmaturePaintStage::worldOf(28, 20));

    // Stamps 4 x 4 around canvas point (8, 8) and along (24, 20) to (27, 20), a point apart in the bone's
    // unscaled frame.
    const Picture canvas = readCanvas(stage.painter);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool covered =
                (x >= 6 && x < 10 && y >= 6 && y < 10) || (x >= 22 && x < 29 && y >= 18 && y < 22);
            ASSERT_EQ(canvas.at(x, y), covered ? targetTexel(x, 31 - y) : kClear)
                << "pixel (" << x << ", " << y << ")";
        }

    // The armature draws the canvas on the cheek, twice as large: the painted pixel is under the finger.
    stage.harness->step();
    EXPECT_EQ(stage.harness->pixelAt(ArmaturePaintStage::worldOf(7.5f, 7.5f)), targetTexel(7, 24));
    EXPECT_EQ(stage.harness->pixelAt(ArmaturePaintStage::worldOf(16.5f, 16.5f)), kClear);
}

struct MappingCase {
    const char* name;
    AffineTransform armature;
    Vec2 world, expected;
};

void PrintTo(const MappingCase& c, std::ostream* out) {
    *out << c.name;
}

class ArmatureMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(ArmatureMapping, RemovesTheArmaturesTranslationAndScaleOnly) {
    const MappingCase& c = GetParam();
    PaintStage stage;
    ScribbleArmatureNode* painter = ScribbleArmatureNode::create(Size(8, 8));
    ASSERT_NE(painter, nullptr);
    painter->setArmatureTransform(c.armature);
    const Vec2 mapped = painter->positionInArmature(c.world);
    EXPECT_NEAR(mapped.x, c.expected.x, 1e-4);
    EXPECT_NEAR(mapped.y, c.expected.y, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Scribble, ArmatureMapping,
    ::testing::Values(MappingCase{"scaledAndMoved", {2, 0, 0, 2, 100, 50}, {300, 250}, {100, 100}},
                      MappingCase{"unevenScale", {4, 0, 0, 0.5f, 0, 10}, {8, 11}, {2, 2}},
                      // Turned a sixth: the turn terms are not used.
                      MappingCase{"turnIgnored", {0.5f, 0.866f, -0.866f, 0.5f, 10, 20}, {20, 30}, {20, 20}}),
    [](const ::testing::TestParamInfo<MappingCase>& info) { return std::string(info.param.name); });

TEST(BonePainter, AnArmatureScaledToNothingPaintsNothing) {
    ArmaturePaintStage stage;
    ASSERT_NE(stage.painter, nullptr);
    stage.painter->setArmatureTransform(AffineTransform{0, 0, 0, 0, 100, 50});
    stage.painter->paint(Vec2(120, 60));
    stage.painter->paint(Vec2(120, 60), Vec2(140, 60));
    const Picture canvas = readCanvas(stage.painter);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(canvas.at(x, y), kClear) << "pixel (" << x << ", " << y << ")";
}

TEST(BonePainter, FollowsItsBoneAndHidesWhenInvisible) {
    ArmaturePaintStage stage;
    ASSERT_NE(stage.painter, nullptr);
    stage.painter->paint(ArmaturePaintStage::worldOf(16, 16));
    stage.harness->step();
    EXPECT_EQ(stage.harness->pixelAt(ArmaturePaintStage::worldOf(15.5f, 15.5f)), targetTexel(15, 16));
    // Drawn, the painter mirrors its bone's place.
    EXPECT_EQ(stage.painter->getPosition(), Vec2(20, 10));

    stage.painter->setVisible(false);
    stage.harness->step();
    EXPECT_EQ(stage.harness->pixelAt(ArmaturePaintStage::worldOf(15.5f, 15.5f)), kClear);
    stage.painter->updateTransform();
    EXPECT_EQ(stage.painter->getScaleX(), 0);
    EXPECT_EQ(stage.painter->getScaleY(), 0);
}

TEST(BonePainter, RefusesANullBone) {
    PaintStage stage;
    ScribbleArmatureNode* painter = ScribbleArmatureNode::create(Size(8, 8));
    ASSERT_NE(painter, nullptr);
    stage.harness->logs().clear();
    painter->setBone(nullptr);
    painter->updateArmatureTransform();
    EXPECT_EQ(stage.harness->logs().count("bone can not be null"), 2u);
    EXPECT_EQ(painter->getBone(), nullptr);
    const AffineTransform placed = painter->getNodeToParentTransform();
    EXPECT_EQ(Vec2(placed.a, placed.d), Vec2(1, 1)) << "left as it was";
    EXPECT_EQ(Vec2(placed.tx, placed.ty), Vec2(0, 0));
}

} // namespace
