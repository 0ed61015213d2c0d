// What the make-up scene and its photo booth name is in the built resources: every painting target folder
// with its "1.png", each target at its slot's size (the painter takes its canvas from it), the dress-up items
// at their slots' sizes with numbered icons, the tool table and what it names, the layouts, the particle,
// the room and the sounds.
#include "AssetCheck.h"

#include "kit/BuiltResources.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each test asks the built resources for things the make-up scene names and fails with whatever is
// absent or of the wrong size. Pictures are measured with rgbaSize, and a folder's pictures are
// held to one size, either that of its first picture or a fixed width and height. Icon folders are
// also walked on disk, so a surplus file fails as well as an absent one. Tables, layouts, slots
// and plain files go through helpers that return a list of problems, which has to come back empty.
// The tests share no state and can run in any order.
class MakeUpAssetsTest : public AssetCheck {};

// The trailing slash lets a folder name be appended directly, as in "content/makeup/" + "lipstick"
// + "/1.png".
const std::string kRoot = "content/makeup/";

TEST_F(MakeUpAssetsTest, EveryTargetFolderHasItsPicturesAtTheSlotsSize) {
    const struct {
        std::string folder;
        const char* slot;
        int count;
    } targets[] = {
        {"eye", "eye1", 4},
        {"eye_shadow", "eye shadow1", 4},
        {"bling_eye_shadow", "eye shadow1", 4},
        {"lipstick", "lipstick1", 9},
        {"lip_gloss", "lipstick1", 9},
    };
    // Read before the loop because the lip gloss is compared with it afterwards. The ASSERT ends
    // the test here if the width is not positive, as nothing could be concluded from matching such
    // a size.
    const std::pair<int, int> lipstick = rgbaSize(kRoot + "lipstick/1.png");
    ASSERT_GT(lipstick.first, 0);
    for (const auto& target : targets) {
        // The first picture sets the size for its folder. The width is checked separately because
        // equal sizes alone would not show that the pictures have a usable one. With a count of 9,
        // picture 1 meets itself and pictures 2 to 9 are the real comparisons.
        const std::pair<int, int> size = rgbaSize(kRoot + target.folder + "/1.png");
        EXPECT_GT(size.first, 0) << target.folder;
        for (int n = 1; n <= target.count; ++n)
            EXPECT_EQ(rgbaSize(kRoot + target.folder + "/" + std::to_string(n) + ".png"), size)
                << target.folder << " " << n;
    }
    EXPECT_EQ(rgbaSize(kRoot + "lip_gloss/1.png"), lipstick) << "one painter serves both";
    // These folders carry their number in the name, so k = 2 gives "eyeliner2/1.png" and
    // "eyelash2/1.png" to "eyelash2/4.png".
    for (int k = 1; k <= 4; ++k) {
        const std::string id = std::to_string(k);
        for (const char* folder : {"eyeliner", "blusher", "brow"})
            EXPECT_GT(rgbaSize(kRoot + folder + id + "/1.png").first, 0) << folder << k;
        // All sixteen eyelash pictures are held to the size of "eyelash1/1.png", so the four
        // folders must agree with each other and not just within themselves.
        for (int m = 1; m <= 4; ++m)
            EXPECT_EQ(rgbaSize(kRoot + "eyelash" + id + "/" + std::to_string(m) + ".png"),
                      rgbaSize(kRoot + "eyelash1/1.png"))
                << "eyelash" << k << " " << m;
    }
}

TEST_F(MakeUpAssetsTest, DressUpItemsAndGridsHoldOnlyTheirNumberedPictures) {
    // rgbaSize takes names relative to the resources, but walking a directory needs the real path,
    // hence the root.
    const fs::path root = builtResourcesPath();
    const struct {
        const char* category;
        int width, height;
    } items[] = {{"headwear", 200, 100}, {"earrings", 280, 60}, {"crown", 216, 126}, {"dress", 400, 330}};
    for (const auto& item : items) {
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(rgbaSize(kRoot + item.category + "/" + std::to_string(n) + ".png"),
                      std::make_pair(item.width, item.height))
                << item.category << " " << n;
    }
    // (category, icons): categories without icons open no grid.
    const std::vector<std::pair<std::string, size_t>> grids = {
        {"eye", 4},      {"eye_shadow", 4}, {"bling_eye_shadow", 4}, {"headwear", 4},  {"earrings", 4},
        {"crown", 4},    {"dress", 4},      {"lipstick", 0},         {"lip_gloss", 0}, {"mascara1", 0},
        {"eyeliner1", 0}};
    for (const auto& [category, count] : grids) {
        // kRoot has to stay relative here: joining an absolute path with operator/ would discard
        // the root before it.
        const fs::path folder = root / kRoot / category / "icon";
        size_t files = 0;
        // directory_iterator throws on a folder that does not exist, so an absent folder counts as
        // 0 files. A category listed with 0 icons therefore passes with no icon folder or an empty
        // one.
        if (fs::is_directory(folder)) {
            for (const auto& entry : fs::directory_iterator(folder))
                files += entry.is_regular_file();
        }
        // The count and the names work together: exactly 4 regular files, with 1.png to 4.png all
        // present, leaves no room for a stray fifth picture.
        EXPECT_EQ(files, count) << category;
        for (size_t n = 1; n <= count; ++n)
            EXPECT_TRUE(fs::exists(folder / (std::to_string(n) + ".png"))) << category << " " << n;
    }
}

