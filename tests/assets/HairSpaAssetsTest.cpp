// Everything the hair spa's code and tool table name is in the built resources.
#include "AssetCheck.h"

#include "depends/module/makeup/ToolTable.h"
#include "scene/HairSpaScene.h"
#include "util/CSVParse.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRuntime.h"

namespace {
using Names = std::vector<std::string>;

// The slots the activities show, blank, paint or hit-test on the shared model.
const Names kModelSlots = {"model",
                           "dress1",
                           "cloak",
                           "eye1",
                           "eye shadow1",
                           "Eyeliner1",
                           "eyelash1",
                           "blusher1",
                           "lipstick1",
                           "hair",
                           "fufasu",
                           "t",
                           "g",
                           "juanfa3_1_1",
                           "juanfa3_2_1",
                           "juanfa3_3_1",
                           "juanfa3_4_1",
                           "juanfa3_5_1",
                           "tjuanfa3_1_1",
                           "tjuanfa3_2_1",
                           "tjuanfa3_3_1",
                           "tjuanfa3_4_1",
                           "tjuanfa3_5_1",
                           "gjuanfa3_1_1",
                           "gjuanfa3_2_1",
                           "gjuanfa3_3_1",
                           "gjuanfa3_4_1",
                           "gjuanfa3_5_1",
                           "earrings",
                           "headwear",
                           "crown"};

// Measures slots and pictures in the same units, so that the tests can compare a picture's pixels
// with the quad that shows it.
class HairSpaAssetsTest : public AssetCheck {
protected:
    // The slot's quad in world space at 640 x 960 with the model at (W/2, H/5).
    static engine::Rect quadOf(engine::SkeletonAnimation* model, const char* name) {
        // Works from the attachment's own offset and size; the transform of the slot's bone is not
        // applied. The slot must exist and hold a region attachment, as the cast and the reads are
        // unchecked.
        auto* attachment = reinterpret_cast<engine::spRegionAttachment*>(model->findSlot(name)->attachment);
        // 640 / 2 = 320 and 960 / 5 = 192.
        const engine::Vec2 origin(320, 192);
        const float x = origin.x + attachment->x;
        const float y = origin.y + attachment->y;
        // The offset gives the centre of the quad, while the Rect starts at its lower left corner.
        // An attachment at (0, 100) of 200 x 300 has its centre at (320, 292) and its corner at
        // (220, 142).
        return engine::Rect(x - attachment->width / 2, y - attachment->height / 2, attachment->width,
                            attachment->height);
    }

