#include "engine/skeleton/SkeletonRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// "arm" is packed turned: its 8 x 16 image covers x 20..36, y 4..12 of the 64 x 32 page.
// "torso" is trimmed: 6 x 4 kept pixels of a 10 x 8 image, 1 from its left and 2 from its bottom.
const char* const kAtlas = R"(page.png
size: 64, 32
arm
  rotate: true
  xy: 20, 4
  size: 8, 16
plain
  xy: 0, 0
  size: 16, 8
torso
  xy: 40, 0
  size: 6, 4
  orig: 10, 8
  offset: 1, 2
)";

const float U = 20 / 64.f, V = 4 / 32.f, U2 = 36 / 64.f, V2 = 12 / 32.f;

spAtlasTextureLoader fakeTextures() {
    static int texture;
    return {[](spAtlasPage*, const std::string&) -> void* { return &texture; }, [](spAtlasPage*) {}};
}

struct Loaded {
    spAtlas* atlas = nullptr;
    spSkeletonData* data = nullptr;

    Loaded() {
        atlas = spAtlas_create(kAtlas, "", fakeTextures(), "uv.atlas");
        spSkeletonJson* reader = spSkeletonJson_create(atlas);
        data = spSkeletonJson_readSkeletonData(reader, R"({
            "bones": [{"name": "root"}, {"name": "b", "parent": "root"}],
            "slots": [{"name": "s", "bone": "root"}],
            "skins": {"default": {"s": {
                "arm": {"width": 8, "height": 16},
                "torso": {"x": 1, "rotation": 90, "width": 20, "height": 16},
                "armMesh": {"type": "mesh", "path": "arm", "uvs": [0, 0, 1, 0, 0.5, 1],
                            "vertices": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2]},
                "plainSkin": {"type": "skinnedmesh", "path": "plain", "uvs": [0, 0, 1, 0, 0.5, 1],
                              "vertices": [1, 0, 0, 0, 1, 1, 1, 1, 0, 1, 1, 0, 0, 1, 1], "triangles": [0, 1, 2]}
            }}}})",
                                               "uv.json");
        spSkeletonJson_dispose(reader);
    }
    ~Loaded() {
        spSkeletonData_dispose(data);
        spAtlas_dispose(atlas);
    }
    template <typename T> T* get(const char* name) {
        return static_cast<T*>(spSkin_getAttachment(data->defaultSkin, 0, name));
    }
};

void expectFloats(const float* actual, const std::vector<float>& expected) {
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5) << "value " << i;
}

} // namespace

TEST(SkeletonAttachment, RegionUVsFollowTheCornerOrderForPlainAndTurnedRegions) {
    Loaded loaded;
    ASSERT_NE(loaded.data, nullptr);
    auto arm = loaded.get<spRegionAttachment>("arm");
    ASSERT_NE(arm, nullptr);
    // The turned image's bottom-left sits at the range's bottom-right, its top-left at the bottom-left.
    expectFloats(arm->uvs, {U2, V2, U, V2, U, V, U2, V});

    // Showing a whole texture upright, then a render texture (stored upside down) upright.
    spRegionAttachment_setUVs(arm, 0, 0, 1, 1, 0);
    expectFloats(arm->uvs, {0, 1, 0, 0, 1, 0, 1, 1});
    spRegionAttachment_setUVs(arm, 0, 1, 1, 0, 0);
    expectFloats(arm->uvs, {0, 0, 0, 1, 1, 1, 1, 0});
}

TEST(SkeletonAttachment, TrimmedRegionQuadCoversOnlyTheKeptPixels) {
    Loaded loaded;
    auto torso = loaded.get<spRegionAttachment>("torso");
    ASSERT_NE(torso, nullptr);
    EXPECT_EQ(torso->regionOriginalWidth, 10);
    EXPECT_EQ(torso->regionOffsetY, 2);
    // 2 units per image pixel: the kept 6 x 4 pixels span x -10 + 2 .. +12, y -8 + 4 .. +8, i.e. (-8..4,
    // -4..4); turned 90 (x, y -> -y, x) and moved 1 along x.
    expectFloats(torso->offset, {5, -8, -3, -8, -3, 4, 5, 4});
}

TEST(SkeletonAttachment, MeshUVsAreRecomputedFromTheRegionRange) {
    Loaded loaded;
    auto mesh = loaded.get<spMeshAttachment>("armMesh");
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->regionRotate);
    EXPECT_FLOAT_EQ(mesh->regionU, U);
    EXPECT_FLOAT_EQ(mesh->regionV2, V2);
    // Turned: image (ru, rv) lies at (U + rv (U2 - U), V + (1 - ru) (V2 - V)).
    expectFloats(mesh->uvs, {U, V2, U, V, U2, (V + V2) / 2});

    // A new texture over the whole range, turned off, then the same range upside down.
    mesh->regionU = mesh->regionV = 0;
    mesh->regionU2 = mesh->regionV2 = 1;
    mesh->regionRotate = 0;
    spMeshAttachment_updateUVs(mesh);
    expectFloats(mesh->uvs, {0, 0, 1, 0, 0.5f, 1});
    mesh->regionV = 1;
    mesh->regionV2 = 0;
    spMeshAttachment_updateUVs(mesh);
    expectFloats(mesh->uvs, {0, 1, 1, 1, 0.5f, 0});

    auto skinned = loaded.get<spSkinnedMeshAttachment>("plainSkin");
    ASSERT_NE(skinned, nullptr);
    expectFloats(skinned->uvs, {0, 0, 0.25f, 0, 0.125f, 0.25f});
    skinned->regionU = 0.5f;
    skinned->regionU2 = 1;
    spSkinnedMeshAttachment_updateUVs(skinned);
    expectFloats(skinned->uvs, {0.5f, 0, 1, 0, 0.75f, 0.25f});
}
