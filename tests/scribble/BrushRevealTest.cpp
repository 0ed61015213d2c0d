// The brush engine through the canvas it paints: what a stroke reveals, the alpha thresholds and the blend of
// each brush type, read back from the canvas.
#include "kit/ScribbleTestKit.h"

#include "depends/component/scribble/Scribble.h"
#include "depends/component/scribble/ScribbleNode.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// What an unpainted canvas pixel reads back as, and also the brush texels that must leave no mark.
const Color4B kClear(0, 0, 0, 0);

// A target whose every texel differs from its neighbours.
Color4B targetTexel(int x, int row) {
    // The largest pictures here are 64 texels wide, so 63 * 3 = 189 still fits a byte and no two
    // texels share a colour. Texel (10, 20) is (30, 60, 200, 255).
    return Color4B(static_cast<uint8_t>(x * 3), static_cast<uint8_t>(row * 3), 200, 255);
}

// Opaque where the column is not right of the row (top-down): a triangle that shows any turn or mirror.
bool brushCovers(int x, int row) {
    // Row 0 covers one column and row 7 all eight, so an 8 x 8 brush has 1 + 2 + ... + 8 = 36
    // opaque texels.
    return x <= row;
}

struct RevealCase {
    const char* name;
    Vec2 targetCentre;
    Vec2 from, to;
    std::vector<Vec2> stamps; // where the stroke must stamp: a quarter brush width (2) apart, `to` left out
};

// Lets googletest name the case in its output instead of dumping the struct's bytes.
void PrintTo(const RevealCase& c, std::ostream* out) {
    *out << c.name;
}

class Reveal : public ::testing::TestWithParam<RevealCase> {};

// Works out each canvas pixel from the listed stamps and the target's place, then compares
// exactly. Replace mode makes that possible: a covered pixel is a plain copy of the target texel,
// however many stamps overlap there.
TEST_P(Reveal, StrokeCopiesTheTargetUnderTheBrushFootprintAndNothingElse) {
    const RevealCase& c = GetParam();
    PaintStage stage;
    ScribbleNode* painter = stage.addPainter(64, 64);
    ASSERT_NE(painter, nullptr);
    useBrushTexture(
        painter,
        makeTexture(
            8, 8, [](int x, int row) { return brushCovers(x, row) ? Color4B(255, 255, 255, 255) : kClear; }),
        Scribble::kBrushReplace);
    ASSERT_TRUE(painter->useTarget(makeSprite(64, 64, targetTexel), c.targetCentre));
    painter->paint(c.from, c.to);

    const Picture canvas = readCanvas(painter);
    ASSERT_EQ(canvas.width, 64);
    int painted = 0, wrong = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            bool covered = false;
            // For a stamp at (16, 20), pixel (12, 23) is column 0, row 0 and covered, while (13,
            // 23) is column 1, row 0 and not. One covering stamp is enough.
            for (const Vec2& s : c.stamps) {
                // The stamp's top-left corner is at (s.x - 4, s.y + 4); brush rows count down from there.
                const int column = x - static_cast<int>(s.x - 4), row = static_cast<int>(s.y + 4) - 1 - y;
                covered =
                    covered || (column >= 0 && column < 8 && row >= 0 && row < 8 && brushCovers(column, row));
            }
            // Canvas y counts up and target rows count down, hence the flip. With the target
            // centred at (37, 29), pixel (20, 40) shows column 20 - 5 = 15 and row 61 - 1 - 40 =
            // 20.
            const int targetColumn = x - static_cast<int>(c.targetCentre.x - 32);
            const int targetRow = static_cast<int>(c.targetCentre.y + 32) - 1 - y;
            const Color4B expected = covered ? targetTexel(targetColumn, targetRow) : kClear;
            painted += covered;
            // The counter rises only on a mismatch. The first five are described and the rest only
            // counted, so a shifted stroke does not flood the output.
            if (canvas.at(x, y) != expected && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is "
                              << ::testing::PrintToString(canvas.at(x, y)) << ", expected "
                              << ::testing::PrintToString(expected);
        }
    EXPECT_EQ(wrong, 0) << wrong << " pixels differ";
    // Guards the expectation itself: with no stamp on the canvas, an empty canvas would match
    // everywhere.
    EXPECT_GE(painted, 36) << "at least one whole brush footprint";
}

