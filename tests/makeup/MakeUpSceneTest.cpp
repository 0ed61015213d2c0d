// The make-up scene: the model rebuilt from the hair record in both modes, the crown grid led by the saved
// tiaras, the painting tools' items, the praise after the third dress-up choice, paint kept across a second
// visit, and the finish tool's way to the reception.
#include "MakeUpStage.h"

#include "depends/component/gridview/ItemAdapter.h"
#include "depends/component/runtimetool/tool_core/OperateLogic.h"
#include "manage/FileManager.h"
#include "manage/GameController.h"
#include "myeffect/SpineSlotLogics.h"
#include "scene/HairActivityKit.h"
#include "scene/ReceptionScene.h"

#include "engine/ui/ImageView.h"

#include <filesystem>

namespace {

// Opens the make-up scene on a test stage and compares what the model's slots show with pictures
// loaded by path. The hair tests fill the singleton hair record before opening, since the model is
// dressed from it as the scene is built. The others call the open scene's tool and grid handlers
// directly, then read back slot textures, painted canvases and the sounds played, stepping the
// harness where a delay or scene change is involved. A slot is emptied by showing the blank
// picture, so an empty slot is recognised by that texture.
const std::string kBlank = "content/public_skin.png";

class MakeUpSceneTest : public MakeUpStage {};

TEST_F(MakeUpSceneTest, FivePieceModeDressesEveryPieceFromTheRecord) {
    HairDataContral* hair = HairDataContral::getInstance();
    // 1 straight with a pure colour, 2 straight with a gradient set and a pick colour, 3 curled with a
    // multicolour set, 4 and 5 plain curls.
    hair->set5PieceStyle(0, 2);
    // Setters count pieces from 0, slots and picture names from 1, so index 0 is the piece in slot
    // juanfa3_1_1.
    hair->set5PiecePureColor(0, 2);
    hair->set5PieceStyle(1, 1);
    hair->set5PieceLength(1, 2);
    hair->set5PieceGradeColor(1, 3);
    hair->set5PiecePickColor(1, 4);
    hair->set5PieceStyle(2, 5);
    hair->set5PieceLength(2, 3);
    hair->set5PieceColorful(2, 1);
    GameData::getInstance()->setModelId(3);
    ASSERT_NE(open(), nullptr);

    const std::string dye = "content/hair/module_dye";
    const std::string pick = dye + "/pickColor/piece";
    struct Shown {
        const char* slot;
        std::string path;
    };
    // Picture names read style, piece, length: piece 3 with style 5 and length 3 is juanfa2_3_3,
    // and piece 4, left as it was, is juanfa3_4_1 with length 1. The fixed-hair slots hair, t and
    // g must be blank, or both kinds of hair would show at once.
    const std::vector<Shown> shownPaths = {
        {"juanfa3_2_1", dye + "/gradeColor/3/zhifa1_2_2.png"},
        {"juanfa3_3_1", dye + "/colorful/1/juanfa2_3_3.png"},
        {"juanfa3_4_1", "content/hair/module_style/5_ piece/juanfa3_4_1.png"},
        {"gjuanfa3_1_1", pick + "/zhifa2_1_1.png"},
        {"gjuanfa3_2_1", pick + "/zhifa1_2_2.png"},
        {"gjuanfa3_3_1", "content/hair/module_style/5_piece_light/juanfa2_3_3.png"},
        {"tjuanfa3_1_1", kBlank},
        {"hair", kBlank},
        {"t", kBlank},
        {"g", kBlank},
        {"cloak", kBlank},
        {"crown", kBlank},
        {"model", "animation/model_clothes/model3.png"},
        {"dress1", "animation/model_clothes/3.png"},
    };
    for (const Shown& s : shownPaths)
        EXPECT_TRUE(shows(scene, s.slot, s.path)) << s.slot << " should show " << s.path;

    // Recoloured pictures are textures of their own, neither the plain picture nor a blank.
    for (const char* slot : {"juanfa3_1_1", "tjuanfa3_2_1"}) {
        engine::Texture2D* texture = shown(scene, slot);
        ASSERT_NE(texture, nullptr) << slot;
        EXPECT_NE(texture, picture(kBlank)) << slot;
        EXPECT_NE(texture, picture("content/hair/module_style/5_ piece/zhifa2_1_1.png")) << slot;
        EXPECT_NE(texture, picture(pick + "/zhifa1_2_2.png")) << slot;
    }
}

TEST_F(MakeUpSceneTest, FixedModeDressesTheFixedHairFromTheRecord) {
    struct Case {
        int grade, colorful, pure, pickColour;
        std::string hairPath; // empty: recoloured
    };
    // Each row sets at most one dye, and 0 means its setter is not called. With style 3, gradient
    // 2 must show gradeColor/2/fix_3.png; a pure colour has no file to compare with, so that row
    // checks only that the texture is neither plain nor blank.
    const std::vector<Case> cases = {
        {2, 0, 0, 0, "content/hair/module_dye/gradeColor/2/fix_3.png"},
        {0, 3, 0, 1, "content/hair/module_dye/colorful/3/fix_3.png"},
        {0, 0, 4, 0, ""},
        {0, 0, 0, 0, "content/hair/module_style/fixed_hair/3.png"},
    };
    for (const Case& c : cases) {
        HairDataContral* hair = HairDataContral::getInstance();
        // The record is a singleton: without clearFix the first row's gradient would still stand
        // in the second. The stage turns five-piece mode on, so it is turned off here before the
        // scene opens.
        hair->clearFix();
        hair->setIsUse5Piece(false);
        hair->setFixStyle(3);
        if (c.grade)
            hair->setFixGradeColor(c.grade);
        if (c.colorful)
            hair->setFixColorful(c.colorful);
        if (c.pure)
            hair->setFixPureColor(c.pure);
        if (c.pickColour)
            hair->setFixPickColor(c.pickColour);
        ASSERT_NE(open(), nullptr);
        const std::string label = "grade " + std::to_string(c.grade) + " colourful " +
                                  std::to_string(c.colorful) + " pure " + std::to_string(c.pure);
        if (c.hairPath.empty()) {
            EXPECT_NE(shown(scene, "hair"), picture("content/hair/module_style/fixed_hair/3.png")) << label;
            EXPECT_NE(shown(scene, "hair"), picture(kBlank)) << label;
        } else {
            EXPECT_TRUE(shows(scene, "hair", c.hairPath)) << label;
        }
        // Slot t is filled exactly when a pick colour is set, here the second row alone, while the
        // light in slot g follows the style and ignores the dye.
        EXPECT_EQ(shown(scene, "t") != picture(kBlank), c.pickColour != 0) << label;
        EXPECT_TRUE(shows(scene, "g", "content/hair/module_style/fixed_hair_light/3.png")) << label;
        for (int n = 1; n <= 5; ++n) {
            for (const char* prefix : {"", "g", "t"})
                EXPECT_TRUE(shows(scene, prefix + HairKit::pieceSlot(n), kBlank)) << label << " piece " << n;
        }
    }
}

TEST_F(MakeUpSceneTest, FirstEntryScrollsTheLockedShelfFromPageSixToOne) {
    ASSERT_NE(open(), nullptr);
    // The shelf waits on page 6 until the finished callback, called by hand, starts the scroll.
    // The touch lock spans the scroll, so its release marks the end, and a second callback that
    // leaves it off has started nothing.
    ToolPageControl* shelf = scene->getToolShelf();
    EXPECT_EQ(shelf->getCurPageIndex(), 6);
    scene->onEnterTransitionDidFinish();
    EXPECT_TRUE(shelf->isTouchLock());
    ASSERT_TRUE(runUntil([&] { return !shelf->isTouchLock(); }, 3.0));
    EXPECT_EQ(shelf->getCurPageIndex(), 1);
    const std::vector<std::string> effects = takeEffects();
    EXPECT_NE(std::find(effects.begin(), effects.end(), "sounds/make/guide.mp3"), effects.end());
    // A second finished entry (after a popup scene) does not scroll again.
    scene->onEnterTransitionDidFinish();
    EXPECT_FALSE(shelf->isTouchLock());
}

// Three saved tiaras whose icons and pictures are told apart by their colour: the grid pairs them by name,
// whatever order the folders list them in.
class SavedTiaraTest : public MakeUpStage {
protected:
    void saveTiaras() {
        const std::string folder = engine::FileUtils::getInstance()->getWritablePath() + "crown";
        std::filesystem::create_directories(folder + "/icon");
        // Written in an order unlike the names, so that the listing order is not the name order.
        for (int n : {3, 1, 2}) {
            writePicture(folder + "/" + std::to_string(n) + ".png", 324, 189, n);
            writePicture(folder + "/icon/" + std::to_string(n) + ".png", 100, 58, n);
        }
    }

