// The hair style scene: cuts, pulls, straightening and curls of one piece at a time, written to the hair
// record only when the effect is done; where the effects are told to play; when Next shows; the fixed hairdo
// worked in with the progress bar and given back by a page turn.
#include "kit/HairSceneStage.h"

#include "depends/component/gridview/GridView.h"
#include "scene/HairActivityKit.h"
#include "scene/HairDyeScene.h"
#include "scene/HairStyleScene.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"

#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

namespace {

// Works on one hair style scene, opened afresh for each test, by reporting tools over named pieces
// and finishing their effects. The scene keeps its own style and length, which change at the
// report, while the slot picture and the hair record follow when the effect is done; the tests
// check both moments. Length 1 is the longest and 3 the shortest, so cuts count up and pulls count
// down. The fixed hairdo takes another path, through moves and ticks that fill a bar on page 4.
// The last two tests use real touches.
std::string piecePath(const char* form, int style, int n, int length) {
    return std::string("content/hair/module_style/5_ piece/") + form + std::to_string(style) + "_" +
           std::to_string(n) + "_" + std::to_string(length) + ".png";
}

class HairStyleSceneTest : public HairSceneStage {
protected:
    void SetUp() override {
        // The base comes first, as entering a scene needs what it sets up. A fatal failure here
        // keeps the test body from running, so the tests may use the scene unchecked.
        HairSceneStage::SetUp();
        scene = enter<HairStyleScene>();
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(scene->getToolShelf(), nullptr);
        ASSERT_EQ(scene->getToolShelf()->getPageCount(), 4u);
    }

    // A piece tool released over piece n, then its effect done when it plays.
    void work(int page, int position, int n) {
        // The report sets the flags that are read below, so it has to come first.
        report("logic_done", tool(scene, page, position), HairKit::pieceSlot(n));
        GameData* game = GameData::getInstance();
        // The flags and not the tool decide which effect to finish: a cut at length 3 leaves the
        // cut flag false, and then there is no cut to complete.
        if (game->getUseCut())
            effectDone(1);
        else if (game->getIsUseGrow())
            effectDone(2);
    }