// Starts at the first point and leaves out the end: 12 points from x = 16 in steps of 2 stop at
// 38, short of a stroke's end at 40.
std::vector<Vec2> along(Vec2 first, Vec2 step, int count) {
    std::vector<Vec2> points;
    for (int i = 0; i < count; ++i)
        points.push_back(first + step * static_cast<float>(i));
    return points;
}

// The number of stamps is the stroke's length over 2: 24 gives 12, 12 gives 6 and 10 gives 5. The
// backwards case counts down from 45 to 37, so its last point is still the one left out.
INSTANTIATE_TEST_SUITE_P(
    Scribble, Reveal,
    ::testing::Values(RevealCase{"centredTarget", {32, 32}, {16, 20}, {40, 20}, along({16, 20}, {2, 0}, 12)},
                      RevealCase{"movedTarget", {37, 29}, {20, 40}, {20, 52}, along({20, 40}, {0, 2}, 6)},
                      RevealCase{"backwards", {32, 32}, {45, 30}, {35, 30}, along({45, 30}, {-2, 0}, 5)}),
    [](const ::testing::TestParamInfo<RevealCase>& info) { return std::string(info.param.name); });

// The target is read at the brush's own size, whatever the brush sprite's scale: a brush of 8 points at scale
// 2 stamps 16 x 16 canvas pixels with the 8 x 8 target pixels under its unscaled footprint.
TEST(Brush, AScaledBrushSpriteReadsTheTargetAtItsOwnSize) {
    PaintStage stage;
    ScribbleNode* painter = stage.addPainter(64, 64);
    ASSERT_NE(painter, nullptr);
    useBrushTexture(painter, makeTexture(8, 8, uniform(Color4B(255, 255, 255, 255))),
                    Scribble::kBrushReplace);
    // Scales the brush sprite directly, so the stamp grows while the texture stays 8 x 8.
    painter->getScribble()->getBrush()->setScale(2);
    const Color4B inside(255, 0, 0, 255), outside(0, 0, 255, 255);
    // The 8 x 8 square around the centre, 28 to 35 both ways. It is symmetric in a 64-pixel
    // picture, so rows counted from the top or the bottom give the same square.
    const auto footprint = [](int x, int row) { return x >= 28 && x < 36 && row >= 28 && row < 36; };
    ASSERT_TRUE(painter->useTarget(
        makeSprite(64, 64, [&](int x, int row) { return footprint(x, row) ? inside : outside; }),
        Vec2(32, 32)));
    // A list of one point makes a single stamp.
    painter->paint(std::vector<Vec2>{Vec2(32, 32)});

    const Picture canvas = readCanvas(painter);
    int wrong = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The stamp spans 24 to 39, twice the footprint, and must be red throughout. Reading
            // the target at the scaled size would bring in blue around the edge.
            const bool stamped = x >= 24 && x < 40 && y >= 24 && y < 40;
            if (canvas.at(x, y) != (stamped ? inside : kClear) && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is "
                              << ::testing::PrintToString(canvas.at(x, y));
        }
    EXPECT_EQ(wrong, 0) << wrong << " pixels differ";
}

