// Region colouring read back from its canvas: the touched region alone takes the colour, flat or as the
// shader's gradient (towards the never-set end colour, transparent black); the same region twice colours
// once; the background and the lines; a template from a pattern's region map.
#include "kit/ScribbleTestKit.h"

#include "depends/component/scribble/ColoringLineFrameNode.h"
#include "depends/component/scribble/ColoringNode.h"
#include "depends/component/scribble/ColoringTouchNode.h"
#include "depends/component/scribble/Pattern.h"

#include "engine/platform/EngineThreadQueue.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

using namespace engine;

namespace {

// Drives the colouring nodes over small generated pictures and compares the canvas pixels that
// come back with exact or computed colours. ColouringStage writes the template and line images,
// puts the node in the scene and sets the paint colour before a test colours by node point, by
// line frame or by touch. Canvas reads are bottom-up while the pictures are written top-down, so
// rows are flipped between the two. The gradient test computes its expected shading itself; the
// last test waits for a background pattern fill, then steps frames to get its template.
const Color4B kClear(0, 0, 0, 0), kWhite(255, 255, 255, 255), kBlack(0, 0, 0, 255);
const Color4B kRegionA(200, 60, 60, 255), kRegionB(60, 200, 60, 255), kPaint(30, 90, 250, 255);

// A 16 x 8 template: white border (the background), region A on the left, B on the right, split by a black
// line at column 8; a transparent line frame.
struct ColouringStage : PaintStage {
    // Stays null when the node could not be created, so a test must assert on it before using the
    // stage.
    ColoringNode* book = nullptr;
    explicit ColouringStage(bool touch = false) {
        const std::string shape = writeImage("regions.png", 16, 8, [](int x, int row) {
            if (x == 0 || row == 0 || x == 15 || row == 7)
                return kWhite;
            // Inside the border, columns 1 to 7 are A, column 8 is the line and 9 to 14 are B,
            // over rows 1 to 6; that gives 42, 6 and 36 pixels.
            return x == 8 ? kBlack : x < 8 ? kRegionA : kRegionB;
        });
        const std::string lines = writeImage("lines.png", 16, 8, uniform(kClear));
        book = touch ? ColoringTouchNode::create(shape, lines) : ColoringNode::create(shape, lines);
        if (!book)
            return;
        scene->addChild(book); // node space = world: the template spans (0, 0) to (16, 8)
        book->setStartColor(kPaint);
    }
    // The canvas pixel of template column x and row (top-down).
    Color4B at(int x, int row) const { return readCanvas(book->getCanvas()).at(x, 7 - row); }
    // Compares the whole canvas exactly, so a single pixel coloured outside the expected region
    // also changes the result.
    int count(Color4B colour) const {
        const Picture p = readCanvas(book->getCanvas());
        int n = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                n += p.at(x, y) == colour;
        return n;
    }
};

TEST(RegionColouring, TouchedRegionAloneTakesTheColourOnce) {
    ColouringStage stage;
    ASSERT_NE(stage.book, nullptr);
    // Node points are bottom-up: y 4.5 is canvas row 4, which is template row 3, inside A.
    EXPECT_TRUE(stage.book->coloring(Vec2(3.5f, 4.5f)));
    EXPECT_EQ(stage.count(kPaint), 7 * 6) << "region A's pixels";
    EXPECT_EQ(stage.at(1, 1), kPaint);
    EXPECT_EQ(stage.at(7, 6), kPaint);
    EXPECT_EQ(stage.at(8, 3), kClear) << "the line";
    EXPECT_EQ(stage.at(9, 3), kClear) << "region B";
    EXPECT_EQ(stage.at(0, 0), kClear) << "the background";

    EXPECT_FALSE(stage.book->coloring(Vec2(2.5f, 2.5f))) << "the same region again";
    // A reset wipes the canvas but not the memory of the last region, so A is still refused until
    // another region has been coloured.
    stage.book->reset();
    EXPECT_FALSE(stage.book->coloring(Vec2(2.5f, 2.5f))) << "still the region coloured last";
    EXPECT_TRUE(stage.book->coloring(Vec2(12.5f, 4.5f)));
    EXPECT_EQ(stage.at(9, 3), kPaint);
    EXPECT_EQ(stage.at(3, 3), kWhite) << "reset cleared A to white";
    EXPECT_TRUE(stage.book->coloring(Vec2(2.5f, 2.5f))) << "another region, then the first again";
    EXPECT_EQ(stage.at(3, 3), kPaint);
    EXPECT_FALSE(stage.book->coloring(Vec2(20, 4))) << "outside the node";
}

TEST(RegionColouring, LinesTakeTheColourWithoutTheBackground) {
    ColouringStage stage;
    ASSERT_NE(stage.book, nullptr);
    EXPECT_TRUE(stage.book->drawLineFrame());
    // Column 8 is black in rows 1 to 6; its two end pixels belong to the white border and stay
    // unpainted.
    EXPECT_EQ(stage.count(kPaint), 6);
    EXPECT_EQ(stage.at(8, 1), kPaint);
    EXPECT_EQ(stage.at(7, 1), kClear);
}

TEST(RegionColouring, TheBackgroundIsOutsideTheLineFrame) {
    ColouringStage stage(true);
    // The cast is valid because the stage was built with touch set; a null book stays null through
    // it, so the assertion still works.
    auto* book = static_cast<ColoringTouchNode*>(stage.book);
    ASSERT_NE(book, nullptr);
    EXPECT_FALSE(book->insideLineframe(Vec2(0.5f, 0.5f)));
    EXPECT_TRUE(book->insideLineframe(Vec2(3.5f, 3.5f)));
    EXPECT_TRUE(book->insideLineframe(Vec2(8.5f, 3.5f))) << "the line is not background";

    book->setIgnoreOutOfLineframe(true);
    stage.harness->touchBegan(Vec2(0.5f, 0.5f));
    stage.harness->touchEnded(Vec2(0.5f, 0.5f));
    EXPECT_EQ(stage.count(kPaint), 0) << "not claimed, nothing coloured";
    book->setIgnoreOutOfLineframe(false);
    stage.harness->touchBegan(Vec2(0.5f, 0.5f));
    stage.harness->touchEnded(Vec2(0.5f, 0.5f));
    // The touch was at the bottom-left corner but the top-left one is read, which shows that the
    // colour ran along the border.
    EXPECT_EQ(stage.at(0, 0), kPaint) << "without the flag the background is a region like any";
    stage.harness->touchBegan(Vec2(12.5f, 3.5f));
    stage.harness->touchEnded(Vec2(12.5f, 3.5f));
    EXPECT_EQ(stage.at(12, 3), kPaint);
}

// Gradients over one region spanning the template: the box (from 8-bit cells) gives the rate.
TEST(RegionColouring, GradientsRunAcrossTheRegionsBox) {
    struct Case {
        const char* name;
        ColoringNode::ColoringMode mode;
        Color4B region;
    };
    const Case cases[] = {
        {"horizontal", ColoringNode::kColorModelSmoothH, kRegionA},
        {"vertical", ColoringNode::kColorModelSmoothV, kRegionA},
        {"diagonal of a wide box", ColoringNode::kColorModelSmoothP, kRegionA},
        {"horizontal, a region whose red and green are at the top of the cell table",
         ColoringNode::kColorModelSmoothH, Color4B(255, 254, 10, 255)},
    };
    constexpr int kWidth = 64, kHeight = 16;
    const Color4B start(240, 120, 60, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaintStage stage;
        const std::string shape = stage.writeImage("wide.png", kWidth, kHeight, uniform(c.region));
        ColoringNode* book =
            ColoringNode::create(shape, stage.writeImage("none.png", kWidth, kHeight, uniform(kClear)));
        ASSERT_NE(book, nullptr);
        stage.scene->addChild(book);
        book->setStartColor(start);
        book->setColoringMode(c.mode);
        ASSERT_TRUE(book->coloring(Vec2(10, 10)));
        const Picture canvas = readCanvas(book->getCanvas());
        // The box in 0..1 as its cell stores it: (0, 63 * 255 / 64) across, (0, 15 * 255 / 16) down.
        const double right = (63 * 255 / 64) / 255.0, bottom = (15 * 255 / 16) / 255.0;
        // Integer division makes the cells 251 and 239, so right is about 0.984 and bottom about
        // 0.937; both stop short of 1, which lets the rate pass 1 at the far edges.
        for (int x : {0, 20, 40, 63})
            for (int row : {0, 7, 15}) {
                const double u = (x + 0.5) / kWidth, v = (row + 0.5) / kHeight;
                // The diagonal: the point projected on the box's diagonal, in pixels, measured along x.
                const double bx = right * kWidth, by = bottom * kHeight;
                // Dot product with the diagonal over its squared length: 0 at the box's top-left
                // corner, 1 at its bottom-right.
                const double along = (u * kWidth * bx + v * kHeight * by) / (bx * bx + by * by);
                const double rate = c.mode == ColoringNode::kColorModelSmoothV   ? v / bottom
                                    : c.mode == ColoringNode::kColorModelSmoothP ? along
                                                                                 : u / right;
                // Horizontal at column 20: rate 0.3203 / 0.9843 = 0.325, so red 240 becomes 162.
                // At column 63 the rate is 1.008 and red comes to -2, which the clamp below turns
                // into 0; without it the cast to uint8_t would wrap to 254.
                const auto channel = [&](int s) { return static_cast<int>(std::lround(s * (1 - rate))); };
                const Color4B expected(static_cast<uint8_t>(std::max(0, channel(start.r))),
                                       static_cast<uint8_t>(std::max(0, channel(start.g))),
                                       static_cast<uint8_t>(std::max(0, channel(start.b))), 255);
                EXPECT_TRUE(near(canvas.at(x, kHeight - 1 - row), expected, 2))
                    << "column " << x << " row " << row << ": "
                    << testing::PrintToString(canvas.at(x, kHeight - 1 - row)) << " expected "
                    << testing::PrintToString(expected);
            }
    }
}

TEST(RegionColouring, TemplateFromAPatternsRegionMap) {
    PaintStage stage;
    // Two closed areas of a line drawing, transparent inside.
    const std::string art = stage.writeImage("art.png", 12, 6, [](int x, int row) {
        return x == 0 || row == 0 || x == 11 || row == 5 || x == 6 ? kBlack : kClear;
    });
    ColoringLineFrameNode* book = ColoringLineFrameNode::create(art);
    ASSERT_NE(book, nullptr);
    stage.scene->addChild(book);
    ASSERT_TRUE(book->setPattern(art, 0));
    book->setStartColor(kPaint);
    // The count reaches 2 once both areas have been found, but the template is handed over later,
    // by the frames stepped below. The wait is capped, so a stalled fill ends in a failure and not
    // a hang.
    for (int i = 0; i < 5000 && book->getPatternNode()->getFillCount() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stage.harness->stepFrames(2); // the completion runs on the engine thread
    ASSERT_NE(book->getTemplateImage(), nullptr);
    EXPECT_TRUE(book->coloring(Vec2(8.5f, 2.5f)));
    const Picture canvas = readCanvas(book->getCanvas());
    // These reads use canvas coordinates directly, bottom-up; (7, 1) is the lower-left corner of
    // the right area, which spans columns 7 to 10 and rows 1 to 4.
    EXPECT_EQ(canvas.at(8, 2), kPaint);
    EXPECT_EQ(canvas.at(7, 1), kPaint);
    EXPECT_EQ(canvas.at(3, 2), kClear) << "the other area";
    EXPECT_EQ(canvas.at(6, 2), kClear) << "the line";
}

} // namespace