    // Fills the picture with one opaque colour derived from n: 1 gives (60, 40, 190), 3 gives
    // (180, 40, 70). From n = 5 on the values no longer fit a byte and wrap.
    static void writePicture(const std::string& path, int width, int height, int n) {
        std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4));
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = static_cast<unsigned char>(60 * n);
            pixels[i + 1] = 40;
            pixels[i + 2] = static_cast<unsigned char>(250 - 60 * n);
            pixels[i + 3] = 255;
        }
        engine::RefPtr<engine::Image> image(new engine::Image());
        image->release();
        ASSERT_TRUE(image->initWithRawData(pixels.data(), pixels.size(), width, height, 8));
        ASSERT_TRUE(image->saveToFile(path, false));
    }
};

TEST_F(SavedTiaraTest, TheCrownGridLeadsWithTheSavedTiarasEachWithItsOwnPicture) {
    saveTiaras();
    ASSERT_NE(open(), nullptr);
    const std::string saved = engine::FileUtils::getInstance()->getWritablePath() + "crown/";
    // Headwear goes on first so that the loop can show a crown taking it off; with the slot
    // already blank that check would prove nothing.
    pick(9, 1, 2);
    ASSERT_FALSE(shows(scene, "headwear", kBlank));

    for (long n : {1L, 2L, 3L}) {
        pick(10, 1, n);
        EXPECT_TRUE(shows(scene, "crown", saved + std::to_string(n) + ".png")) << "item " << n;
        EXPECT_TRUE(shows(scene, "headwear", kBlank)) << "item " << n;
    }
    const std::vector<std::string>& images = scene->getDiyCrownImages();
    ASSERT_EQ(images.size(), 3u);
    // The grid: the three saved icons, then the four regular crowns.
    EXPECT_EQ(scene->getGridAdapter()->getCount(), 7);
    // Regular crowns follow the saved ones, so the crown number is the item less the saved count:
    // item 4 is crown 1 (4 - 3), item 7 is crown 4. The make-up record keeps that number, not the
    // place in the grid.
    pick(10, 1, 4);
    EXPECT_TRUE(shows(scene, "crown", "content/makeup/crown/1.png"));
    EXPECT_EQ(GameData::getInstance()->getMakeUpData().at("crown"), 1);
    pick(10, 1, 7);
    EXPECT_TRUE(shows(scene, "crown", "content/makeup/crown/4.png"));

    // Headwear blanks the crown in turn.
    pick(9, 1, 3);
    EXPECT_TRUE(shows(scene, "headwear", "content/makeup/headwear/3.png"));
    EXPECT_TRUE(shows(scene, "crown", kBlank));
}