// An upright, unscaled brush's stamps are quads of one state, so a stroke draws in one call; the reveal cases
// above read back that they still land one over another, in order.
TEST(Brush, AStrokeOfAnUprightBrushIsDrawnInOneCall) {
    PaintStage stage;
    ScribbleNode* painter = stage.addPainter(64, 64);
    ASSERT_NE(painter, nullptr);
    useBrushTexture(painter, makeTexture(8, 8, uniform(Color4B(255, 255, 255, 255))),
                    Scribble::kBrushReplace);
    ASSERT_TRUE(painter->useTarget(makeSprite(64, 64, targetTexel), Vec2(32, 32)));
    Renderer* renderer = Director::getInstance()->getRenderer();
    // Finishes draws still waiting from the setup, so they do not land together with the stroke's.
    Renderer::landDeferredDraws();
    painter->paint(Vec2(10, 20), Vec2(50, 20));
    // The stroke's own draws may be waiting too and must land before the counters are read.
    Renderer::landDeferredDraws();
    // A stroke of 40 points with stamps 2 apart makes 20 stamps of four vertices, 80 in all.
    EXPECT_EQ(renderer->getDrawnVertices(), 20u * 4) << "twenty stamps, two apart";
    EXPECT_EQ(renderer->getDrawCalls(), 1);
}

struct ThresholdCase {
    const char* name;
    uint8_t brushAlpha;
    float brushThreshold;
    Color4B target; // premultiplied
    float targetThreshold;
    bool painted;
};

void PrintTo(const ThresholdCase& c, std::ostream* out) {
    *out << c.name;
}

class Threshold : public ::testing::TestWithParam<ThresholdCase> {};

// The two tests differ at equality: a brush alpha equal to its threshold is discarded, a target
// alpha equal to its threshold is kept.
TEST_P(Threshold, DiscardsBrushAlphaAtOrBelowAndTargetAlphaBelow) {
    const ThresholdCase& c = GetParam();
    PaintStage stage;
    ScribbleNode* painter = stage.addPainter(16, 16);
    ASSERT_NE(painter, nullptr);
    const uint8_t a = c.brushAlpha;
    // All four channels carry the alpha, which makes the brush a premultiplied white.
    useBrushTexture(painter, makeTexture(4, 4, uniform(Color4B(a, a, a, a))), Scribble::kBrushReplace);
    ASSERT_TRUE(painter->useTarget(makeSprite(16, 16, uniform(c.target))));
    // The brush threshold is set through the node, the target's through the scribble it owns.
    painter->setBrushAlphaTestValue(c.brushThreshold);
    painter->getScribble()->setTargetAlphaTestValue(c.targetThreshold);
    // Opaque blue tells a discarded fragment from one painted clear: the first leaves blue, the
    // second replaces it with transparency.
    const Color4B before(0, 0, 255, 255);
    fillCanvas(painter, before);
    painter->paint(Vec2(8, 8));
    EXPECT_EQ(readCanvas(painter).at(8, 8), c.painted ? c.target : before);
}

const Color4B kTarget(200, 100, 50, 255);

// Byte alphas do not hit one half exactly: 128 / 255 is about 0.502 and passes, 127 / 255 is about
// 0.498 and does not. The two clear cases show the difference at threshold 0, where a clear brush
// paints nothing but a clear target is still copied.
INSTANTIATE_TEST_SUITE_P(
    Scribble, Threshold,
    ::testing::Values(ThresholdCase{"brushAlphaEqualToThreshold", 255, 1.0f, kTarget, 0, false},
                      ThresholdCase{"brushAlphaAboveThreshold", 255, 0.99f, kTarget, 0, true},
                      ThresholdCase{"halfBrushAboveHalf", 128, 0.5f, kTarget, 0, true},
                      ThresholdCase{"halfBrushBelowHalf", 127, 0.5f, kTarget, 0, false},
                      ThresholdCase{"clearBrushAtDefaultThreshold", 0, 0, kTarget, 0, false},
                      ThresholdCase{"targetAlphaEqualToThreshold", 255, 0, kTarget, 1.0f, true},
                      ThresholdCase{"clearTargetAtDefaultThreshold", 255, 0, Color4B(0, 0, 0, 0), 0, true},
                      ThresholdCase{"targetBelowHalf", 255, 0, Color4B(60, 60, 60, 127), 0.5f, false},
                      ThresholdCase{"targetAboveHalf", 255, 0, Color4B(60, 60, 60, 128), 0.5f, true}),
    [](const ::testing::TestParamInfo<ThresholdCase>& info) { return std::string(info.param.name); });

