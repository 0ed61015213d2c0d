// What the hair style and hair dye scenes name is in the built resources: every hair picture they can ask
// for exists, is RGBA, and has the pixel size of the slot it is shown in (the chooser's masks and the quads
// rely on it); everything their tool tables name; their sounds; exactly six icons for each colour table.
#include "AssetCheck.h"

#include "depends/module/makeup/ToolTable.h"
#include "scene/HairActivityKit.h"
#include "util/CSVParse.h"

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class HairStyleDyeAssetsTest : public AssetCheck {};

TEST_F(HairStyleDyeAssetsTest, EveryPiecePictureHasItsSlotsSize) {
    // The folders that must offer a picture for every combination of style, piece and length.
    const std::vector<std::string> folders = {HairKit::kPieceFolder,
                                              HairKit::kPickPieceFolder,
                                              "content/hair/module_dye/gradeColor/1",
                                              "content/hair/module_dye/gradeColor/2",
                                              "content/hair/module_dye/gradeColor/3",
                                              "content/hair/module_dye/colorful/1",
                                              "content/hair/module_dye/colorful/2",
                                              "content/hair/module_dye/colorful/3"};
    for (int n = 1; n <= HairKit::kPieceCount; ++n) {
        // The picture named after the slot sets the size for all variants of that piece.
        const std::pair<int, int> size =
            rgbaSize(std::string(HairKit::kPieceFolder) + "/" + HairKit::pieceSlot(n) + ".png");
        // rgbaSize answers (0, 0) for a missing picture, so without this stop a missing reference
        // would equal missing variants and the comparisons below would pass.
        ASSERT_GT(size.first, 0) << n;
        // Per piece this makes 6 styles x 3 lengths x 8 folders = 144 comparisons, and the light
        // folder adds 9 more.
        for (int style = 1; style <= 6; ++style) {
            for (int length = 1; length <= 3; ++length) {
                for (const std::string& folder : folders) {
                    const std::string path = HairKit::pieceImage(folder, style, n, length);
                    EXPECT_EQ(rgbaSize(path), size) << path;
                }
                // The light folder is asked for styles 4 to 6 only; styles 1 to 3 are not required
                // there.
                if (style > 3) {
                    const std::string path =
                        HairKit::pieceImage(HairKit::kPieceLightFolder, style, n, length);
                    EXPECT_EQ(rgbaSize(path), size) << path;
                }
            }
        }
    }
}

// The piece chooser reads its own masks under its row's target path before the scene hands it the pieces
// shown: in the style table every chooser row, in the dye table every row of pages 1 and 2 (the dye makes
// them choosers in five-piece mode).
TEST_F(HairStyleDyeAssetsTest, TheChoosersOwnMasksExistUnderEveryTargetPath) {
    // `dye` selects which of the two rules below decides whether a row is a chooser.
    const struct {
        const char* table;
        bool dye;
    } tables[] = {{"content/hair/module_style/styleConfig.csv", false},
                  {"content/hair/module_dye/dyeConfig.csv", true}};
    int targets = 0;
    for (const auto& t : tables) {
        engine::RefPtr<CSVParse> table = CSVParse::create(t.table);
        ASSERT_TRUE(table) << t.table;
        for (unsigned row = 1; row < table->getRows(); ++row) {
            const std::string target = table->getDatas(row, "targetPath");
            // Both columns are compared as text. In the dye table any page other than "3" counts,
            // an empty cell included; in the style table only the exact class name does.
            const bool chooser = t.dye ? std::string(table->getDatas(row, "page")) != "3"
                                       : std::string(table->getDatas(row, "logic")) == "MySpineLogic_1";
            if (!chooser)
                continue;
            // Counts the chooser rows of both tables together, for the check after the loops.
            ++targets;
            for (int n = 1; n <= HairKit::kPieceCount; ++n) {
                const std::string slot = HairKit::pieceSlot(n);
                // The masks of both tables lie under module_style, even when the target comes from
                // the dye table.
                const std::string path = "content/hair/module_style/" + target + "/" + slot + ".png";
                // The mask must match the reference picture of the same slot. That the reference
                // itself exists is asserted in EveryPiecePictureHasItsSlotsSize.
                EXPECT_EQ(rgbaSize(path), rgbaSize(std::string(HairKit::kPieceFolder) + "/" + slot + ".png"))
                    << path;
            }
        }
    }
    // If a renamed class or column left no row matching, the loops would compare nothing and pass;
    // this makes that case fail.
    EXPECT_GT(targets, 0);
}

TEST_F(HairStyleDyeAssetsTest, EveryFixedHairPictureHasTheHairSlotsSize) {
    // This picture stands in for the hair slot: the hair spa's test holds it to the size of the
    // slot's quad on the model.
    const std::pair<int, int> size = rgbaSize("content/hairSpa/spa/washinghair.png");
    // Stops on a missing reference, whose (0, 0) would otherwise match other missing pictures.
    ASSERT_GT(size.first, 0);
    for (int f = 1; f <= 3; ++f) {
        const std::string id = std::to_string(f);
        // Each fixed style has three pictures of its own and two for each of three colours, 9 in
        // all and 27 for the three styles.
        std::vector<std::string> paths = {"content/hair/module_style/fixed_hair/" + id + ".png",
                                          "content/hair/module_style/fixed_hair_light/" + id + ".png",
                                          "content/hair/module_dye/pickColor/fix/fix_" + id + ".png"};
        for (int c = 1; c <= 3; ++c) {
            paths.push_back("content/hair/module_dye/gradeColor/" + std::to_string(c) + "/fix_" + id +
                            ".png");
            paths.push_back("content/hair/module_dye/colorful/" + std::to_string(c) + "/fix_" + id + ".png");
        }
        for (const std::string& path : paths)
            EXPECT_EQ(rgbaSize(path), size) << path;
    }
}

