// The hair dye scene in both modes: the loader's mode rule, a piece coloured once its effect is done (pure
// and pick colours recoloured, sets swapped in) and written to the record, the fixed hair coloured by the
// full bar of the tool whose grid is open, the highlight pictures, and a colour outside the six-entry table.
#include "kit/HairSceneStage.h"

#include "depends/component/gridview/GridView.h"
#include "depends/module/makeup/ToolTable.h"
#include "myeffect/HairChooserLogic.h"
#include "scene/HairActivityKit.h"
#include "scene/HairDyeScene.h"
#include "util/ImageColorSpace.h"

#include "engine/render/Image.h"
#include "engine/ui/ImageView.h"

#include <cstdlib>
#include <ostream>

namespace {

// Drives the dye scene with reported tool events and finished effects, then compares the picture
// in a slot, the hair record and, for recoloured pieces, the drawn pixels. A test first fills the
// record with fivePieces or fixedHair, since the scene takes its mode and pictures from it on
// entry, and then calls open. In five-piece mode a colour goes from the report through the
// finished effect to the record; in fixed mode rub fills the bar and one more move applies the
// colour. Slot names count pieces from 1, the record counts them from 0.
const char* const kPieces = "content/hair/module_style/5_ piece";

// One mode and page with the three row fields expected after the rule. The input row is the same
// for every case, so a field that differs from it was changed by the rule.
struct RuleCase {
    bool fivePiece;
    int page;
    const char* logic;
    const char* afterEffect;
    const char* soundLoop;
};

// GoogleTest finds this by argument lookup and prints the case as words in a failure message;
// without it the struct would be dumped as bytes.
void PrintTo(const RuleCase& c, std::ostream* out) {
    *out << (c.fivePiece ? "five-piece" : "fixed") << " page " << c.page;
}

// Needs no scene or harness: applyModeRule is called on the class and works on a plain row.
class ModeRuleTest : public testing::TestWithParam<RuleCase> {};

TEST_P(ModeRuleTest, TheRowAsTheModeLeavesIt) {
    const RuleCase& c = GetParam();
    ToolRow row;
    row.page = c.page;
    row.logic = "MySpineLogic_2_ext2";
    row.afterEffect = "After_GrowStraightHair_EXT";
    row.soundLoop = "sounds/tools/towel_use.mp3";
    HairDyeScene::applyModeRule(row, c.fivePiece);
    EXPECT_EQ(row.logic, c.logic);
    EXPECT_EQ(row.afterEffect, c.afterEffect);
    EXPECT_EQ(row.soundLoop, c.soundLoop);
}

// The rule has two outcomes. Five-piece pages 1 and 2 change the logic and drop the sound loop but
// keep the effect; the other four cases keep logic and loop and change the effect to
// AfterShadow_4. Page 3 therefore comes out the same in both modes.
INSTANTIATE_TEST_SUITE_P(
    ModeAndPage, ModeRuleTest,
    testing::Values(RuleCase{true, 1, "MySpineLogic_1", "After_GrowStraightHair_EXT", ""},
                    RuleCase{true, 2, "MySpineLogic_1", "After_GrowStraightHair_EXT", ""},
                    RuleCase{true, 3, "MySpineLogic_2_ext2", "AfterShadow_4", "sounds/tools/towel_use.mp3"},
                    RuleCase{false, 1, "MySpineLogic_2_ext2", "AfterShadow_4", "sounds/tools/towel_use.mp3"},
                    RuleCase{false, 2, "MySpineLogic_2_ext2", "AfterShadow_4", "sounds/tools/towel_use.mp3"},
                    RuleCase{false, 3, "MySpineLogic_2_ext2", "AfterShadow_4",
                             "sounds/tools/towel_use.mp3"}));

// An opaque pixel of the picture inside a 7 x 7 block of its own colour, as (x, y) from the top left.
bool solidPixel(engine::Image* image, int& px, int& py) {
    // The offsets assume four bytes a pixel with alpha last. When nothing is found, px and py are
    // left as they were, so a caller must check the result before using them.
    const int w = image->getWidth(), h = image->getHeight();
    const unsigned char* data = image->getData();
    auto at = [&](int x, int y) { return data + (y * w + x) * 4; };
    // The margin of 3 keeps the 7 x 7 block inside the picture: at x = 3 the block starts at
    // column 0, and at x = w - 4 it ends at column w - 1. A picture under 7 pixels either way
    // yields false.
    for (int y = 3; y < h - 3; ++y) {
        for (int x = 3; x < w - 3; ++x) {
            if (at(x, y)[3] != 255)
                continue;
            bool same = true;
            // All four channels are compared, so the neighbours are opaque too. A sample that
            // lands a pixel off, or is filtered with its neighbours, still gives the same colour.
            for (int dy = -3; dy <= 3 && same; ++dy)
                for (int dx = -3; dx <= 3 && same; ++dx)
                    same = std::equal(at(x, y), at(x, y) + 4, at(x + dx, y + dy));
            if (same) {
                px = x;
                py = y;
                return true;
            }
        }
    }
    return false;
}

// Holds what the tests of both modes share. The scene pointer stays null until open, and the
// helpers below it use it unchecked, so a test asserts the result of open first.
class HairDyeSceneTest : public HairSceneStage {
protected:
    // Five pieces: 1 straight (style 2), 2 straight (style 1, length 2), 3 curled (style 5, length 3), 4 and
    // 5 the default curls.
    void fivePieces() {
        // The index is the piece number less one. Style and length choose the file: styles 1 to 3
        // are zhifa1 to zhifa3 and 4 to 6 are juanfa1 to juanfa3, so piece 3 with style 5 and
        // length 3 shows juanfa2_3_3. Pieces 4 and 5 are not set and rest on the record's
        // defaults.
        HairDataContral* hair = HairDataContral::getInstance();
        hair->setIsUse5Piece(true);
        hair->set5PieceStyle(0, 2);
        hair->set5PieceStyle(1, 1);
        hair->set5PieceLength(1, 2);
        hair->set5PieceStyle(2, 5);
        hair->set5PieceLength(2, 3);
    }