// Canvas C0 and target T, premultiplied; the canvas pixel after the stamps is checked against the blend.
const Color4B kCanvas(100, 50, 25, 200);
// An alpha of 160, about 0.63, is neither full nor one half, so weighting by the alpha and by its
// complement give different results.
const Color4B kBlendTarget(40, 80, 120, 160);

// Colour in the range 0 to 1, kept in doubles so that repeated stamps add no rounding of their own
// to the expected value.
struct Rgba {
    double r, g, b, a;
};
Rgba unit(Color4B c) {
    return {c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0};
}
Color4B bytes(Rgba c) {
    auto byte = [](double v) {
        // Clamps before scaling, because a sum may pass 1: 1.02 would become 260 and wrap round to
        // 4 as a byte.
        return static_cast<uint8_t>(std::lround(std::fmin(1.0, std::fmax(0.0, v)) * 255));
    };
    return Color4B(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}
Rgba scaled(Rgba c, double s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
Rgba sum(Rgba x, Rgba y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}

struct BlendCase {
    const char* name;
    uint8_t brushAlpha;
    int stamps;
    // Chooses the brush type and flags. It runs after the brush and target are set and before the
    // canvas is filled.
    std::function<void(ScribbleNode*)> setUp;
    std::function<Rgba(Rgba canvas, Rgba target, double brushAlpha)> expected; // after one stamp
};

void PrintTo(const BlendCase& c, std::ostream* out) {
    *out << c.name;
}

class Blend : public ::testing::TestWithParam<BlendCase> {};

// Runs the stamps on the canvas and the same number of steps on the formula, then compares. For
// premultiplied, red becomes 40 + 100 * (1 - 160 / 255), about 77.
TEST_P(Blend, EachBrushTypeBlendsAsItsFactorsSay) {
    const BlendCase& c = GetParam();
    PaintStage stage;
    ScribbleNode* painter = stage.addPainter(16, 16);
    ASSERT_NE(painter, nullptr);
    const uint8_t a = c.brushAlpha;
    // Sets only the texture, since picking the type is the job of the case's own setup.
    painter->getScribble()->setBrush(makeTexture(4, 4, uniform(Color4B(a, a, a, a))));
    ASSERT_TRUE(painter->useTarget(makeSprite(16, 16, uniform(kBlendTarget))));
    c.setUp(painter);
    fillCanvas(painter, kCanvas);
    Rgba expected = unit(kCanvas);
    for (int i = 0; i < c.stamps; ++i) {
        painter->paint(Vec2(8, 8));
        // Each result feeds the next stamp: three fades of 0.1 take an alpha of 200 to 200 * 0.9 *
        // 0.9 * 0.9, about 146, with a tolerance of 3 for the three roundings.
        expected = c.expected(expected, unit(kBlendTarget), a / 255.0);
    }
    const Picture canvas = readCanvas(painter);
    // 8-bit blending rounds once a stamp.
    EXPECT_TRUE(near(canvas.at(8, 8), bytes(expected), c.stamps))
        << ::testing::PrintToString(canvas.at(8, 8)) << " against "
        << ::testing::PrintToString(bytes(expected));
    // A 4 x 4 stamp at (8, 8) covers 6 to 9 both ways, so (3, 3) must keep the fill colour
    // exactly.
    EXPECT_EQ(canvas.at(3, 3), kCanvas) << "outside the footprint";
}

// Captures by value, because the returned setup runs long after this call has ended.
auto typed(Scribble::BrushType type) {
    return [type](ScribbleNode* painter) { painter->useBrush(type); };
}
auto fading(Scribble::BrushType type, float rate) {
    return [type, rate](ScribbleNode* painter) {
        painter->useBrush(type);
        // Not solid means that the brush fades the canvas by the rate instead of using the
        // target's alpha: a rate of 0.1 keeps 0.9 of each channel.
        painter->setBrushSolid(false, rate);
    };
}

// The formulas take premultiplied colours. Alpha blend multiplies the target by its alpha once
// more, so red is about 25 + 37 = 62, where premultiplied gives 77.
INSTANTIATE_TEST_SUITE_P(
    Scribble, Blend,
    ::testing::Values(
        BlendCase{"replace", 255, 1, typed(Scribble::kBrushReplace), [](Rgba, Rgba t, double) { return t; }},
        BlendCase{"premultiplied", 255, 1, typed(Scribble::kBrushPremultiplied),
                  [](Rgba c, Rgba t, double) { return sum(t, scaled(c, 1 - t.a)); }},
        BlendCase{"alphaBlend", 255, 1, typed(Scribble::kBrushAlphaBlend),
                  [](Rgba c, Rgba t, double) { return sum(scaled(t, t.a), scaled(c, 1 - t.a)); }},
        BlendCase{"multiplySolid", 255, 1, typed(Scribble::kBrushMultiplyAlpha),
                  [](Rgba c, Rgba t, double) { return scaled(c, t.a); }},
        BlendCase{"multiplyFadeOnce", 255, 1, fading(Scribble::kBrushMultiplyAlpha, 0.1f),
                  [](Rgba c, Rgba, double) { return scaled(c, 0.9); }},
        BlendCase{"multiplyFadeThrice", 255, 3, fading(Scribble::kBrushMultiplyAlpha, 0.1f),
                  [](Rgba c, Rgba, double) { return scaled(c, 0.9); }},
        BlendCase{"multiplyFadeAll", 255, 1, fading(Scribble::kBrushMultiplyAlpha, 1.0f),
                  [](Rgba, Rgba, double) {
                      // A rate of 1 keeps 1 - 1 = 0 of each channel, alpha included.
                      return Rgba{0, 0, 0, 0};
                  }},
        BlendCase{"erase", 255, 1, typed(Scribble::kBrushErase),
                  [](Rgba, Rgba, double) {
                      // Erase ignores the target's colour and alpha and clears the pixel
                      // completely.
                      return Rgba{0, 0, 0, 0};
                  }},
        BlendCase{"unknownTypeKeepsTheBlend", 255, 1,
                  [](ScribbleNode* painter) {
                      painter->useBrush(Scribble::kBrushPremultiplied);
                      // 7 is stored as the type, but the blend set by the call before stays in
                      // force, so the premultiplied formula still holds.
                      painter->useBrush(static_cast<Scribble::BrushType>(7));
                      EXPECT_EQ(painter->getScribble()->getBrushType(), 7);
                  },
                  [](Rgba c, Rgba t, double) { return sum(t, scaled(c, 1 - t.a)); }},
        // Anti-aliasing weights the colour by the brush alpha at once; replace blends over the canvas only
        // when the flag was set before the type.
        BlendCase{"antiAliasingBeforeReplace", 128, 1,
                  [](ScribbleNode* painter) {
                      // With the flag set first, replace blends over the canvas: red is about 20 +
                      // 100 * 0.685, or 89.
                      painter->setAntiAliasingBrush(true);
                      painter->useBrush(Scribble::kBrushReplace);
                  },
                  [](Rgba c, Rgba t, double a) {
                      const Rgba o = scaled(t, a);
                      return sum(o, scaled(c, 1 - o.a));
                  }},
        BlendCase{"antiAliasingAfterReplace", 128, 1,
                  [](ScribbleNode* painter) {
                      // In this order the canvas is overwritten: red ends at 40 * 128 / 255, about
                      // 20, with nothing left of the old colour.
                      painter->useBrush(Scribble::kBrushReplace);
                      painter->setAntiAliasingBrush(true);
                  },
                  [](Rgba, Rgba t, double a) { return scaled(t, a); }}),
    [](const ::testing::TestParamInfo<BlendCase>& info) { return std::string(info.param.name); });

} // namespace