TEST_F(HairStyleDyeAssetsTest, IconFoldersHoldOnlyTheirNumberedPictures) {
    // The folders are walked on disk, without the search paths, because the point is what else
    // lies in them.
    const fs::path root = builtResourcesPath();
    const struct {
        const char* folder;
        size_t count;
    } grids[] = {{"content/hair/module_style/fixed_hair/icon", 3},
                 {"content/hair/module_dye/pureColor/icon", 6},
                 {"content/hair/module_dye/pickColor/icon", 6},
                 {"content/hair/module_dye/gradeColor/icon", 3},
                 {"content/hair/module_dye/colorful/icon", 3}};
    for (const auto& grid : grids) {
        size_t files = 0;
        // Subfolders count as well as files. A folder that does not exist makes the iterator
        // throw, which fails the test.
        for (const auto& entry : fs::directory_iterator(root / grid.folder)) {
            (void)entry;
            ++files;
        }
        // The count and the names work together: when a folder has exactly 6 entries and 1.png to
        // 6.png all exist, there is no room for a stray file. Either check alone would miss a
        // case, such as a gap filled by a file of another name.
        EXPECT_EQ(files, grid.count) << grid.folder;
        for (size_t i = 1; i <= grid.count; ++i)
            EXPECT_TRUE(fs::exists(root / grid.folder / (std::to_string(i) + ".png")))
                << grid.folder << " " << i;
    }
    // The piece tools' category opens no grid.
    EXPECT_FALSE(fs::exists(root / "content/hair/module_style/5_ piece/icon"));
}

TEST_F(HairStyleDyeAssetsTest, TheToolTablesAndWhatTheyName) {
    for (const char* table :
         {"content/hair/module_style/styleConfig.csv", "content/hair/module_dye/dyeConfig.csv"}) {
        // Covers the files, particles and classes of the rows; the response point is not part of
        // that check and is read separately below.
        EXPECT_EQ(missingForToolTable(table), std::vector<std::string>()) << table;
        CSVParse* csv = CSVParse::create(table);
        ASSERT_NE(csv, nullptr) << table;
        // A table with only its header would leave the loop below with nothing to compare.
        ASSERT_GT(csv->getRows(), 1u) << table;
        // Every data row must read as (0.5, 0.5). A tool added with another response point fails
        // here with its table and row.
        for (unsigned r = 1; r < csv->getRows(); ++r)
            EXPECT_EQ(ToolTable::readRow(*csv, r).responsePoint, engine::Vec2(0.5f, 0.5f))
                << table << " row " << r;
    }
}

TEST_F(HairStyleDyeAssetsTest, TheScenesSoundsAndRoom) {
    // The names are literal, uneven spacing and spelling included: tidying one here without
    // renaming the file makes the lookup fail. The last three have no "content/" in front and are
    // found through that search path.
    EXPECT_EQ(missingFiles({"content/bg/hair_bg.jpg",
                            "sounds/bg/hair_style_makeup.mp3",
                            "sounds/bg/hair_spa_hair_dye_tiara_make.mp3",
                            "sounds/hair style/guide.mp3",
                            "sounds/tools/scissors_use.mp3",
                            "sounds/tools/hair straightener_use.mp3",
                            "sounds/tools/haricurler_use.mp3",
                            "sounds/hair style/It so classic.mp3",
                            "sounds/hair style/WowI like this length.mp3",
                            "sounds/hair style/Can be shorter.mp3",
                            "sounds/hair style/Is this too short.mp3",
                            "sounds/hair style/I like my look.mp3",
                            "sounds/hair style/youdefinately a magician.mp3",
                            "sounds/hair style/Fantastic.mp3",
                            "sounds/hair style/Itso fabulous.mp3",
                            "sounds/hair style/ireally like this style.mp3",
                            "sounds/hair style/You have a good taste.mp3",
                            "sounds/hair style/Should we try another one.mp3",
                            "sounds/hair style/You are reading my mind.mp3",
                            "sounds/tools/tweezers_pick.mp3",
                            "sounds/ui/bigstars.mp3",
                            "sounds/hair dye/guide.mp3",
                            "sounds/make/Great_choice.mp3",
                            "sounds/hair dye/you_have_great_eye_for_fashion.mp3",
                            "sounds/make/this_is_perfect_for_me.mp3",
                            "sounds/tools/towel_use.mp3",
                            "sounds/hair dye/Final Step.mp3",
                            "sounds/ui/button_next.mp3",
                            "hair/module_style/jiaban1_u_2.png",
                            "hair/module_style/jfb3_u_2.png",
                            "hair/module_style/scissor_u_2.png"}),
              std::vector<std::string>());
}

} // namespace