    // Answers a zero size for a picture that is missing or does not load, so comparing it with a
    // real quad fails and no separate check is needed.
    static engine::Size imageSize(const std::string& path) {
        engine::Image image;
        const std::string full = engine::FileUtils::getInstance()->fullPathForFilename(path);
        if (full.empty() || !image.initWithImageFile(full))
            return engine::Size::ZERO;
        return engine::Size(static_cast<float>(image.getWidth()), static_cast<float>(image.getHeight()));
    }
};

TEST_F(HairSpaAssetsTest, EveryFileTheSceneNamesIsBuilt) {
    // Most entries carry their folder from the resource root; "hairSpa/spa/messy_hair.png" does
    // not and is found through the search path "content/". Keep each name as the scene asks for
    // it, or the test stops covering that lookup.
    Names files = {HairSpaScene::kLayout,
                   HairSpaScene::kAlarmLayout,
                   "studio/btn.csb",
                   HairSpaScene::kModelSkeleton,
                   HairSpaScene::kModelAtlas,
                   HairSpaScene::kHairExSkeleton,
                   HairSpaScene::kHairExAtlas,
                   HairSpaScene::kToolTable,
                   "content/bg/bg_spa.jpg",
                   "content/hairSpa/spa/washinghair.png",
                   "content/hairSpa/spa/towel_on_hair.png",
                   "content/hairSpa/spa/wet_hair.png",
                   "hairSpa/spa/messy_hair.png",
                   "content/hairSpa/spa/cloak.png",
                   "content/public_skin.png",
                   "content/hair/progress_bar1.png",
                   "content/hair/progress_bar2.png",
                   "studio/studio_ui/public/btn_next.png",
                   "content/point_1.png",
                   "content/point_2.png",
                   "sounds/bg/hair_spa_hair_dye_tiara_make.mp3",
                   "sounds/hair spa/guide.mp3",
                   "sounds/hair spa/Wash the hair.mp3",
                   "sounds/hair style/Be careful with my eyes.mp3",
                   "sounds/hair spa/So many bubbles.mp3",
                   "sounds/hair spa/My hair is gonna be soft and shinning.mp3",
                   "sounds/hair spa/It so relax.mp3",
                   "sounds/hair style/That be nicer.mp3",
                   "sounds/ui/clock.mp3",
                   "sounds/ui/button_common1.mp3",
                   "sounds/ui/bigstars.mp3"};
    // Each number has two pictures: for 2, model2.png and 2.png.
    for (int m = 1; m <= 4; ++m) {
        files.push_back("animation/model_clothes/model" + std::to_string(m) + ".png");
        files.push_back("animation/model_clothes/" + std::to_string(m) + ".png");
    }
    // The space in "5_ piece" is part of the folder's name. The files run from juanfa3_1_1.png to
    // juanfa3_5_1.png.
    for (int n = 1; n <= 5; ++n)
        files.push_back("content/hair/module_style/5_ piece/juanfa3_" + std::to_string(n) + "_1.png");
    EXPECT_EQ(missingFiles(files), Names{});
}

TEST_F(HairSpaAssetsTest, TheLayoutsHoldTheNodesAndAnimationsTheSceneUses) {
    EXPECT_EQ(missingInLayout(HairSpaScene::kLayout, {"make_table", "make_popup"}, {"in", "in_1", "out_1"}),
              Names{});
    // No nodes are asked of this layout: it has to load and its timeline has to hold the three
    // animations.
    EXPECT_EQ(missingInLayout(HairSpaScene::kAlarmLayout, {}, {"in", "allStandby", "out"}), Names{});
    EXPECT_EQ(missingAnimations(HairSpaScene::kHairExSkeleton, HairSpaScene::kHairExAtlas, {"animation"}),
              Names{});
}

TEST_F(HairSpaAssetsTest, TheToolTableNamesOnlyWhatIsBuiltAndRegistered) {
    EXPECT_EQ(missingForToolTable(HairSpaScene::kToolTable), Names{});
    // The foam rows name their bubble pictures as their category.
    CSVParse* table = CSVParse::create(HairSpaScene::kToolTable);
    ASSERT_NE(table, nullptr);
    // missingForToolTable does not look at targetPath, so it is checked here for the first three
    // data rows; row 0 is the header.
    for (unsigned r = 1; r <= 3; ++r)
        EXPECT_EQ(missingFiles({ToolTable::readRow(*table, r).targetPath}), Names{}) << r;
}

TEST_F(HairSpaAssetsTest, TheModelHasEverySlotWithARegionOfItsOwnAtThePixelSizeOfItsPictures) {
    // Runs before the measurements because it names the slots that are absent or of the wrong
    // type, while quadOf takes for granted that they are right.
    EXPECT_EQ(badSlots(HairSpaScene::kModelSkeleton, HairSpaScene::kModelAtlas, kModelSlots), Names{});
    engine::SkeletonAnimation* model = engine::SkeletonAnimation::createWithFile(
        HairSpaScene::kModelSkeleton, HairSpaScene::kModelAtlas, 1.0f);
    ASSERT_NE(model, nullptr);
    // With a single skin, there is no other skin whose attachments could differ from the ones
    // measured here.
    EXPECT_EQ(model->getSkeleton()->data->skinsCount, 1);
    const engine::Rect hair = quadOf(model, "hair");
    // The four looks take turns on one slot, so each must have exactly the size of the hair quad.
    for (const char* look : {"content/hairSpa/spa/washinghair.png", "content/hairSpa/spa/wet_hair.png",
                             "content/hairSpa/spa/messy_hair.png", "content/hairSpa/spa/towel_on_hair.png"})
        EXPECT_EQ(imageSize(look), hair.size) << look;
    for (int n = 1; n <= 5; ++n) {
        // The slot and its picture share this name, so one string serves both lookups.
        const std::string piece = "juanfa3_" + std::to_string(n) + "_1";
        // The quad's place matters as well as its size. Pieces 1 and 2 may touch x = 320 from the
        // left and 3 and 4 from the right, while piece 5 must truly cross it.
        const engine::Rect quad = quadOf(model, piece.c_str());
        EXPECT_EQ(imageSize("content/hair/module_style/5_ piece/" + piece + ".png"), quad.size) << piece;
        // The hair-piece chooser splits left from right at x = 320.
        if (n <= 2)
            EXPECT_LE(quad.getMaxX(), 320) << piece;
        else if (n <= 4)
            EXPECT_GE(quad.getMinX(), 320) << piece;
        else
            EXPECT_TRUE(quad.getMinX() < 320 && quad.getMaxX() > 320) << piece;
    }
    // Picture 1 of each set stands for the set here; that 2 to 4 exist is checked with the files
    // above.
    EXPECT_EQ(imageSize("animation/model_clothes/model1.png"), quadOf(model, "model").size);
    EXPECT_EQ(imageSize("animation/model_clothes/1.png"), quadOf(model, "dress1").size);
    EXPECT_EQ(imageSize("content/hairSpa/spa/cloak.png"), quadOf(model, "cloak").size);
    const engine::Rect crown = quadOf(model, "crown");
    // Only the proportions are fixed, not the size. The target is 1.714: a quad of 324 x 190
    // (1.705) still passes, one of 324 x 191 (1.696) does not.
    EXPECT_NEAR(crown.size.width / crown.size.height, 324.0f / 189.0f, 0.01f);
    // The rubbing counts in the hair zone: above 2H/3 in the middle, above H/2 beside the face.
    EXPECT_GT(hair.getMaxY(), 640 + 50);
    // In the line above, 640 is 2H/3 for H = 960; here and below it is the width. The hair must
    // begin left of 163.3 and end right of 476.7, which takes it at least 50 past the middle third
    // on both sides.
    EXPECT_LT(hair.getMinX(), 640 / 3.0f - 50);
    EXPECT_GT(hair.getMaxX(), 2 * 640 / 3.0f + 50);
}
} // namespace