TEST_F(MakeUpSceneTest, ACategoryWithoutIconsLeavesTheGridClosedAndItsChoicesIgnored) {
    ASSERT_NE(open(), nullptr);
    // The dress worn here is the witness for the end of the test: it must survive an item choice
    // made while no grid is open. Clicking the tool whose grid is open closes that grid, which may
    // take some frames, hence the wait.
    pick(11, 1, 2);
    EXPECT_TRUE(scene->getGridPanel()->isVisible());
    EXPECT_TRUE(shows(scene, "dress1", "content/makeup/dress/2.png"));
    scene->toolClick(at(11, 1));
    runUntil([&] { return !scene->getGridPanel()->isVisible(); }, 1.0);
    EXPECT_FALSE(scene->getGridPanel()->isVisible());

    // The mascara colours have a category but no icons.
    scene->toolClick(at(5, 3));
    EXPECT_FALSE(scene->hasGridItems());
    EXPECT_FALSE(scene->getGridPanel()->isVisible());
    scene->itemClick(scene->getItemGrid(), 3);
    EXPECT_TRUE(shows(scene, "dress1", "content/makeup/dress/2.png"));
}

TEST_F(MakeUpSceneTest, LipstickAndMascaraToolsPaintTheirOwnItems) {
    ASSERT_NE(open(), nullptr);
    // Lipsticks paint the item of their place, whatever was chosen before.
    for (auto [page, position, target] :
         {std::tuple{8, 4, "makeup/lip_gloss/4.png"}, std::tuple{7, 2, "makeup/lipstick/2.png"},
          std::tuple{7, 9, "makeup/lipstick/9.png"}}) {
        Tool* lip = at(page, position);
        ASSERT_NE(lip, nullptr);
        auto* logic = dynamic_cast<SpineLogic_Ext*>(lip->getLogic());
        ASSERT_NE(logic, nullptr);
        // A wrong index is planted so that toolBegin has to correct it: on page 8, position 4, it
        // goes from 1 to 4 and the target becomes lip_gloss/4.png. toolBegin must come before the
        // stroke, which paints with that index.
        logic->updateIndex(1L);
        scene->toolBegin(lip);
        EXPECT_EQ(logic->getIndex(), position);
        stroke(lip, *scene->getModel()->findSlot("lipstick1"));
        EXPECT_EQ(logic->getTargetFile(), target);
        ASSERT_NE(logic->getScribbleNode(), nullptr);
        EXPECT_GT(opaquePixels(logic->getScribbleNode()->getCanvas()), 50) << target;
    }

    // Mascara colour 3 (k = 1) restyles the four lash tools.
    scene->toolClick(at(5, 3));
    EXPECT_EQ(takeEffects().back(), "sounds/tools/select7.mp3");
    // For r = 1 the tool is at position 6, shows eye_lashes5 in use and paints from
    // eyelash1/2.png; the select picture is shared by all four.
    for (int r = 1; r <= 4; ++r) {
        Tool* lash = at(5, r + 5);
        EXPECT_EQ(lash->getUseSprite()->getTexture(),
                  picture("makeup/eye_lashes/eye_lashes" + std::to_string(4 + r) + ".png"))
            << "lash " << r;
        EXPECT_EQ(lash->getSelectSprite()->getTexture(), picture("makeup/eye_lashes/eye_lashes2_d.png"))
            << "lash " << r;
        auto* logic = dynamic_cast<SpineLogic1*>(lash->getLogic());
        ASSERT_NE(logic, nullptr);
        EXPECT_EQ(logic->getTargetFile(), "makeup/eyelash" + std::to_string(r) + "/2.png");
    }
    Tool* lash = at(5, 7);
    stroke(lash, *scene->getModel()->findSlot("eyelash1"));
    EXPECT_GT(opaquePixels(dynamic_cast<SpineLogic1*>(lash->getLogic())->getScribbleNode()->getCanvas()), 20);
}

