// Everything the tiara workshop's code and tool table name is in the built resources, and the tiaras are
// built the way the scene uses them.
#include "AssetCheck.h"

#include "scene/CrownScene.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CSLoader.h"
#include "engine/ui/Helper.h"

#include <filesystem>
#include <functional>

namespace {
using Names = std::vector<std::string>;

// Fills one or two numbers into a path: ("content/crown/color/%d/%d.png", 2, 5) gives
// "content/crown/color/2/5.png". A pattern with a single %d ignores `b`. The text is cut after 159
// characters, so longer paths need a bigger buffer.
std::string numbered(const char* pattern, int a, int b = 0) {
    char text[160];
    std::snprintf(text, sizeof(text), pattern, a, b);
    return text;
}

std::string skeletonOf(int t) {
    return numbered("animation/crown/crown%d/skeleton.json", t);
}

std::string atlasOf(int t) {
    return numbered("animation/crown/crown%d/skeleton.atlas", t);
}

class CrownAssetsTest : public AssetCheck {
protected:
    // The pictures whose pixel size is not `size` (or that do not load), with the size they have.
    static Names wrongSizes(const Names& paths, const engine::Size& size) {
        // The path is resolved through the search paths first, because the image is loaded from
        // the full path. A picture that is not found and one that can't be decoded give the same
        // "does not load" entry; otherwise both dimensions must match exactly.
        Names wrong;
        for (const std::string& path : paths) {
            engine::Image image;
            const std::string full = engine::FileUtils::getInstance()->fullPathForFilename(path);
            if (full.empty() || !image.initWithImageFile(full))
                wrong.push_back(path + " does not load");
            else if (image.getWidth() != size.width || image.getHeight() != size.height)
                wrong.push_back(path + " is " + std::to_string(image.getWidth()) + "x" +
                                std::to_string(image.getHeight()));
        }
        return wrong;
    }

    // Visits the node itself and then its descendants, depth first, so the root of a layout is
    // checked too.
    static void eachNode(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
        visit(node);
        for (engine::Node* child : node->getChildren())
            eachNode(child, visit);
    }