    // Set in SetUp before each test body; the fixture does not own it.
    HairStyleScene* scene = nullptr;
};

TEST_F(HairStyleSceneTest, StartsFromTheDefaultCurlsWhateverTheRecordSays) {
    for (int n = 1; n <= 5; ++n) {
        // Style 6 at length 1 is the picture juanfa3_n_1, the third curl at its longest.
        EXPECT_EQ(scene->getPieceStyle(n), 6);
        EXPECT_EQ(scene->getPieceLength(n), 1);
        EXPECT_TRUE(shows(scene, HairKit::pieceSlot(n), piecePath("juanfa", 3, n, 1))) << n;
    }
    EXPECT_TRUE(shows(scene, "hair", "content/public_skin.png"));
    EXPECT_FALSE(scene->getNextButton()->isVisible());
}

// The shelf stands on the layout's table; a layout without one still shows the tools, on the UI layer.
TEST_F(HairStyleSceneTest, TheShelfStandsOnTheTableOrWithoutOneOnTheUILayer) {
    engine::Node* table = engine::ui::findNodeByName(scene->getRootNode(), "make_table");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(scene->getToolShelf()->getParent(), table);

    // The lookup goes by name, so renaming the table is enough to make the layout look as if it
    // had none.
    table->setName("torn");
    // The capture has to exist before placeShelf runs in order to count its message.
    engine::LogCapture capture;
    ToolPageControl* shelf = ToolPageControl::create(200);
    ASSERT_NE(shelf, nullptr);
    HairKit::placeShelf(scene, shelf);
    EXPECT_EQ(shelf->getParent(), scene->getUILayer());
    EXPECT_EQ(capture.count("no \"make_table\""), 1u);
}

TEST_F(HairStyleSceneTest, ThreeCutsGiveTwoThreeThenThreeWithoutAnEffect) {
    Tool* scissors = tool(scene, 1, 1);
    HairDataContral* hair = HairDataContral::getInstance();
    GameData* game = GameData::getInstance();
    // The piece starts at length 1, so the cuts go 1 to 2 and 2 to 3; the third finds the shortest
    // length, leaves it at 3 and asks for no effect.
    const struct {
        int length;
        bool cut;
    } steps[] = {{2, true}, {3, true}, {3, false}};
    // The length the slot and the record still hold. It trails the scene's own length until the
    // effect is done.
    int shownLength = 1;
    for (const auto& step : steps) {
        report("logic_done", scissors, "juanfa3_3_1");
        EXPECT_EQ(scene->getPieceLength(3), step.length);
        EXPECT_EQ(game->getUseCut(), step.cut);
        // Nothing shows or is written before the effect is done.
        EXPECT_TRUE(shows(scene, "juanfa3_3_1", piecePath("juanfa", 3, 3, shownLength)));
        EXPECT_EQ(hair->getOnePieceHair(2).length, shownLength);
        if (!step.cut)
            continue;
        effectDone(1);
        shownLength = step.length;
        EXPECT_TRUE(shows(scene, "juanfa3_3_1", piecePath("juanfa", 3, 3, step.length))) << step.length;
        EXPECT_EQ(hair->getOnePieceHair(2).length, step.length);
        // A cut changes the length alone; the style stays the default 6.
        EXPECT_EQ(hair->getOnePieceHair(2).style, 6);
        EXPECT_TRUE(hair->getIsUse5Piece());
    }
}

TEST_F(HairStyleSceneTest, PullsStopAtTheLongestLength) {
    // Two cuts first take the piece from length 1 to 3, so that there is something to pull.
    work(1, 1, 4);
    work(1, 1, 4);
    ASSERT_EQ(scene->getPieceLength(4), 3);
    const struct {
        int length;
        bool pulled;
    } steps[] = {{2, true}, {1, true}, {1, false}};
    // Pulls undo the cuts one step at a time, 3 to 2 to 1. The third finds the longest length and
    // leaves the grow flag false, so there is no effect to finish.
    for (const auto& step : steps) {
        report("logic_done", tool(scene, 1, 2), "juanfa3_4_1");
        EXPECT_EQ(scene->getPieceLength(4), step.length);
        EXPECT_EQ(GameData::getInstance()->getIsUseGrow(), step.pulled);
        if (step.pulled)
            effectDone(2);
    }
    EXPECT_TRUE(shows(scene, "juanfa3_4_1", piecePath("juanfa", 3, 4, 1)));
}

TEST_F(HairStyleSceneTest, StraightenerTwoThenCurlerOneOnOnePiece) {
    // The cut to length 2 is there to show that a new style keeps the length: the pictures below
    // end in _2 with both tools.
    work(1, 1, 1);
    work(2, 2, 1);
    // Page 2 gives the straight styles by position, so its second tool makes style 2, drawn from
    // zhifa2. Page 3 goes on from there: its first tool makes style 4, drawn from juanfa1.
    EXPECT_EQ(scene->getPieceStyle(1), 2);
    EXPECT_EQ(GameData::getInstance()->getToolUseName(), "jiaban2_u_");
    EXPECT_TRUE(shows(scene, "juanfa3_1_1", piecePath("zhifa", 2, 1, 2)));
    EXPECT_EQ(HairDataContral::getInstance()->getOnePieceHair(0).style, 2);

    work(3, 1, 1);
    EXPECT_EQ(scene->getPieceStyle(1), 4);
    EXPECT_EQ(GameData::getInstance()->getToolUseName(), "jfb1_u_");
    EXPECT_TRUE(shows(scene, "juanfa3_1_1", piecePath("juanfa", 1, 1, 2)));
    EXPECT_EQ(HairDataContral::getInstance()->getOnePieceHair(0).style, 4);
    EXPECT_EQ(HairDataContral::getInstance()->getOnePieceHair(0).length, 2);
}

TEST_F(HairStyleSceneTest, ReportsThatNameNoPieceChangeNothing) {
    // Covers names with no piece number to read and numbers just outside the range 1 to 5, which
    // would reach past the five pieces if used as an index.
    for (const char* name : {"hair", "ab", "", "juanfa3_9_1", "juanfa3_0_1"}) {
        report("logic_done", tool(scene, 1, 1), name);
        EXPECT_FALSE(GameData::getInstance()->getUseCut()) << name;
        // Finishing an effect after a refused report shows that no cut was left pending.
        effectDone(1);
    }
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(scene->getPieceLength(n), 1);
    EXPECT_TRUE(shows(scene, "juanfa3_3_1", piecePath("juanfa", 3, 3, 1)));
}

// A slot's corners on the screen, with y growing upwards.
struct Corners {
    engine::Vec2 tl, bl, tr, br;
};

// The cut line and grow point, computed here from the corners as the effects expect them.
CutLine expectedCut(const Corners& c, int n, int length) {
    // The cut rises by a third of the height for each step of length: with the bottom at 100 and
    // the top at 400, length 2 cuts at 100 + 300 * 1 / 3 = 200 and length 3 at 300.
    const float f = static_cast<float>(length - 1);
    CutLine line;
    if (n <= 2) {
        // Pieces 1 and 2 take the height along their right edge and are cut from there to the
        // middle: with x from 200 to 300 the line runs from 300 to 250.
        line.y = std::trunc(c.br.y + (c.tr.y - c.br.y) * f / 3);
        line.x = c.br.x;
        line.z = std::trunc(c.br.x - (c.br.x - c.bl.x) / 2);
    } else {
        line.y = std::trunc(c.bl.y + (c.tl.y - c.bl.y) * f / 3);
        // Pieces 3 to 5 are cut across the full width. Piece 5 keeps the corner's fraction while 3
        // and 4 lose it: a right edge at 300.6 gives 300.6 for piece 5 but 300 for the others.
        line.x = n == 5 ? c.br.x : std::trunc(c.bl.x + (c.br.x - c.bl.x));
        line.z = c.bl.x;
    }
    // Both ends have the same height, so the line is level.
    line.w = line.y;
    return line;
}

TEST_F(HairStyleSceneTest, CutAndPullPositionsComeFromTheSlotCorners) {
    GameData* game = GameData::getInstance();
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const engine::spSlot* slot = scene->getModel()->findSlot(HairKit::pieceSlot(n));
        ASSERT_NE(slot, nullptr);
        // Copied once for the whole round. No effect is finished in this test, so the piece keeps
        // its first picture and these corners stay valid through both cuts and the pull.
        const Corners c{slot->screenTopLeft, slot->screenBottomLeft, slot->screenTopRight,
                        slot->screenBottomRight};
        // Makes sure the slot has a real width; with all corners at one point the formulas would
        // agree without proving anything.
        ASSERT_GT(c.tr.x - c.bl.x, 0);
        // The two rounds are two cuts in a row on the same piece: the scene moves its length on at
        // the report, so the first gives 2 and the second 3.
        for (int length = 2; length <= 3; ++length) {
            report("logic_done", tool(scene, 1, 1), HairKit::pieceSlot(n));
            const CutLine want = expectedCut(c, n, length), got = game->getPosCut();
            // Compared exactly, so expectedCut has to truncate the same values as the scene does,
            // and leave the same ones whole.
            EXPECT_EQ(got.x, want.x);
            EXPECT_EQ(got.y, want.y);
            EXPECT_EQ(got.z, want.z);
            EXPECT_EQ(got.w, want.w);
        }
        report("logic_done", tool(scene, 1, 2), HairKit::pieceSlot(n));
        const engine::Vec2 grow = game->getPosGrow();
        // The grow point is at half the width and two thirds of the height: corners from (200,
        // 100) to (300, 400) give (250, 300). It does not depend on the length.
        EXPECT_EQ(grow.x, std::trunc(c.bl.x + (c.br.x - c.bl.x) / 2));
        EXPECT_EQ(grow.y, std::trunc(c.bl.y + 2 * (c.tl.y - c.bl.y) / 3));
    }
}

