// The flood fills of an editable line-art picture, each case a small picture drawn as text:
//   '#' opaque black (the boundary), '.' transparent, 'w' opaque white, 'g' opaque grey,
//   'a' black at alpha 245, 'b' black at alpha 240, 'o' the fill colour (red).
#include "kit/ScribbleTestKit.h"

#include "depends/component/scribble/BoundaryFillNode.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace {

const Color4B kBlack(0, 0, 0, 255), kFill(255, 0, 0, 255);

// The map serves both ways: writeDrawing looks up a colour by symbol, read looks up a symbol by
// colour. The colours must therefore stay distinct, or a picture read back could show another
// symbol than the one drawn. A symbol missing here makes at() throw.
const std::map<char, Color4B>& legend() {
    static const std::map<char, Color4B> colours = {
        {'#', kBlack},
        {'.', Color4B(0, 0, 0, 0)},
        {'w', Color4B(255, 255, 255, 255)},
        {'g', Color4B(128, 128, 128, 255)},
        {'a', Color4B(0, 0, 0, 245)},
        {'b', Color4B(0, 0, 0, 240)},
        {'o', kFill},
    };
    return colours;
}

using Drawing = std::vector<std::string>;

// The first string is the top row and sets the width, so a drawing needs at least one row and all
// its rows must have the same length.
std::string writeDrawing(const PaintStage& stage, const Drawing& drawing) {
    return stage.writeImage("art.png", static_cast<int>(drawing[0].size()), static_cast<int>(drawing.size()),
                            [&](int x, int row) { return legend().at(drawing[row][x]); });
}

// The node's pixels as text again; '?' for a colour not in the legend.
Drawing read(BoundaryFillNode* node) {
    Drawing out;
    const Size size = node->getSize();
    for (int y = 0; y < size.height; ++y) {
        std::string row;
        for (int x = 0; x < size.width; ++x) {
            const Color4B c = node->getPixelColor(x, y);
            char symbol = '?';
            // The loop runs on after a match, which is harmless because no two legend entries
            // share a colour.
            for (const auto& [key, colour] : legend())
                if (colour == c)
                    symbol = key;
            row += symbol;
        }
        out.push_back(row);
    }
    return out;
}

// Each row starts on a new line, so a failed comparison prints the two pictures as blocks that can
// be compared by eye.
std::string show(const Drawing& drawing) {
    std::string text;
    for (const std::string& row : drawing)
        text += "\n" + row;
    return text;
}

// The two fills differ in how they spread: ScanLine does not pass between pixels that touch only
// at a corner, while Boundary8 also steps diagonally.
enum class Kind { ScanLine, Boundary8 };

struct FillCase {
    const char* name;
    Kind kind;
    // The seed's column and row, with row 0 at the top. It may lie outside the picture: in a
    // picture of one row, y 1 is already below it.
    int x, y, tolerance;
    Drawing before, after;
};

// In the diagonal picture, ScanLine from (0, 0) reaches (1, 0) and (0, 1) and stops, while
// Boundary8 steps on from (1, 0) to (2, 1) and so to the far corner. In the tolerance case, 'a' is
// 10 below the line's alpha and blocks, 'b' is 15 below and does not, so the fill gets round 'a'
// through the lower row and back up to columns 3 and 4.
const FillCase kCases[] = {
    {"stops at the line art; the enclosed hole stays",
     Kind::ScanLine,
     1,
     1,
     0,
     {"#######", "#.....#", "#.###.#", "#.#.#.#", "#.###.#", "#.....#", "#######"},
     {"#######", "#ooooo#", "#o###o#", "#o#.#o#", "#o###o#", "#ooooo#", "#######"}},
    {"runs down one-pixel-wide passages",
     Kind::ScanLine,
     0,
     0,
     0,
     {".#...", ".#.#.", ".#.#.", "...#."},
     {"o#ooo", "o#o#o", "o#o#o", "ooo#o"}},
    {"reaches an area joined only at the span's right end",
     Kind::ScanLine,
     0,
     0,
     0,
     {".....", "####.", "....."},
     {"ooooo", "####o", "ooooo"}},
    {"does not pass a diagonal gap", Kind::ScanLine, 0, 0, 0, {"..#", ".#.", "#.."}, {"oo#", "o#.", "#.."}},
    {"spreads over white, grey and faint black, not into rows behind the fill colour",
     Kind::ScanLine,
     1,
     0,
     0,
     {"wga", "#o#", "..."},
     {"ooo", "#o#", "..."}},
    {"counts alpha within the tolerance as boundary",
     Kind::ScanLine,
     0,
     0,
     10,
     {"..a..", "..b.."},
     {"ooaoo", "ooooo"}},
    {"a seed on the line fills nothing", Kind::ScanLine, 1, 0, 0, {".#."}, {".#."}},
    {"a seed left of the picture fills nothing", Kind::ScanLine, -1, 0, 0, {"..."}, {"..."}},
    {"a seed below the picture fills nothing", Kind::ScanLine, 0, 1, 0, {"..."}, {"..."}},
    {"the boundary fill passes a diagonal gap",
     Kind::Boundary8,
     0,
     0,
     0,
     {"..#", ".#.", "#.."},
     {"oo#", "o#o", "#oo"}},
    {"the boundary fill stops at the fill colour and the line",
     Kind::Boundary8,
     0,
     0,
     0,
     {"..o..", "##o##", "....."},
     {"ooo..", "##o##", "....."}},
    {"the boundary fill from a seed on the line fills nothing", Kind::Boundary8, 1, 0, 0, {".#."}, {".#."}},
};