TEST_F(MakeUpSceneTest, TheEyeShadowChoiceChangesTheBrushAndThePicture) {
    ASSERT_NE(open(), nullptr);
    // One choice reaches two places on the same tool, the brush sprite and the picture its logic
    // paints with. The target is read without toolBegin or a stroke, so the choice itself must set
    // it.
    pick(4, 3, 2);
    Tool* brush = at(4, 3);
    EXPECT_EQ(brush->getUseSprite()->getTexture(),
              picture("makeup/bling_eye_shadow_brush/eye_shadow_brush2_2_u.png"));
    EXPECT_EQ(dynamic_cast<SpineLogic1*>(brush->getLogic())->getTargetFile(),
              "makeup/bling_eye_shadow/2.png");
    // Choosing the lenses re-points their painter at once.
    pick(1, 1, 3);
    auto* lens = dynamic_cast<SpineLogic1*>(at(1, 1)->getLogic());
    EXPECT_EQ(lens->getTargetFile(), "makeup/eye/3.png");
}

TEST_F(MakeUpSceneTest, ThePraiseComesASecondAfterEveryThirdDressUpChoice) {
    ASSERT_NE(open(), nullptr);
    const std::vector<std::string> praise = {"sounds/make/this_is_perfect_for_me.mp3",
                                             "sounds/make/i_like_the_look.mp3"};
    // takeEffects empties the list, so each call counts only the praise heard since the one
    // before.
    const auto praised = [&] {
        const std::vector<std::string> effects = takeEffects();
        return std::count_if(effects.begin(), effects.end(), [&](const std::string& e) {
            return std::find(praise.begin(), praise.end(), e) != praise.end();
        });
    };
    // Painting choices do not count.
    for (long n : {1L, 2L, 3L})
        pick(1, 1, n);
    pick(9, 2, 1);
    pick(9, 2, 2);
    // Three painting choices came first, so a count that included them would have praised within
    // this 1.5 s.
    harness->step(1.5f);
    EXPECT_EQ(praised(), 0);
    pick(9, 2, 3);
    harness->step(0.9f);
    EXPECT_EQ(praised(), 0) << "too early";
    harness->step(0.2f);
    EXPECT_EQ(praised(), 1);
    // Two more choices stay silent, so the count starts again after a praise instead of rewarding
    // each choice from the third on.
    pick(11, 1, 1);
    pick(11, 1, 2);
    harness->step(1.5f);
    EXPECT_EQ(praised(), 0);
    pick(11, 1, 3);
    harness->step(1.1f);
    EXPECT_EQ(praised(), 1);
}

