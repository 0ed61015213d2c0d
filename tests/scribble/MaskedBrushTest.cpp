// Pattern and shape brushes read back from the canvas: strokes land only inside the chosen pattern colour
// (within the tolerance) or the opaque shape; the line-frame painter keeps a stroke in the region it began
// in; the fill painter colours a whole region into the same canvas; the decoration item paints the region
// under the finger.
#include "kit/ScribbleTestKit.h"

#include "depends/component/scribble/ColoringLineFrameNode.h"
#include "depends/component/scribble/FillNode.h"
#include "depends/component/scribble/Pattern.h"
#include "depends/component/scribble/ScribbleLineFrameNode.h"
#include "depends/component/scribble/ScribblePatternItem.h"
#include "depends/component/scribble/ScribblePatternNode.h"
#include "depends/component/scribble/ScribbleShapeNode.h"
#include "depends/component/scribble/ScribbleWireframeNode.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

using namespace engine;

namespace {

const Color4B kClear(0, 0, 0, 0), kWhite(255, 255, 255, 255), kBlack(0, 0, 0, 255), kRed(255, 0, 0, 255);
// The two regions lie 140 apart in red and in green, far beyond the tolerance of 10 used below, so
// neither can be taken for the other.
const Color4B kRegionA(200, 60, 60, 255), kRegionB(60, 200, 60, 255);

// Left half A, right half B.
PixelFunction halves(Color4B left) {
    // The colour is captured by value because the returned function is called after this one has
    // ended.
    return [left](int x, int) { return x < 8 ? left : kRegionB; };
}

// A painter of the type on stage, its canvas 16 x 8, its pattern the halves with that left colour.
template <typename Painter> Painter* halvesPainter(const PaintStage& stage, Color4B left) {
    // The function returns a value, so it cannot use gtest's ASSERT macros. A failed create comes
    // back as null for the caller to check, and a pattern that does not load is recorded as a
    // failure while the test goes on.
    Painter* painter = Painter::create(Size(16, 8));
    if (!painter)
        return nullptr;
    stage.addPainter(painter);
    if (!painter->setPattern(stage.writeImage("map.png", 16, 8, halves(left))))
        ADD_FAILURE() << "the pattern did not load";
    return painter;
}

// Counts the pixels with any alpha at all, whatever their colour, over the full height. Both
// column limits are included, so toX must be less than the width.
int painted(const Picture& canvas, int fromX, int toX) {
    int n = 0;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = fromX; x <= toX; ++x)
            n += canvas.at(x, y).a != 0;
    return n;
}