    void fixedHair(int style) {
        HairDataContral::getInstance()->setIsUse5Piece(false);
        HairDataContral::getInstance()->setFixStyle(style);
    }

    HairDyeScene* open() {
        scene = enter<HairDyeScene>();
        // An ASSERT macro cannot stand in a function that returns a value, so failure is noted
        // here and the null is handed back for the test to stop on.
        EXPECT_NE(scene, nullptr);
        if (scene) {
            EXPECT_EQ(scene->getToolShelf()->getPageCount(), 3u);
        }
        return scene;
    }

    // The tool's grid opened and item `index` picked.
    void pick(Tool* colourTool, long index) {
        // The click is skipped when the grid already belongs to this tool, so a second pick goes
        // straight to the item.
        if (scene->getGridTool() != colourTool)
            scene->toolClick(colourTool);
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(scene->getGridPanel()->isVisible());
        scene->itemClick(scene->getGridView(), index);
    }

    // A colour tool released over piece n, then its pull effect done.
    void colour(Tool* colourTool, int n) {
        // The report only readies the colour; the record changes when the effect is done, so both
        // steps are needed.
        report("logic_done", colourTool, HairKit::pieceSlot(n));
        effectDone(2);
    }

    // A fixed-mode rub: `ticks` ticks of 0.1 s, each after a move of the tool.
    void rub(Tool* colourTool, int ticks) {
        // A tick counts only if a move came since the tick before, which is why the two alternate.
        // Twenty rounds with the right tool bring the bar from 0 to 20.
        for (int i = 0; i < ticks; ++i) {
            report("logic_move", colourTool, "hair");
            harness->step(HairProgress::kTick);
        }
    }

