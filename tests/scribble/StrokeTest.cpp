// Where a stroke's stamps land (spacing, the canvas's edges) and what painting does with bad input: no
// target, a brush picture that does not load.
#include "kit/ScribbleTestKit.h"

#include "depends/component/scribble/ScribbleNode.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// An unpainted canvas pixel reads as kClear. The three colour channels of kTarget differ, so a
// revealed target pixel cannot be mistaken for brush white.
const Color4B kClear(0, 0, 0, 0), kWhite(255, 255, 255, 255), kTarget(200, 100, 50, 255);

// Every stamp halves the canvas under it, so a pixel's alpha tells how many stamps covered it.
struct SpacingCase {
    const char* name;
    int brushWidth;
    float fromX, toX;
    // Measured in points along the stroke to each stamp's centre; an empty list means the stroke
    // draws nothing.
    std::vector<float> distances; // of the stamps from the stroke's start
};

// GoogleTest finds this through the argument's namespace and prints the case name in failures
// instead of the struct's raw bytes.
void PrintTo(const SpacingCase& c, std::ostream* out) {
    *out << c.name;
}

class Spacing : public ::testing::TestWithParam<SpacingCase> {};

// Compares every column of row 8 with the coverage worked out from the expected distances, so a
// missing, extra or shifted stamp shows up as a wrong alpha.
TEST_P(Spacing, StampsAQuarterBrushApartFromTheStartLeavingTheEndOut) {
    const SpacingCase& c = GetParam();
    PaintStage stage;
    ScribbleNode* painter = stage.addPainter(64, 16);
    ASSERT_NE(painter, nullptr);
    // The brush is 4 high and centred on y = 8, so it covers rows 6 to 9 and the probed row 8 lies
    // well inside.
    useBrushTexture(painter, makeTexture(c.brushWidth, 4, uniform(kWhite)), Scribble::kBrushMultiplyAlpha);
    ASSERT_TRUE(painter->useTarget(makeSprite(64, 16, uniform(kTarget))));
    painter->setBrushSolid(false, 0.5f);
    // The halving needs an opaque start: from alpha 255, one stamp leaves about 128, two 64, three
    // 32 and four 16.
    fillCanvas(painter, kWhite);
    painter->paint(Vec2(c.fromX, 8), Vec2(c.toX, 8));

    const Picture canvas = readCanvas(painter);
    for (int x = 0; x < 64; ++x) {
        int covering = 0;
        for (float d : c.distances) {
            const float left = c.fromX + d - c.brushWidth / 2.0f;
            // A column counts when its centre lies in the half-open span of the stamp, so abutting
            // stamps never both claim it. With brush 12 from x = 20, the stamps cover columns 14
            // to 25, 17 to 28, 20 to 31 and 23 to 34; column 23 lies under all four.
            covering += x + 0.5f >= left && x + 0.5f < left + c.brushWidth;
        }
        const int expected = static_cast<int>(std::lround(255 * std::pow(0.5, covering)));
        // The tolerance of 2 absorbs the rounding that builds up as stamps overlap.
        EXPECT_NEAR(canvas.at(x, 8).a, expected, 2) << "column " << x << " under " << covering << " stamps";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scribble, Spacing,
    ::testing::Values(SpacingCase{"shorterThanOnePoint", 12, 20, 20.9f, {}},
                      SpacingCase{"lengthTenStepThree", 12, 20, 30, {0, 3, 6, 9}},
                      SpacingCase{"narrowBrushStepsEveryPoint", 3, 10.5f, 15.5f, {0, 1, 2, 3, 4}}),
    [](const ::testing::TestParamInfo<SpacingCase>& info) { return std::string(info.param.name); });

struct EdgeCase {
    const char* name;
    Vec2 stamp;
    int probeX, probeY; // a canvas pixel the stamp covers when it is drawn
    bool drawn;
};

void PrintTo(const EdgeCase& c, std::ostream* out) {
    *out << c.name;
}

class CanvasEdge : public ::testing::TestWithParam<EdgeCase> {};

// The stamp's centre decides, not its overlap. At x = 32.25 the 4-wide brush would still cover
// column 31, yet nothing may be drawn; at exactly 32, the canvas width, it is drawn.
TEST_P(CanvasEdge, StampsOnTheEdgeAreDrawnAndBeyondItSkipped) {
    const EdgeCase& c = GetParam();
    PaintStage stage;
    ScribbleNode* painter = stage.addPainter(32, 32);
    ASSERT_NE(painter, nullptr);
    useBrushTexture(painter, makeTexture(4, 4, uniform(kWhite)), Scribble::kBrushReplace);
    ASSERT_TRUE(painter->useTarget(makeSprite(32, 32, uniform(kTarget))));
    painter->paint(c.stamp);
    // In replace mode the white brush shows the target's colour, not its own.
    EXPECT_EQ(readCanvas(painter).at(c.probeX, c.probeY), c.drawn ? kTarget : kClear);
}

INSTANTIATE_TEST_SUITE_P(Scribble, CanvasEdge,
                         ::testing::Values(EdgeCase{"onTheRightEdge", {32, 16}, 31, 16, true},
                                           EdgeCase{"beyondTheRightEdge", {32.25f, 16}, 31, 16, false},
                                           EdgeCase{"onTheTopEdge", {16, 32}, 16, 31, true},
                                           EdgeCase{"beyondTheTopEdge", {16, 32.25f}, 16, 31, false},
                                           EdgeCase{"onTheOrigin", {0, 0}, 0, 0, true},
                                           EdgeCase{"leftOfTheLeftEdge", {-0.25f, 16}, 0, 16, false}),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Stroke, WithoutATargetPaintsNothingAndSaysSo) {
    PaintStage stage;
    ScribbleNode* painter = stage.addPainter(16, 16);
    ASSERT_NE(painter, nullptr);
    useBrushTexture(painter, makeTexture(4, 4, uniform(kWhite)), Scribble::kBrushReplace);
    // The cast picks the sprite overload; the next call goes through the file name.
    EXPECT_FALSE(painter->useTarget(static_cast<Sprite*>(nullptr)));
    EXPECT_FALSE(painter->useTarget("missing.png"));
    // Drops whatever the failed useTarget calls logged, so the message checked below can only come
    // from painting.
    stage.harness->logs().clear();
    painter->paint(Vec2(2, 8), Vec2(14, 8));
    painter->paint(Vec2(8, 8));
    EXPECT_TRUE(stage.harness->logs().contains("no target"));
    const Picture canvas = readCanvas(painter);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(canvas.at(x, y), kClear) << "pixel (" << x << ", " << y << ")";
}

// A brush whose top half is opaque: shows whether a stamp comes out upside down.
Color4B topHalf(int, int row) {
    // Picture rows count from the top, so rows 0 and 1 are the opaque ones; canvas rows count from
    // the bottom.
    return row < 2 ? kWhite : kClear;
}

// The failing calls ask for erase while the working brush replaces, so a call that changed the
// type before noticing the failure would be caught.
TEST(Brush, APictureThatDoesNotLoadAnswersFalseAndKeepsThePreviousBrush) {
    PaintStage stage;
    ScribbleNode* painter = stage.addPainter(16, 16);
    ASSERT_NE(painter, nullptr);
    ASSERT_TRUE(painter->useTarget(makeSprite(16, 16, uniform(kTarget))));
    const std::string brush = stage.writeImage("brush.png", 4, 4, topHalf);
    ASSERT_TRUE(painter->useBrush(brush, Scribble::kBrushReplace, 1.0f));
    Texture2D* kept = painter->getScribble()->getBrush()->getTexture();

    EXPECT_FALSE(painter->useBrush("", Scribble::kBrushErase, 1.0f));
    // Scale 1 uses the loaded picture itself and scale 2 has to draw a scaled copy, so both ways
    // must cope with a missing picture.
    for (float scale : {1.0f, 2.0f}) {
        // Cleared on each pass, or the message from scale 1 would satisfy the check for scale 2.
        stage.harness->logs().clear();
        EXPECT_FALSE(painter->useBrush("missing.png", Scribble::kBrushErase, scale)) << "scale " << scale;
        EXPECT_TRUE(stage.harness->logs().contains("brush is null")) << "scale " << scale;
    }
    EXPECT_EQ(painter->getScribble()->getBrush()->getTexture(), kept);
    EXPECT_EQ(painter->getScribble()->getBrushType(), Scribble::kBrushReplace);

    // Still the 4 x 4 brush, replacing: its top half reveals the target, the rest stays clear.
    painter->paint(Vec2(8, 8));
    const Picture canvas = readCanvas(painter);
    // The stamp covers rows 6 to 9 with its opaque half in 8 and 9. Row 11 would be painted if the
    // failed call at scale 2 had left an 8 x 8 brush behind.
    EXPECT_EQ(canvas.at(8, 9), kTarget);
    EXPECT_EQ(canvas.at(8, 7), kClear);
    EXPECT_EQ(canvas.at(8, 11), kClear);
}

TEST(Brush, AScaledPictureIsDrawnOnceAtItsScaleAndStampsUpright) {
    PaintStage stage;
    ScribbleNode* painter = stage.addPainter(32, 32);
    ASSERT_NE(painter, nullptr);
    ASSERT_TRUE(painter->useTarget(makeSprite(32, 32, uniform(kTarget))));
    const std::string brush = stage.writeImage("brush.png", 4, 4, topHalf);
    // The cache hands out one texture per path, so this pointer tells whether the brush uses the
    // picture directly or a copy.
    Texture2D* loaded = Director::getInstance()->getTextureCache()->addImage(brush);

    ASSERT_TRUE(painter->useBrush(brush, Scribble::kBrushReplace, 1.0005f));
    EXPECT_EQ(painter->getScribble()->getBrush()->getTexture(), loaded)
        << "close enough to 1: the picture itself";

    ASSERT_TRUE(painter->useBrush(brush, Scribble::kBrushReplace, 2.0f));
    Sprite* scaled = painter->getScribble()->getBrush();
    EXPECT_NE(scaled->getTexture(), loaded);
    EXPECT_EQ(scaled->getContentSize(), Size(8, 8));
    // The enlargement is already in the texture; scaling the sprite too would double it again.
    EXPECT_EQ(scaled->getScaleX(), 1.0f) << "the brush sprite stays at scale 1";

    // 8 x 8 centred on (16, 16): rows 16..19 painted, 12..14 not (row 15 takes the scaled picture's soft
    // edge).
    painter->paint(Vec2(16, 16));
    const Picture canvas = readCanvas(painter);
    EXPECT_EQ(canvas.at(13, 19), kTarget);
    EXPECT_EQ(canvas.at(18, 16), kTarget);
    EXPECT_EQ(canvas.at(13, 14), kClear);
    EXPECT_EQ(canvas.at(18, 12), kClear);
    // First row above the stamp. A brush enlarged twice, to 16 x 16, would paint it.
    EXPECT_EQ(canvas.at(16, 20), kClear);
}

} // namespace