    // The slot must exist and hold a region attachment; neither is checked here. The size is the
    // attachment's own, before any bone or node scale.
    static engine::Size quadSize(engine::SkeletonAnimation* tiara, const std::string& slot) {
        auto* region = reinterpret_cast<engine::spRegionAttachment*>(tiara->findSlot(slot)->attachment);
        return engine::Size(region->width, region->height);
    }
};

TEST_F(CrownAssetsTest, EveryFileTheSceneNamesIsBuilt) {
    Names files = {CrownScene::kLayout,
                   CrownScene::kStoneLayout,
                   CrownScene::kToolTable,
                   "studio/btn.csb",
                   "studio/popup_invatation.csb",
                   "studio/studio_ui/popup/text5.png",
                   "content/bg/bg_tiara.jpg",
                   "studio/studio_ui/crown/popup_crown/popup_box.png",
                   "studio/studio_ui/public/btn_next.png",
                   "content/point_1.png",
                   "content/point_2.png",
                   "content/public_skin.png",
                   "content/select_state.png",
                   "content/crown/notice.png",
                   "particle/dress.plist",
                   "sounds/bg/hair_spa_hair_dye_tiara_make.mp3",
                   "sounds/tiara make/guide.mp3",
                   "sounds/tiara make/tiara_choose.mp3",
                   "sounds/make/Great_choice.mp3",
                   "sounds/ui/magic.mp3",
                   "sounds/make/cool.mp3",
                   "sounds/tiara make/well_done.mp3",
                   "sounds/ui/button_common1.mp3",
                   "sounds/tiara make/tiara_polish.mp3",
                   "sounds/tiara make/tiara_shinning.mp3",
                   "sounds/tiara make/better_than_ever.mp3",
                   "sounds/tiara make/tiara_color.mp3",
                   "sounds/tiara make/tiara_diamond.mp3",
                   "sounds/tiara make/love_it.mp3",
                   "sounds/tiara make/gorgeous.mp3",
                   "sounds/ui/button_common.mp3",
                   "sounds/ui/button_shop_close.mp3",
                   "sounds/ui/button1.mp3"};
    // Each tiara adds its skeleton, its atlas and a numbered set of pictures, so raising
    // kTiaraCount makes this test ask for the new tiara's files as well.
    for (int t = 1; t <= CrownScene::kTiaraCount; ++t) {
        files.push_back(skeletonOf(t));
        files.push_back(atlasOf(t));
        files.push_back(numbered("studio/studio_ui/crown/popup_crown/crown%d_3.png", t));
        // The chip and crack pictures are asked for through the search path "content/".
        files.push_back(numbered("crown/chip/chip%d.png", t));
        files.push_back(numbered("crown/crack/crack%d.png", t));
        files.push_back(numbered("content/crown/silver/%d.png", t));
        // Stages start at 2: for tiara 3 these are crown3_2.png, crown3_3.png and crown3_4.png.
        for (int stage = 2; stage <= 4; ++stage)
            files.push_back(numbered("content/crown/drill/crown%d_%d.png", t, stage));
        // The order is reversed here: the folder is the colour and the file is the tiara, so
        // colour 2 of tiara 5 is color/2/5.png.
        for (int k = 1; k <= 3; ++k)
            files.push_back(numbered("content/crown/color/%d/%d.png", k, t));
    }
    // Comparing with an empty list, instead of testing for emptiness, makes a failure print each
    // missing path.
    EXPECT_EQ(missingFiles(files), Names{});
}

TEST_F(CrownAssetsTest, EveryJewelIconHasItsJewelAndTheIconFolderHoldsOnlyThem) {
    // The directory iterator needs a real path, so the folder is found by resolving its first icon
    // and taking the parent.
    const std::string folder =
        engine::FileUtils::getInstance()->fullPathForFilename("content/crown/jewel/icon/1.png");
    ASSERT_FALSE(folder.empty());
    int count = 0;
    // Each entry is counted, even a subfolder, which also fails the regular-file check.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(folder).parent_path())) {
        ++count;
        EXPECT_TRUE(entry.is_regular_file()) << entry.path();
    }
    ASSERT_GT(count, 0);
    Names files;
    // The count decides which numbers must exist, so a gap or a stray file shows up as a missing
    // picture. With 1, 2 and 4 in the folder the count is 3 and 3.png is missing; with 1 to 12 and
    // one stray file the count is 13 and 13.png is missing. Each number also needs the full jewel
    // picture beside its icon.
    for (int n = 1; n <= count; ++n) {
        files.push_back(numbered("content/crown/jewel/icon/%d.png", n));
        files.push_back(numbered("content/crown/jewel/%d.png", n));
    }
    EXPECT_EQ(missingFiles(files), Names{});
}

TEST_F(CrownAssetsTest, TheLayoutsHoldTheirNodesAndNoButtonThatReadsAsATiaraChoice) {
    EXPECT_EQ(missingInLayout(CrownScene::kLayout, {"02", "btn_1", "btn_2"}, {"in"}), Names{});
    EXPECT_EQ(missingInLayout(CrownScene::kStoneLayout, {"01", "Button_1", "Button_2"}, {"in"}), Names{});
    for (const char* layout : {CrownScene::kLayout, CrownScene::kStoneLayout}) {
        engine::Node* root = engine::ui::CSLoader::createNode(layout);
        ASSERT_NE(root, nullptr) << layout;
        // The drop point of a jewel is taken in the root's space: the list's holder hangs right on it.
        if (engine::Node* holder = engine::ui::findNodeByName(root, "01")) {
            EXPECT_EQ(holder->getParent(), root);
        }
        // A root at the origin and at scale 1 adds no offset or factor of its own to a point taken
        // in its space.
        EXPECT_EQ(root->getPosition(), engine::Vec2::ZERO) << layout;
        EXPECT_FLOAT_EQ(root->getScale(), 1.0f) << layout;
        // Only Button nodes are held to this rule; other nodes may have "crown" in their names.
        // The search is case-sensitive and matches anywhere in the name.
        eachNode(root, [layout](engine::Node* node) {
            if (dynamic_cast<engine::ui::Button*>(node)) {
                EXPECT_EQ(node->getName().find("crown"), std::string::npos)
                    << layout << " " << node->getName();
            }
        });
    }
}