// A sequence of tools on one piece and whether the Next button shows after it.
struct NextCase {
    const char* name;
    // (page, position) of each tool used on piece 2.
    std::vector<std::pair<int, int>> tools;
    bool shown;
};

void PrintTo(const NextCase& c, std::ostream* out) {
    *out << c.name;
}

class NextButtonTest : public HairStyleSceneTest, public testing::WithParamInterface<NextCase> {};

TEST_P(NextButtonTest, ShowsAfterACutAPullAndAStraightening) {
    // The order of the tools does not matter, only which kinds were used. Each goes through work,
    // so its effect is done before the next begins.
    for (const auto& [page, position] : GetParam().tools)
        work(page, position, 2);
    EXPECT_EQ(scene->getNextButton()->isVisible(), GetParam().shown);
}

// Each hidden case leaves out a needed kind: the curls lack all three, the second lacks the pull
// and the last lacks the cut. Curls neither help nor hinder.
INSTANTIATE_TEST_SUITE_P(Sequences, NextButtonTest,
                         testing::Values(NextCase{"CutPullStraighten", {{1, 1}, {1, 2}, {2, 3}}, true},
                                         // A pull at the longest length still counts as a pull.
                                         NextCase{"PullFirst", {{1, 2}, {2, 1}, {1, 1}}, true},
                                         NextCase{"CurlsOnly", {{3, 1}, {3, 2}, {3, 3}}, false},
                                         NextCase{"CutAndCurlsNoPull", {{1, 1}, {3, 1}, {2, 2}}, false},
                                         NextCase{"NoCut", {{1, 2}, {2, 1}, {3, 3}}, false}));