    // The slot, drawn, shows the picture recoloured by the shift where the picture is opaque.
    void expectRecoloured(const std::string& slotName, const std::string& picture,
                          const HairColorShift& shift) {
        engine::RefPtr<engine::Image> plain(new engine::Image());
        // The RefPtr holds a reference of its own, so the one that came with new is given up and
        // the picture is freed at the end of the helper.
        plain->release();
        ASSERT_TRUE(plain->initWithImageFile(picture));
        int px = 0, py = 0;
        ASSERT_TRUE(solidPixel(plain.get(), px, py));
        unsigned char expected[4];
        std::copy_n(plain->getData() + (py * plain->getWidth() + px) * 4, 4, expected);
        // Keeps the colour before the dye, as expected is overwritten below and the two are
        // compared to prove that the shift is visible.
        const unsigned char before[4] = {expected[0], expected[1], expected[2], expected[3]};
        engine::RefPtr<engine::Image> onePixel(new engine::Image());
        onePixel->release();
        // One pixel is enough to work out the expected colour. It carries the picture's own
        // premultiplied flag so that the conversion reads its channels in the same way as for the
        // whole picture.
        ASSERT_TRUE(onePixel->initWithRawData(before, 4, 1, 1, 8, plain->isPremultipliedAlpha()));
        engine::Image* dyedPixel = ImageColorSpace::imageWithHSB(onePixel.get(), static_cast<int>(shift.hue),
                                                                 static_cast<int>(shift.saturation),
                                                                 static_cast<int>(shift.brightness));
        ASSERT_NE(dyedPixel, nullptr);
        std::copy_n(dyedPixel->getData(), 4, expected);
        // The recoloured picture comes out with straight alpha; the texture shows it premultiplied.
        for (int c = 0; c < 3; ++c)
            expected[c] = static_cast<unsigned char>(expected[c] * expected[3] / 255);
        // Guards the check itself. A total above 30 means that one channel moved by at least 11,
        // which the tolerance of 3 below cannot hide, so an undyed piece cannot pass.
        ASSERT_GT(std::abs(expected[0] - before[0]) + std::abs(expected[1] - before[1]) +
                      std::abs(expected[2] - before[2]),
                  30)
            << "the colour barely changes " << picture;

        // A frame has to be drawn before the screen is read, or the pixel would still show the
        // piece as it was before the dye.
        harness->step(kFrame);
        const engine::spSlot* slot = scene->getModel()->findSlot(slotName);
        // Image rows count down from the top, screen y counts up from the slot's bottom. In a
        // picture 100 high, row 10 lies 100 - 10 - 0.5 = 89.5 above the corner; the halves aim at
        // the middle of the pixel. This holds for a slot drawn upright at its own size.
        const engine::Vec2 point =
            slot->screenBottomLeft + engine::Vec2(px + 0.5f, plain->getHeight() - py - 0.5f);
        const engine::Color4B seen = harness->pixelAt(point);
        EXPECT_NEAR(seen.r, expected[0], 3);
        EXPECT_NEAR(seen.g, expected[1], 3);
        EXPECT_NEAR(seen.b, expected[2], 3);
    }