TEST_F(CrownAssetsTest, TheToolTableNamesOnlyWhatIsBuiltAndRegistered) {
    EXPECT_EQ(missingForToolTable(CrownScene::kToolTable), Names{});
}

TEST_F(CrownAssetsTest, EachTiaraHasItsSlotsAndEveryLookFitsThem) {
    for (int t = 1; t <= CrownScene::kTiaraCount; ++t) {
        engine::SkeletonAnimation* tiara =
            engine::SkeletonAnimation::createWithFile(skeletonOf(t), atlasOf(t), 1.0f);
        ASSERT_NE(tiara, nullptr) << t;
        Names slots = {"crown_drill", "chip", "crack", "crown", "crown_paint"};
        int stones = 0;
        // Counts the stones in sequence: the condition asks for the next number and the body adds
        // that same name to the list. With stone_1 to stone_5 present, the lookup of stone_6 ends
        // the loop at 5. The total varies by tiara and is capped at kMaxStones.
        while (stones < CrownScene::kMaxStones && tiara->findSlot(numbered("stone_%d", stones + 1)))
            slots.push_back(numbered("stone_%d", ++stones));
        // One stone is the minimum, since stone_1 is measured at the end of this test.
        EXPECT_GE(stones, 1) << t;
        // Nothing past the last stone the scene reads: no gap, no thirteenth.
        for (int n = stones + 2; n <= CrownScene::kMaxStones + 1; ++n)
            EXPECT_EQ(tiara->findSlot(numbered("stone_%d", n)), nullptr) << t << " stone " << n;
        EXPECT_EQ(badSlots(skeletonOf(t), atlasOf(t), slots), Names{}) << t;
        // The alpha is read from the freshly created skeleton, before this test plays any
        // animation: the crack has to start fully opaque.
        EXPECT_FLOAT_EQ(tiara->findSlot("crack")->a, 1) << t;

        // The crown_drill quad is the reference for the whole tiara: the other four body slots
        // must have its size, and so must each picture listed below.
        const engine::Size body = quadSize(tiara, "crown_drill");
        for (const char* slot : {"chip", "crack", "crown", "crown_paint"})
            EXPECT_EQ(quadSize(tiara, slot), body) << t << " " << slot;
        Names looks = {numbered("content/crown/chip/chip%d.png", t),
                       numbered("content/crown/crack/crack%d.png", t),
                       numbered("content/crown/silver/%d.png", t)};
        for (int stage = 2; stage <= 4; ++stage)
            looks.push_back(numbered("content/crown/drill/crown%d_%d.png", t, stage));
        for (int k = 1; k <= 3; ++k)
            looks.push_back(numbered("content/crown/color/%d/%d.png", k, t));
        // The skeleton was created at scale 1, so quad units are compared with picture pixels one
        // to one. A look of another size would be stretched or squeezed if drawn on the same quad.
        EXPECT_EQ(wrongSizes(looks, body), Names{}) << t;
        // Jewel 1 stands for the jewels here and is measured against the first stone slot of each
        // tiara.
        EXPECT_EQ(wrongSizes({"content/crown/jewel/1.png"}, quadSize(tiara, "stone_1")), Names{}) << t;
    }
}
} // namespace