TEST(PatternBrush, PaintsOnlyWhereThePatternHasTheChosenColour) {
    struct Case {
        const char* name;
        // The colour drawn in the left half of the pattern. The colour chosen for painting is
        // kRegionA in each case, so this field sets how far the two are apart: red 209 is 9 away
        // from 200, red 211 is 11 away.
        Color4B patternLeft;
        int tolerance;
        bool paintsLeft;
    };
    const Case cases[] = {
        {"the chosen colour", kRegionA, 0, true},
        {"9/255 off, tolerance 10", Color4B(209, 60, 60, 255), 10, true},
        {"9/255 off, no tolerance", Color4B(209, 60, 60, 255), 0, false},
        {"11/255 off, tolerance 10", Color4B(211, 60, 60, 255), 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaintStage stage;
        auto* painter = halvesPainter<ScribblePatternNode>(stage, c.patternLeft);
        ASSERT_NE(painter, nullptr);
        useBrushTexture(painter, makeTexture(4, 4, uniform(kWhite)), Scribble::kBrushReplace);
        painter->useTarget(kRed);
        painter->setTolerance(c.tolerance);
        painter->setPatternColor(kRegionA);
        // The stroke crosses the border at column 8 on purpose: the right half must stay empty in
        // each case, while the left half is painted only if its colour is close enough to the
        // chosen one.
        painter->paint(Vec2(2, 4), Vec2(15, 4)); // from A across into B
        const Picture canvas = readCanvas(painter);
        EXPECT_EQ(painted(canvas, 8, 15), 0) << "nothing where the pattern is B";
        if (c.paintsLeft) {
            EXPECT_EQ(canvas.at(3, 4), kRed);
            // Column 7 is the last one of the left half, so this shows that the stroke is not cut
            // short before the border.
            EXPECT_EQ(canvas.at(7, 3), kRed);
        } else {
            EXPECT_EQ(painted(canvas, 0, 7), 0);
        }
    }
}

TEST(PatternBrush, TakesTheTargetsColourUnderTheStroke) {
    PaintStage stage;
    auto* painter = halvesPainter<ScribblePatternNode>(stage, kRegionA);
    ASSERT_NE(painter, nullptr);
    useBrushTexture(painter, makeTexture(4, 4, uniform(kWhite)), Scribble::kBrushReplace);
    // A target striped by column, placed over the pattern.
    painter->useTarget(
        makeSprite(16, 8, [](int x, int) { return Color4B(static_cast<uint8_t>(x * 10), 0, 90, 255); }),
        Vec2(8, 4));
    painter->setPatternColor(kRegionB);
    painter->paint(Vec2(12, 4));
    const Picture canvas = readCanvas(painter);
    // The 16 x 8 target centred at (8, 4) covers the canvas exactly, so canvas column x shows
    // target column x with red at ten times x: 110 at column 11 and 130 at column 13. A target
    // that was shifted or stretched under the brush would give other values.
    EXPECT_EQ(canvas.at(11, 4), Color4B(110, 0, 90, 255));
    EXPECT_EQ(canvas.at(13, 3), Color4B(130, 0, 90, 255));
    EXPECT_EQ(painted(canvas, 0, 7), 0);
}

TEST(ShapeBrush, PaintsOnlyWhereTheShapeIsOpaque) {
    PaintStage stage;
    ScribbleShapeNode* painter = ScribbleShapeNode::create(Size(16, 16));
    ASSERT_NE(painter, nullptr);
    stage.addPainter(painter);
    // An opaque square of columns and rows 4 to 11 in a transparent shape.
    ASSERT_TRUE(painter->setShape(stage.writeImage("shape.png", 16, 16, [](int x, int row) {
        return x >= 4 && x < 12 && row >= 4 && row < 12 ? kWhite : kClear;
    })));
    // The brush is as large as the canvas and is stamped at its centre, so a single stamp reaches
    // every pixel and the shape alone decides what is painted.
    useBrushTexture(painter, makeTexture(16, 16, uniform(kWhite)), Scribble::kBrushReplace);
    painter->useTargetColor(kRed);
    painter->paint(Vec2(8, 8));
    const Picture canvas = readCanvas(painter);
    // The square is 8 x 8, hence 64 pixels. It sits midway between top and bottom, so this test
    // would not notice a shape used upside down.
    EXPECT_EQ(painted(canvas, 0, 15), 64);
    EXPECT_EQ(canvas.at(4, 4), kRed);
    EXPECT_EQ(canvas.at(11, 11), kRed);
    EXPECT_EQ(canvas.at(3, 8), kClear);
    EXPECT_EQ(canvas.at(8, 12), kClear);
}

TEST(ShapeBrush, NonSolidAlphaGrowsWithTheDistanceFromTheBrushsTopLeft) {
    PaintStage stage;
    ScribbleShapeNode* painter = ScribbleShapeNode::create(Size(16, 16));
    ASSERT_NE(painter, nullptr);
    stage.addPainter(painter);
    ASSERT_TRUE(painter->setShape(stage.writeImage("shape.png", 16, 16, uniform(kWhite))));
    useBrushTexture(painter, makeTexture(16, 16, uniform(kWhite)), Scribble::kBrushReplace);
    painter->useTargetColor(kWhite);
    // The 0.5 scales the alpha, which is why the expected value below divides by 2.
    painter->setBrushSolid(false, 0.5f);
    painter->paint(Vec2(8, 8));
    const Picture canvas = readCanvas(painter);
    // The brush's top-left texel lands at the canvas's top-left pixel (x 0, y 15).
    for (const auto& [i, j] : {std::pair{0, 0}, std::pair{15, 0}, std::pair{7, 9}, std::pair{15, 15}}) {
        // Distance is measured in brush widths from the top-left corner to the texel's centre.
        // Texel (0, 0) lies about 0.044 away and gets alpha 5.6; texel (15, 15) lies about 1.37
        // away and gets 174.7, so distances above 1 are not cut off. The margin of 1.5 leaves room
        // for rounding to whole alpha values.
        const double distance = std::hypot((i + 0.5) / 16, (j + 0.5) / 16);
        EXPECT_NEAR(canvas.at(i, 15 - j).a, 255 * distance / 2, 1.5) << "brush texel " << i << ", " << j;
    }
}

// A 16 x 8 line drawing of two closed areas split at column 8, centred on a 16 x 8 canvas.
std::string twoAreas(const PaintStage& stage) {
    // The lines leave columns 1 to 7 open on the left and 9 to 14 on the right, both in rows 1 to
    // 6. Tests that use this drawing rely on these limits.
    return stage.writeImage("art.png", 16, 8, [](int x, int row) {
        return x == 0 || row == 0 || x == 15 || row == 7 || x == 8 ? kBlack : kClear;
    });
}

TEST(LineFramePainter, AStrokeStaysInTheRegionItBeganIn) {
    PaintStage stage;
    ScribbleLineFrameNode* painter = ScribbleLineFrameNode::create(Size(16, 8));
    ASSERT_NE(painter, nullptr);
    stage.addPainter(painter);
    ASSERT_TRUE(painter->setPattern(twoAreas(stage), false, 0));
    stage.harness->step(); // the map reaches the pattern's texture
    useBrushTexture(painter, makeTexture(2, 2, uniform(kWhite)), Scribble::kBrushReplace);
    painter->useTarget(kRed);
    painter->paint(Vec2(3.5f, 4.5f)); // region of palette colour 0
    EXPECT_EQ(painter->getScribble()->getPatternColor(), Color4B(10, 10, 10, 255));
    // The stroke runs on across the line at column 8 and ends in the right area, yet the chosen
    // colour must remain that of the left one. Column 7, checked below, is the last open column
    // before the line.
    painter->paint(Vec2(3.5f, 4.5f), Vec2(14.5f, 4.5f));
    const Picture canvas = readCanvas(painter);
    EXPECT_EQ(canvas.at(4, 4), kRed);
    EXPECT_EQ(canvas.at(7, 4), kRed);
    EXPECT_EQ(painted(canvas, 8, 15), 0) << "the other region and the line stay clear";
    // A point off the canvas also replaces the chosen pattern colour, with transparent black, so
    // the region picked before does not stay in force.
    painter->paint(Vec2(-5, -5)); // outside the map: nothing read out of it
    EXPECT_EQ(painter->getScribble()->getPatternColor(), kClear);
}

TEST(FillPainter, ColoursAWholeRegionIntoThePaintersCanvas) {
    PaintStage stage;
    FillNode* page = FillNode::create(Size(16, 8));
    ASSERT_NE(page, nullptr);
    stage.addPainter(page);
    ASSERT_TRUE(page->setPattern(twoAreas(stage), true, 0));
    // The map is not there as soon as setPattern returns, so frames are stepped until the template
    // image appears. The limit of 2000 lets a map that never comes end in the failed check below
    // instead of an endless loop.
    for (int i = 0; i < 2000 && !page->getColoringNode()->getTemplateImage(); ++i)
        stage.harness->step();
    ASSERT_NE(page->getColoringNode()->getTemplateImage(), nullptr) << "the map arrived";
    EXPECT_TRUE(page->getColoringNode()->coloring(Vec2(12.5f, 2.5f)));
    const Picture canvas = readCanvas(page);
    EXPECT_EQ(canvas.at(12, 2), kRed) << "the fill painter's start colour";
    // Column 9 and row 6 form the far corner of the right area, so one call at (12.5, 2.5)
    // coloured more than the pixels near that point. The count after this includes column 8, the
    // dividing line itself.
    EXPECT_EQ(canvas.at(9, 6), kRed);
    EXPECT_EQ(painted(canvas, 0, 8), 0);
}

TEST(WireframePainter, PicksTheRegionUnderThePoint) {
    PaintStage stage;
    auto* painter = halvesPainter<ScribbleWireframeNode>(stage, kRegionA);
    ASSERT_NE(painter, nullptr);
    Node* wireframe = Node::create();
    wireframe->setContentSize(Size(16, 8));
    // The offset is minus half the wireframe's 16 x 8 size.
    painter->setWireframe(wireframe, Vec2(-8, -4)); // over the canvas
    // This form returns the colour under a point; setPatternColor with a point stores it in the
    // scribble, which is where the next check reads it.
    EXPECT_EQ(painter->getPatternColor(Vec2(12.5f, 3.5f)), kRegionB);
    painter->setPatternColor(Vec2(2.5f, 3.5f));
    EXPECT_EQ(painter->getScribble()->getPatternColor(), kRegionA);
}

TEST(DecorationItem, PaintsTheRegionUnderTheFinger) {
    PaintStage stage;
    std::filesystem::create_directories(stage.folder / "content/DIY/decoration");
    std::filesystem::create_directories(stage.folder / "content/DIY/color");
    stage.writeImage("content/DIY/decoration/1.png", 16, 8, uniform(kWhite));
    // Item 1 is made from 1.png and the region map 1a.png, so both must be written before create
    // is called.
    stage.writeImage("content/DIY/decoration/1a.png", 16, 8, halves(kRegionA));
    stage.writeImage("content/DIY/color/color_brush.png", 4, 4, uniform(kWhite));
    ScribblePatternItem* item = ScribblePatternItem::create(1);
    ASSERT_NE(item, nullptr);
    stage.scene->addChild(item); // item space = world
    EXPECT_EQ(item->getContentSize(), Size(16, 8));
    EXPECT_FALSE(item->getPicture()->isVisible());
    item->getPainter()->useTarget(kRed);
    stage.harness->touchBegan(Vec2(11.5f, 4.5f));
    // The finger goes from column 11, in the right region, to column 4, in the left one. The
    // region is fixed where the touch began, so the left half must stay empty although the stroke
    // ends there.
    stage.harness->touchMoved(Vec2(4.5f, 4.5f));
    stage.harness->touchEnded(Vec2(4.5f, 4.5f));
    const Picture canvas = readCanvas(item->getPainter());
    EXPECT_EQ(canvas.at(11, 4), kRed);
    EXPECT_EQ(painted(canvas, 0, 7), 0) << "the stroke stayed in B";
    EXPECT_EQ(ScribblePatternItem::create(9), nullptr) << "no such item";
}

} // namespace