    HairDyeScene* scene = nullptr;
};

TEST_F(HairDyeSceneTest, FivePieceModeShowsTheRecordUncolouredAndFeedsTheChooser) {
    fivePieces();
    // A colour already in the record must not show on entry: piece 1 is expected below with its
    // plain style picture in spite of pure colour 3.
    HairDataContral::getInstance()->set5PiecePureColor(0, 3);
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(scene->isFivePieceMode());
    EXPECT_FALSE(scene->isTickScheduled());
    EXPECT_TRUE(shows(scene, "juanfa3_1_1", std::string(kPieces) + "/zhifa2_1_1.png"));
    EXPECT_TRUE(shows(scene, "juanfa3_2_1", std::string(kPieces) + "/zhifa1_2_2.png"));
    EXPECT_TRUE(shows(scene, "juanfa3_4_1", std::string(kPieces) + "/juanfa3_4_1.png"));
    EXPECT_TRUE(shows(scene, "hair", "content/public_skin.png"));
    // The colour tools of pages 1 and 2 get the logic that finds single pieces; the tools of page
    // 3 must not, as the next loop checks.
    for (auto [page, position] : {std::pair{1, 1}, {1, 2}, {2, 1}, {2, 2}})
        EXPECT_NE(dynamic_cast<MySpineLogic_1*>(tool(scene, page, position)->getLogic()), nullptr);
    for (auto [page, position] : {std::pair{3, 1}, {3, 2}})
        EXPECT_EQ(dynamic_cast<MySpineLogic_1*>(tool(scene, page, position)->getLogic()), nullptr);
    // The chooser's masks are the record's pieces (piece 3 is its entry 3).
    engine::Image* mask = MySpineLogic_1::getMask(3);
    ASSERT_NE(mask, nullptr);
    engine::RefPtr<engine::Image> piece(new engine::Image());
    piece->release();
    ASSERT_TRUE(piece->initWithImageFile(std::string(kPieces) + "/juanfa2_3_3.png"));
    // The lengths are asserted equal first because std::equal, given three iterators, reads the
    // second buffer without a bound of its own.
    ASSERT_EQ(mask->getDataLen(), piece->getDataLen());
    EXPECT_TRUE(std::equal(mask->getData(), mask->getData() + mask->getDataLen(), piece->getData()));
}

TEST_F(HairDyeSceneTest, FixedModeShowsTheFixedHairAndCountsAtOnce) {
    fixedHair(3);
    ASSERT_NE(open(), nullptr);
    EXPECT_FALSE(scene->isFivePieceMode());
    EXPECT_TRUE(scene->isTickScheduled());
    EXPECT_TRUE(shows(scene, "hair", "content/hair/module_style/fixed_hair/3.png"));
    // The five piece slots exist in this mode too and have to be blanked, or the pieces would be
    // drawn along with the fixed hair.
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(shows(scene, HairKit::pieceSlot(n), "content/public_skin.png"));
    EXPECT_EQ(dynamic_cast<MySpineLogic_1*>(tool(scene, 1, 1)->getLogic()), nullptr);
}

TEST_F(HairDyeSceneTest, PureColourOnPieceTwoWithoutAPickRecoloursItWithColourOne) {
    fivePieces();
    // Gives piece 2 a gradient beforehand, so that the zero expected at the end shows that the
    // pure colour cleared it.
    HairDataContral::getInstance()->set5PieceGradeColor(1, 2);
    ASSERT_NE(open(), nullptr);
    report("logic_done", tool(scene, 1, 1), "juanfa3_2_1");
    EXPECT_EQ(scene->getPureColorIndex(), 1);
    EXPECT_TRUE(GameData::getInstance()->getIsUseGrow());
    // The effect is asked for but not done, so the record still holds no pure colour; writing it
    // at the report would fail here.
    EXPECT_EQ(HairDataContral::getInstance()->getOnePieceHair(1).pureColor, 0);
    effectDone(2);

    const PieceHairData piece = HairDataContral::getInstance()->getOnePieceHair(1);
    EXPECT_EQ(piece.pureColor, 1);
    EXPECT_EQ(piece.gradeColor, 0);
    EXPECT_EQ(piece.colorful, 0);

    // Colours are numbered from 1 while the table starts at 0, so colour 1 is entry 0.
    expectRecoloured("juanfa3_2_1", std::string(kPieces) + "/zhifa1_2_2.png",
                     HairDataContral::getInstance()->getPureColorOne(0));
}

// One picked set and what it leaves behind. The member pointer lets a single test body read
// gradeColor, colorful or pickColor from the piece.
struct SwapCase {
    const char* name;
    int page, position;
    long item;
    // What the coloured piece 4 (the default curls, drawn over its neighbours) shows, and in which slot.
    const char* slot;
    const char* image;
    int PieceHairData::*field;
};

void PrintTo(const SwapCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture is already a test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second test base.
class SwapTest : public HairDyeSceneTest, public testing::WithParamInterface<SwapCase> {};

TEST_P(SwapTest, ThePickedSetGoesOnPieceFour) {
    const SwapCase& c = GetParam();
    fivePieces();
    ASSERT_NE(open(), nullptr);
    pick(tool(scene, c.page, c.position), c.item);
    colour(tool(scene, c.page, c.position), 4);
    const PieceHairData piece = HairDataContral::getInstance()->getOnePieceHair(3);
    // The item number is stored as it is: picking item 3 writes 3, with no shift to a zero-based
    // index.
    EXPECT_EQ(piece.*c.field, c.item);
    if (*c.image) {
        EXPECT_TRUE(shows(scene, c.slot, c.image));
    } else {
        // A recoloured overlay: a texture of its own, not the blank.
        engine::Texture2D* shownTexture = shown(scene, c.slot);
        ASSERT_NE(shownTexture, nullptr);
        EXPECT_NE(shownTexture, picture("content/public_skin.png"));
        // The undyed overlay is ruled out as well, since a scene that merely loaded the picture
        // would also differ from the blank.
        EXPECT_NE(shownTexture, picture("content/hair/module_dye/pickColor/piece/juanfa3_4_1.png"));
        // The overlay is laid over the piece, so the piece's own slot keeps its style picture.
        EXPECT_TRUE(shows(scene, "juanfa3_4_1", std::string(kPieces) + "/juanfa3_4_1.png"));
        expectRecoloured(c.slot, "content/hair/module_dye/pickColor/piece/juanfa3_4_1.png",
                         HairDataContral::getInstance()->getPickColorOne(static_cast<int>(c.item - 1)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sets, SwapTest,
    testing::Values(SwapCase{"Gradient", 1, 2, 3, "juanfa3_4_1",
                             "content/hair/module_dye/gradeColor/3/juanfa3_4_1.png",
                             &PieceHairData::gradeColor},
                    SwapCase{"Multicolour", 2, 1, 2, "juanfa3_4_1",
                             "content/hair/module_dye/colorful/2/juanfa3_4_1.png", &PieceHairData::colorful},
                    SwapCase{"PickOverlay", 2, 2, 4, "tjuanfa3_4_1", "", &PieceHairData::pickColor}));

TEST_F(HairDyeSceneTest, AGradientAfterAPureColourClearsThePureColour) {
    fivePieces();
    ASSERT_NE(open(), nullptr);
    // No item is picked for either tool, so both work with colour 1.
    colour(tool(scene, 1, 1), 4);
    ASSERT_EQ(HairDataContral::getInstance()->getOnePieceHair(3).pureColor, 1);
    colour(tool(scene, 1, 2), 4);
    const PieceHairData piece = HairDataContral::getInstance()->getOnePieceHair(3);
    EXPECT_EQ(piece.pureColor, 0);
    EXPECT_EQ(piece.gradeColor, 1);
    EXPECT_TRUE(shows(scene, "juanfa3_4_1", "content/hair/module_dye/gradeColor/1/juanfa3_4_1.png"));
}

TEST_F(HairDyeSceneTest, FixedProgressCountsOnlyTheToolWhoseGridIsOpen) {
    fixedHair(3);
    ASSERT_NE(open(), nullptr);
    Tool* grade = tool(scene, 1, 2);
    Tool* pure = tool(scene, 1, 1);
    scene->toolBegin(grade);
    ASSERT_EQ(scene->getGridTool(), grade);
    // The pick goes to the gradient tool, whose grid toolBegin has just opened; the number comes
    // back at the end in the picture's folder and in the record.
    scene->itemClick(scene->getGridView(), 3);

    // These moves are reported by a tool whose grid is not open, so twenty ticks leave the bar at
    // 0.
    rub(pure, 20);
    EXPECT_EQ(scene->getProgress().value, 0);
    rub(grade, 20);
    EXPECT_EQ(scene->getProgress().value, 20);
    // Touching another colour tool starts the bar again.
    scene->toolBegin(pure);
    EXPECT_EQ(scene->getProgress().value, 0);
    scene->toolBegin(grade);
    rub(grade, 100);
    ASSERT_EQ(scene->getProgress().value, 100);
    // A full bar alone changes nothing. The colour is applied by the first move that finds the bar
    // at 100, and the same move sets it back to 0.
    EXPECT_TRUE(shows(scene, "hair", "content/hair/module_style/fixed_hair/3.png"));
    report("logic_move", grade, "hair");
    EXPECT_TRUE(shows(scene, "hair", "content/hair/module_dye/gradeColor/3/fix_3.png"));
    EXPECT_EQ(HairDataContral::getInstance()->getFixHairData().gradeColor, 3);
    EXPECT_EQ(scene->getProgress().value, 0);
}

TEST_F(HairDyeSceneTest, FixedPickColourRecoloursTheOverlay) {
    fixedHair(2);
    ASSERT_NE(open(), nullptr);
    Tool* pickTool = tool(scene, 2, 2);
    scene->toolBegin(pickTool);
    // No item is picked, so the tool works with colour 1; the hundred ticks fill the bar and the
    // report after them applies it.
    rub(pickTool, 100);
    report("logic_move", pickTool, "hair");
    EXPECT_EQ(scene->getPickColorIndex(), 1);
    EXPECT_EQ(HairDataContral::getInstance()->getFixHairData().pickColor, 1);
    engine::Texture2D* overlay = shown(scene, "t");
    ASSERT_NE(overlay, nullptr);
    EXPECT_NE(overlay, picture("content/public_skin.png"));
    // A pick colour lies on a slot of its own, and the fixed hair beneath keeps its picture.
    EXPECT_TRUE(shows(scene, "hair", "content/hair/module_style/fixed_hair/2.png"));
}

TEST_F(HairDyeSceneTest, HighlightsOfStraightAndCurledPieces) {
    fivePieces();
    ASSERT_NE(open(), nullptr);
    // One report over the hair lights several pieces at once, with no effect to finish. Straight
    // pieces take the overlay pictures that the pick colours use, curled ones take the light set,
    // both chosen by the piece's style and length.
    report("logic_done", tool(scene, 3, 1), "hair");
    EXPECT_TRUE(shows(scene, "gjuanfa3_1_1", "content/hair/module_dye/pickColor/piece/zhifa2_1_1.png"));
    EXPECT_TRUE(shows(scene, "gjuanfa3_2_1", "content/hair/module_dye/pickColor/piece/zhifa1_2_2.png"));
    EXPECT_TRUE(shows(scene, "gjuanfa3_3_1", "content/hair/module_style/5_piece_light/juanfa2_3_3.png"));
    EXPECT_TRUE(shows(scene, "gjuanfa3_5_1", "content/hair/module_style/5_piece_light/juanfa3_5_1.png"));
    // The highlight is not a colour of the record.
    EXPECT_EQ(HairDataContral::getInstance()->getOnePieceHair(0).pickColor, 0);
}

TEST_F(HairDyeSceneTest, FixedHighlight) {
    fixedHair(1);
    ASSERT_NE(open(), nullptr);
    // The highlight needs no rubbing in fixed mode either: a single release is enough, and the bar
    // plays no part.
    report("logic_done", tool(scene, 3, 1), "hair");
    EXPECT_TRUE(shows(scene, "g", "content/hair/module_style/fixed_hair_light/1.png"));
}

TEST_F(HairDyeSceneTest, AColourOutsideTheSixEntryTableIsRefused) {
    fivePieces();
    ASSERT_NE(open(), nullptr);
    // Both tools that recolour through a table are tried, the pure colour and the pick colour.
    for (auto [page, position] : {std::pair{1, 1}, {2, 2}}) {
        pick(tool(scene, page, position), 7);
        // Cleared after the pick, so the message found below comes from colouring the piece and,
        // in the second round, not from the first tool.
        harness->logs().clear();
        colour(tool(scene, page, position), 2);
        EXPECT_TRUE(harness->logs().contains("colour 7 is not one of the 6"));
    }
    const PieceHairData piece = HairDataContral::getInstance()->getOnePieceHair(1);
    EXPECT_EQ(piece.pureColor, 0);
    EXPECT_EQ(piece.pickColor, 0);
    EXPECT_TRUE(shows(scene, "juanfa3_2_1", std::string(kPieces) + "/zhifa1_2_2.png"));
    EXPECT_TRUE(shows(scene, "tjuanfa3_2_1", "content/public_skin.png"));
}

TEST_F(HairDyeSceneTest, ANameWithoutAPieceColoursNothing) {
    fivePieces();
    ASSERT_NE(open(), nullptr);
    // Cleared first, so that a true value in the loop can only come from one of these reports.
    GameData::getInstance()->setIsUseGrow(false);
    for (const char* name : {"hair", "x", "juanfa3_7_1"}) {
        report("logic_done", tool(scene, 1, 1), name);
        EXPECT_FALSE(GameData::getInstance()->getIsUseGrow()) << name;
        // The effect is finished all the same, to show that no colour was left waiting for a
        // piece.
        effectDone(2);
    }
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(HairDataContral::getInstance()->getOnePieceHair(n).pureColor, 0);
}

} // namespace