TEST_F(HairStyleSceneTest, FixedStyleThroughTheGridAndAPageTurnBack) {
    Tool* fixed = tool(scene, 4, 1);
    // The count runs on page 4 only, so the page is turned before the tool is used; toolBegin then
    // opens the grid for the pick.
    scene->pageChange(4);
    EXPECT_TRUE(scene->isTickScheduled());
    scene->toolBegin(fixed);
    ASSERT_TRUE(scene->getGridPanel()->isVisible());
    scene->itemClick(scene->getGridView(), 3);
    // takeEffects empties the list of played sounds, and its last entry is the one made by the
    // pick.
    EXPECT_EQ(takeEffects().back(), "sounds/tools/tweezers_pick.mp3");

    // Ticks without a move do not count.
    harness->runFor(1.0, HairProgress::kTick);
    EXPECT_EQ(scene->getProgress().value, 0);
    // A hundred moves, each followed by a tick, fill the bar. The hairdo is still not shown at
    // that point; the next move applies it.
    for (int i = 0; i < 100; ++i) {
        report("logic_move", fixed, "hair");
        harness->step(HairProgress::kTick);
    }
    EXPECT_EQ(scene->getProgress().value, 100);
    EXPECT_FALSE(scene->isFixStyleShown());
    report("logic_move", fixed, "hair");

    HairDataContral* hair = HairDataContral::getInstance();
    EXPECT_TRUE(scene->isFixStyleShown());
    EXPECT_FALSE(hair->getIsUse5Piece());
    EXPECT_EQ(hair->getFixHairData().style, 3);
    EXPECT_TRUE(shows(scene, "hair", "content/hair/module_style/fixed_hair/3.png"));
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(shows(scene, HairKit::pieceSlot(n), "content/public_skin.png")) << n;
    EXPECT_EQ(scene->getProgress().value, 0);

    // Leaving page 4 takes the fixed hairdo off again: the five pieces return as they were, and
    // the record goes back to five-piece mode so that a later scene reads the right hair.
    scene->pageChange(1);
    EXPECT_FALSE(scene->isTickScheduled());
    EXPECT_FALSE(scene->isFixStyleShown());
    EXPECT_TRUE(hair->getIsUse5Piece());
    EXPECT_TRUE(shows(scene, "hair", "content/public_skin.png"));
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(shows(scene, HairKit::pieceSlot(n), piecePath("juanfa", 3, n, 1))) << n;
}

TEST_F(HairStyleSceneTest, TheCountWaitsOffPageFourAndGoesOnThere) {
    Tool* fixed = tool(scene, 4, 1);
    scene->pageChange(4);
    scene->toolBegin(fixed);
    for (int i = 0; i < 10; ++i) {
        report("logic_move", fixed, "hair");
        harness->step(HairProgress::kTick);
    }
    ASSERT_EQ(scene->getProgress().value, 10);
    scene->pageChange(3);
    // Off page 4 the tick is stopped, so a move and half a second, five ticks' worth, add nothing
    // to the 10.
    EXPECT_FALSE(scene->isTickScheduled());
    report("logic_move", fixed, "hair");
    harness->runFor(0.5, HairProgress::kTick);
    EXPECT_EQ(scene->getProgress().value, 10);
    scene->pageChange(4);
    EXPECT_TRUE(scene->isTickScheduled());
    // Taking up the same tool again goes on from the old count, so one move and one tick make 11
    // and not 1.
    scene->toolBegin(fixed);
    report("logic_move", fixed, "hair");
    harness->step(HairProgress::kTick);
    EXPECT_EQ(scene->getProgress().value, 11);
}