TEST_F(MakeUpAssetsTest, TheToolTableTheBrushesAndTheLashes) {
    EXPECT_EQ(missingForToolTable("content/makeup/MakeConfig.csv"), std::vector<std::string>());
    std::vector<std::string> names;
    // For n = 1 this adds eye_shadow_brush1_1_u.png, eye_shadow_brush2_1_u.png and
    // eye_lashes1_d.png; the digit after "brush" tells the two brush sets apart and the next one
    // is n.
    for (int n = 1; n <= 4; ++n) {
        names.push_back("makeup/eye_shadow_brush/eye_shadow_brush1_" + std::to_string(n) + "_u.png");
        names.push_back("makeup/bling_eye_shadow_brush/eye_shadow_brush2_" + std::to_string(n) + "_u.png");
        names.push_back("makeup/eye_lashes/eye_lashes" + std::to_string(n) + "_d.png");
    }
    for (int n = 1; n <= 16; ++n)
        names.push_back("makeup/eye_lashes/eye_lashes" + std::to_string(n) + ".png");
    // Comparing with an empty list instead of asking for its size makes a failure print the names
    // that are missing.
    EXPECT_EQ(missingFiles(names), std::vector<std::string>());
}

TEST_F(MakeUpAssetsTest, TheLayoutsParticleRoomAndSounds) {
    EXPECT_EQ(missingInLayout("studio/take_photo.csb", {"photo_box", "btn_downlod", "btn_close"},
                              {"in", "standby", "out"}),
              std::vector<std::string>());
    EXPECT_EQ(missingInLayout("studio/make.csb", {"make_table", "make_popup"}, {"in", "in_1", "out_1"}),
              std::vector<std::string>());
    // Slot names are not folder names: the pictures in "eye_shadow" belong to the slot "eye
    // shadow1", with a space and a number.
    EXPECT_EQ(
        badSlots("animation/hair/skeleton.json", "animation/hair/skeleton.atlas",
                 {"crown", "headwear", "eye shadow1", "eyelash1", "eye1", "earrings", "Eyeliner1", "blusher1",
                  "lipstick1", "eyebrow1", "fufasu", "cloak", "hair", "t", "g", "model", "dress1"}),
        std::vector<std::string>());
    EXPECT_EQ(missingFiles({"content/bg/make_bg.jpg",
                            "studio/studio_ui/public/btn_canmera.png",
                            "particle/photo_photo.plist",
                            "content/border.png",
                            "content/public_skin.png",
                            "sounds/bg/hair_style_makeup.mp3",
                            "sounds/make/guide.mp3",
                            "sounds/tools/button2.mp3",
                            "sounds/ui/magic.mp3",
                            "sounds/ui/Notification_blip.mp3",
                            "sounds/tools/select7.mp3",
                            "sounds/tools/tweezers_pick.mp3",
                            "sounds/make/Great_choice.mp3",
                            "sounds/make/awesome.mp3",
                            "sounds/make/cool.mp3",
                            "sounds/make/this_is_perfect_for_me.mp3",
                            "sounds/make/I_love_this_color_palette.mp3",
                            "sounds/make/You_are_reading_my_mind.mp3",
                            "sounds/make/Stunning_color.mp3",
                            "sounds/make/glitters_on_my_eyes.mp3",
                            "sounds/make/make_it_more_dramatic.mp3",
                            "sounds/make/this_is_my_favorite.mp3",
                            "sounds/make/fantastic.mp3",
                            "sounds/make/Adorable.mp3",
                            "sounds/make/i_like_the_look.mp3",
                            "sounds/ui/button_camera.mp3",
                            "sounds/ui/button_common2.mp3"}),
              std::vector<std::string>());
}

} // namespace