// Each case gets its own stage and node, so no fill starts from pixels coloured by the case before
// it.
TEST(FloodFill, FillsAsDrawn) {
    for (const FillCase& c : kCases) {
        SCOPED_TRACE(c.name);
        PaintStage stage;
        BoundaryFillNode* node = BoundaryFillNode::create(writeDrawing(stage, c.before));
        ASSERT_NE(node, nullptr);
        node->setBoundaryTolerance(c.tolerance);
        if (c.kind == Kind::ScanLine)
            node->ScanLineSeedFill(c.x, c.y, kFill, kBlack);
        else
            node->boundarySeedFill(c.x, c.y, kFill, kBlack);
        EXPECT_EQ(show(read(node)), show(c.after));
    }
}

// checkBounds answers true when the colour is not boundary, the reverse of what its name suggests.
// With tolerance 10, alpha 245 is 10 away from 255 and counts as line, while 240 is 15 away and
// does not. The tolerance covers alpha alone: a red of 1 instead of 0 is enough to make another
// colour.
TEST(FloodFill, BoundaryTestFollowsTheTolerance) {
    PaintStage stage;
    BoundaryFillNode* node = BoundaryFillNode::create(writeDrawing(stage, {"."}));
    ASSERT_NE(node, nullptr);
    node->setBoundaryTolerance(10);
    EXPECT_FALSE(node->checkBounds(Color4B(0, 0, 0, 245), kBlack)) << "boundary";
    EXPECT_TRUE(node->checkBounds(Color4B(0, 0, 0, 240), kBlack)) << "not boundary";
    EXPECT_TRUE(node->checkBounds(Color4B(1, 0, 0, 255), kBlack)) << "another red";
    EXPECT_FALSE(node->IsPixelValid(1, 0, kFill, kBlack)) << "outside";
    EXPECT_TRUE(node->IsPixelValid(0, 0, kFill, kBlack));
}

TEST(FloodFill, TouchFillsTheAreaUnderTheWorldPoint) {
    PaintStage stage;
    BoundaryFillNode* node = BoundaryFillNode::create(writeDrawing(stage, {"...", "###", "..."}));
    ASSERT_NE(node, nullptr);
    // The 3 x 3 picture now covers world x 10 to 13 and y 20 to 23. World y grows upwards and rows
    // count downwards, so fill has to flip the row.
    node->setPosition(10, 20);
    stage.scene->addChild(node);
    // World y 20.5 lies in the bottom pixel row (row 2 from the top).
    EXPECT_EQ(node->fill(kFill, Vec2(11.5f, 20.5f)), 3u);
    EXPECT_EQ(show(read(node)), show({"...", "###", "ooo"}));
    EXPECT_EQ(node->fill(kFill, Vec2(9.f, 21.f)), 0u) << "left of the picture";
    // A coordinate of 1e30 does not fit an int, and converting it to one is undefined in C++, so
    // the range has to be checked while the value is still a float.
    EXPECT_EQ(node->fill(kFill, Vec2(11.f, 1e30f)), 0u) << "far above";
}

TEST(FloodFill, PixelsOutsideThePictureAreRefused) {
    PaintStage stage;
    BoundaryFillNode* node = BoundaryFillNode::create(writeDrawing(stage, {"ww"}));
    ASSERT_NE(node, nullptr);
    LogCapture capture;
    node->setPixelColor(2, 0, kFill);
    // The refused read returns transparent black, the same value as a real clear pixel, so only
    // the logged message tells the two apart. It and the refused write at column 2 make up the two
    // messages counted below.
    EXPECT_EQ(node->getPixelColor(0, -1), Color4B(0, 0, 0, 0));
    EXPECT_EQ(capture.count("outside the 2 x 1 picture"), 2u);
    EXPECT_EQ(show(read(node)), show({"ww"}));
    EXPECT_EQ(BoundaryFillNode::create("missing.png"), nullptr);
}

TEST(FloodFill, FullSizePictureFillsWithoutRecursion) {
    PaintStage stage;
    constexpr int kSide = 2048;
    // A comb: vertical one-pixel walls from the top, open at the bottom, so both fills walk every tooth.
    BoundaryFillNode* node =
        BoundaryFillNode::create(stage.writeImage("big.png", kSide, kSide, [](int x, int row) {
            return x % 2 == 1 && row < kSide - 1 ? kBlack : Color4B();
        }));
    ASSERT_NE(node, nullptr);
    // The 1024 even columns are open in the upper 2047 rows, and the last row is open along all
    // 2048 columns: 2,096,128 + 2048 = 2,098,176 pixels. A fill that recursed once per pixel could
    // need that many nested calls.
    const size_t open = kSide * (kSide - 1) / 2 + kSide;
    EXPECT_EQ(node->ScanLineSeedFill(0, 0, kFill, kBlack), open);
    // The second fill runs over the red left by the first and needs a different colour, because a
    // fill stops at its own. It starts in the last open column, at the other end of the comb, and
    // the equal count shows that it covered the same area.
    EXPECT_EQ(node->boundarySeedFill(kSide - 2, 0, Color4B(0, 255, 0, 255), kBlack), open);
    EXPECT_EQ(node->getPixelColor(0, 0), Color4B(0, 255, 0, 255));
    EXPECT_EQ(node->getPixelColor(kSide - 1, kSide - 1), Color4B(0, 255, 0, 255));
}

} // namespace
