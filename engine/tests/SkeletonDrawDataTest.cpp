/*
 * Builds a small skeleton from text held in memory and checks what computeSlotDrawData makes of
 * its slots: corner positions, texture coordinates, triangles, texture, blend mode and tint. The
 * tests share the Loaded fixture, which parses the atlas, reads the skeleton against it and then
 * makes an instance. The slots cover a region, a mesh, a region without a picture, a bounding box
 * and an empty slot. No real image is loaded, because the texture is just an address to compare.
 */
#include "engine/skeleton/SkeletonRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Only the address matters: the loader hands it out as the texture of body.png.
int gBodyTexture;

const char* const kAtlas = "body.png\nsize: 16, 16\nhat\n  xy: 0, 0\n  size: 8, 8\n"
                           "\nblank.png\nsize: 16, 16\nghost\n  xy: 0, 0\n  size: 4, 4\n";

// The data's attachments point into the atlas and the skeleton points into the data, so the
// destructor disposes in the reverse order of creation.
struct Loaded {
    spAtlas* atlas = nullptr;
    spSkeletonData* data = nullptr;
    spSkeleton* skeleton = nullptr;

    Loaded() {
        // The second page's image is missing.
        spAtlasTextureLoader textures{[](spAtlasPage* page, const std::string&) -> void* {
                                          return std::string(page->name) == "body.png" ? &gBodyTexture
                                                                                       : nullptr;
                                      },
                                      [](spAtlasPage*) {}};
        atlas = spAtlas_create(kAtlas, "", textures, "draw.atlas");
        spSkeletonJson* reader = spSkeletonJson_create(atlas);
        data = spSkeletonJson_readSkeletonData(reader, R"({
            "bones": [{"name": "root", "x": 10}],
            "slots": [{"name": "hat", "bone": "root", "attachment": "hat", "color": "ff808080", "blend": "additive"},
                      {"name": "cloth", "bone": "root", "attachment": "cloth"},
                      {"name": "ghost", "bone": "root", "attachment": "ghost"},
                      {"name": "box", "bone": "root", "attachment": "box"},
                      {"name": "empty", "bone": "root"}],
            "skins": {"default": {
                "hat": {"hat": {"width": 8, "height": 8, "color": "ffffff80"}},
                "cloth": {"cloth": {"type": "mesh", "path": "hat", "uvs": [0, 0, 1, 0, 1, 1, 0, 1],
                                    "vertices": [0, 0, 4, 0, 4, 4, 0, 4], "triangles": [0, 1, 2, 2, 3, 0]}},
                "ghost": {"ghost": {"width": 4, "height": 4}},
                "box": {"box": {"type": "boundingbox"}}
            }}})",
                                               "draw.json");
        // The data outlives the reader, which is needed only while parsing.
        spSkeletonJson_dispose(reader);
        skeleton = spSkeleton_create(data);
    }
    ~Loaded() {
        spSkeleton_dispose(skeleton);
        spSkeletonData_dispose(data);
        spAtlas_dispose(atlas);
    }
};

} // namespace

TEST(SkeletonDrawData, RegionGivesItsQuadUVsTextureAndCombinedColour) {
    Loaded loaded;
    ASSERT_NE(loaded.skeleton, nullptr);
    loaded.skeleton->a = 0.5f;
    loaded.skeleton->y = 3;
    SlotDrawData out;
    ASSERT_TRUE(computeSlotDrawData(spSkeleton_findSlot(loaded.skeleton, "hat"), out));
    // The 8 x 8 quad is centred on x 10 (the bone) and y 3 (the skeleton), so it spans 6 to 14 and
    // -1 to 7. Corners run bottom left, top left, top right, bottom right.
    EXPECT_EQ(out.vertices, (std::vector<float>{6, -1, 6, 7, 14, 7, 14, -1}));
    EXPECT_EQ(out.uvs, (std::vector<float>{0, 0.5f, 0, 0, 0.5f, 0, 0.5f, 0.5f}));
    EXPECT_EQ(out.triangles, (std::vector<int>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(out.texture, &gBodyTexture);
    EXPECT_EQ(out.blendMode, SP_BLEND_MODE_ADDITIVE);
    EXPECT_FLOAT_EQ(out.r, 1);
    EXPECT_FLOAT_EQ(out.g, 128 / 255.f);
    // Skeleton, slot and attachment alpha multiply: 0.5, then hex 80 (128 of 255) twice.
    EXPECT_FLOAT_EQ(out.a, 0.5f * (128 / 255.f) * (128 / 255.f));
}

TEST(SkeletonDrawData, MeshGivesItsVerticesAndTriangles) {
    Loaded loaded;
    SlotDrawData out;
    ASSERT_TRUE(computeSlotDrawData(spSkeleton_findSlot(loaded.skeleton, "cloth"), out));
    EXPECT_EQ(out.vertices, (std::vector<float>{10, 0, 14, 0, 14, 4, 10, 4}));
    // Mesh coordinates are relative to the region, which fills half of the 16 pixel page each way,
    // so 1 becomes 0.5.
    EXPECT_EQ(out.uvs, (std::vector<float>{0, 0, 0.5f, 0, 0.5f, 0.5f, 0, 0.5f}));
    EXPECT_EQ(out.triangles, (std::vector<int>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(out.texture, &gBodyTexture);
    EXPECT_EQ(out.blendMode, SP_BLEND_MODE_NORMAL);
}

TEST(SkeletonDrawData, SlotsThatShowNothingDrawableGiveFalseAndEmptyData) {
    Loaded loaded;
    SlotDrawData out;
    for (const char* slot : {"box", "empty"}) {
        SCOPED_TRACE(slot);
        // Filling out from the hat first shows that the failing call clears old results instead of
        // leaving them behind.
        ASSERT_TRUE(computeSlotDrawData(spSkeleton_findSlot(loaded.skeleton, "hat"), out));
        EXPECT_FALSE(computeSlotDrawData(spSkeleton_findSlot(loaded.skeleton, slot), out));
        EXPECT_TRUE(out.vertices.empty());
        EXPECT_TRUE(out.triangles.empty());
        EXPECT_EQ(out.texture, nullptr);
    }
    // A region whose page image is missing still has its geometry (for the slot's corners), but no texture.
    EXPECT_TRUE(computeSlotDrawData(spSkeleton_findSlot(loaded.skeleton, "ghost"), out));
    EXPECT_EQ(out.vertices.size(), 8u);
    EXPECT_EQ(out.texture, nullptr);
}