TEST_F(MakeUpSceneTest, PaintStaysOnTheModelAcrossASecondVisit) {
    ASSERT_NE(open(), nullptr);
    Tool* liner = at(2, 3);
    stroke(liner, *scene->getModel()->findSlot("Eyeliner1"));
    // Painters are cached by slot name outside the scene, which lets the paint outlive it. The
    // floor of 20 pixels below keeps the later comparison from passing on two empty canvases.
    ScribbleSpineNode* painter = ScribbleSpineNode::getScribbleNodeIncache("Eyeliner1");
    ASSERT_NE(painter, nullptr);
    harness->step(kFrame);
    const int painted = opaquePixels(painter->getCanvas());
    ASSERT_GT(painted, 20);

    // To the reception by the finish tool, and back.
    scene->toolClick(at(11, 2));
    ASSERT_TRUE(runUntil([] { return settled<ReceptionScene>() != nullptr; }, 8.0));
    GameController::getInstance()->enterMakeUpScene(false);
    ASSERT_TRUE(runUntil([] { return settled<MakeUpScene>() != nullptr; }, 8.0));
    // The member still points at the first visit's scene, and the helpers work through it, so it
    // must be moved before at() is used again.
    scene = settled<MakeUpScene>();
    ScribbleSpineNode* again = ScribbleSpineNode::getScribbleNodeIncache("Eyeliner1");
    ASSERT_EQ(again, painter);
    EXPECT_EQ(again->getSkeletonAnimation(), scene->getModel());
    EXPECT_EQ(again->getParent(), scene->getModel()->getParent());
    EXPECT_EQ(opaquePixels(again->getCanvas()), painted);
    // Painting goes on into the canvas the new model shows: another colour over the same lines.
    const std::vector<unsigned char> before = pixels(again->getCanvas());
    stroke(at(2, 2), *scene->getModel()->findSlot("Eyeliner1"));
    harness->step(kFrame);
    // Bytes are compared rather than opaque pixels: a second stroke along the same path may leave
    // that count unchanged while the colours differ.
    EXPECT_NE(pixels(again->getCanvas()), before);
    EXPECT_EQ(shown(scene, "Eyeliner1"), again->getCanvas()->getSprite()->getTexture());
}

TEST_F(MakeUpSceneTest, TheFinishToolGoesToTheReceptionAndLeavesTheMakeUpPicture) {
    ASSERT_NE(open(), nullptr);
    // Cleared so that the picture found at the reception must have been stored on this way out.
    GameData::getInstance()->setMakeUpSprite(nullptr);
    scene->toolClick(at(11, 2));
    EXPECT_EQ(takeEffects().back(), "sounds/ui/Notification_blip.mp3");
    ASSERT_TRUE(runUntil([] { return settled<ReceptionScene>() != nullptr; }, 8.0));
    engine::Sprite* picture = GameData::getInstance()->getMakeUpSprite();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getContentSize().width, 512);
}

} // namespace