// The whole way from the shelf: the scissors dragged onto piece 3 and released there.
TEST_F(HairStyleSceneTest, ScissorsDraggedOntoAPieceCutIt) {
    Tool* scissors = tool(scene, 1, 1);
    engine::Sprite* normal = scissors->getNormalSprite();
    const engine::Vec2 from = normal->convertToWorldSpace(
        engine::Vec2(normal->getContentSize().width / 2, normal->getContentSize().height / 2));
    // An opaque point of piece 3's picture, where the chooser finds the piece.
    engine::RefPtr<engine::Image> mask(new engine::Image());
    mask->release();
    ASSERT_TRUE(mask->initWithImageFile(piecePath("juanfa", 3, 3, 1)));
    const engine::spSlot* slot = scene->getModel()->findSlot("juanfa3_3_1");
    engine::Vec2 target;
    bool found = false;
    // The search runs from the middle towards the lower right and stops at the first fully opaque
    // pixel, so the release falls on hair and not on a see-through part of the slot.
    for (int y = mask->getHeight() / 2; y < mask->getHeight() && !found; ++y) {
        for (int x = mask->getWidth() / 2; x < mask->getWidth() && !found; ++x) {
            if (mask->getData()[(y * mask->getWidth() + x) * 4 + 3] == 255) {
                // Rows count down from the top, the screen counts up from the bottom: row 60 of a
                // picture 100 high lies 40 above the slot's corner.
                target = slot->screenBottomLeft + engine::Vec2(x, mask->getHeight() - y);
                found = true;
            }
        }
    }
    ASSERT_TRUE(found);
    harness->touchBegan(from);
    // Twenty even steps with a frame after each let the scene follow the drag; the last one, 20 /
    // 20, is exactly the target.
    for (int i = 1; i <= 20; ++i) {
        harness->touchMoved(from + (target - from) * (i / 20.0f));
        harness->step(kFrame);
    }
    harness->touchEnded(target);
    // The scene's own length changes at the release. The record waits for the real effect, which
    // is played out here and not finished by hand, hence the wait of up to 3 seconds.
    EXPECT_EQ(scene->getPieceLength(3), 2);
    EXPECT_TRUE(runUntil([] { return HairDataContral::getInstance()->getOnePieceHair(2).length == 2; }, 3.0));
    harness->step(kFrame);
    EXPECT_TRUE(shows(scene, "juanfa3_3_1", piecePath("juanfa", 3, 3, 2)));
}

// Next, once lit, leads to the dye, which shows the pieces the style left in the record.
TEST_F(HairStyleSceneTest, NextLeadsToTheDyeWithTheStyledPieces) {
    // The cut, the pull and the straightening light the button between them, though on two pieces.
    // Piece 2 is cut to 2 and pulled back to 1, so it ends as juanfa3_2_1, while piece 5 becomes
    // zhifa3_5_1.
    work(1, 1, 2);
    work(1, 2, 2);
    work(2, 3, 5);
    ASSERT_TRUE(scene->getNextButton()->isVisible());
    harness->tap(scene->getNextButton()->convertToWorldSpace(
        engine::Vec2(scene->getNextButton()->getContentSize().width / 2,
                     scene->getNextButton()->getContentSize().height / 2)));
    // The dye counts as reached only when the transition is over, so the scene fetched below is
    // the running one and its slots can be read.
    ASSERT_TRUE(runUntil([] { return settled<HairDyeScene>() != nullptr; }, 12.0));
    HairDyeScene* dye = settled<HairDyeScene>();
    EXPECT_TRUE(dye->isFivePieceMode());
    EXPECT_TRUE(shows(dye, "juanfa3_2_1", piecePath("juanfa", 3, 2, 1)));
    EXPECT_TRUE(shows(dye, "juanfa3_5_1", piecePath("zhifa", 3, 5, 1)));
}

} // namespace
