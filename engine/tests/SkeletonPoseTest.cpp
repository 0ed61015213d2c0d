#include "engine/skeleton/SkeletonRuntime.h"
#include "kit/Found.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

const char* const kAtlas =
    "page.png\nsize: 64, 64\nbody\n  xy: 0, 0\n  size: 4, 2\nskin\n  xy: 8, 0\n  size: 8, 8\n";

spAtlasTextureLoader fakeTextures() {
    static int texture;
    return {[](spAtlasPage*, const std::string&) -> void* { return &texture; }, [](spAtlasPage*) {}};
}

// An atlas, skeleton data and a skeleton read from text, disposed together.
struct Loaded {
    spAtlas* atlas = nullptr;
    spSkeletonData* data = nullptr;
    spSkeleton* skeleton = nullptr;

    explicit Loaded(const std::string& json) {
        atlas = spAtlas_create(kAtlas, "", fakeTextures(), "pose.atlas");
        spSkeletonJson* reader = spSkeletonJson_create(atlas);
        data = spSkeletonJson_readSkeletonData(reader, json, "pose.json");
        spSkeletonJson_dispose(reader);
        skeleton = spSkeleton_create(data);
    }
    ~Loaded() {
        spSkeleton_dispose(skeleton);
        spSkeletonData_dispose(data);
        spAtlas_dispose(atlas);
    }
};

void expectPoints(const float* actual, const std::vector<float>& expected) {
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4) << "coordinate " << i;
}

// The root is turned 90 degrees and stretched 2 along its own x; the arm sits 10 out along it and carries a
// 4 x 2 quad centred 5 out along the arm: corners (3, -1), (3, 1), (7, 1), (7, -1) in the arm's frame.
std::string armSkeleton(const std::string& armFlags) {
    return R"({"bones": [{"name": "root", "rotation": 90, "scaleX": 2},
                         {"name": "arm", "parent": "root", "x": 10)" +
           armFlags + R"(}],
               "slots": [{"name": "arm", "bone": "arm", "attachment": "body"}],
               "skins": {"default": {"arm": {"body": {"x": 5, "width": 4, "height": 2}}}}})";
}

} // namespace

TEST(SkeletonPose, RegionCornersUnderATurnedParentLandWhereTheMatricesPutThem) {
    struct Case {
        const char* name;
        std::string armFlags;
        bool flipX;
        std::vector<float>
            corners; // bottom-left, top-left, top-right, bottom-right, before the skeleton's (100, 50)
    };
    // Root world matrix [[0, -1], [2, 0]]: a local (x, y) lands at (-y, 2x); the arm's origin at (0, 20).
    const Case cases[] = {
        {"inherits all", "", false, {1, 26, -1, 26, -1, 34, 1, 34}},
        // Only the parent's turn: (x, y) -> (-y, x).
        {"no scale", R"(, "inheritScale": false)", false, {1, 23, -1, 23, -1, 27, 1, 27}},
        {"no scale, later spelling", R"(, "transform": "noScale")", false, {1, 23, -1, 23, -1, 27, 1, 27}},
        // Only the parent's scale along each axis: (x, y) -> (2x, y).
        {"no rotation", R"(, "inheritRotation": false)", false, {6, 19, 6, 21, 14, 21, 14, 19}},
        {"neither", R"(, "transform": "onlyTranslation")", false, {3, 19, 3, 21, 7, 21, 7, 19}},
        // Mirrored in x about the skeleton's origin.
        {"flipped in x", "", true, {-1, 26, 1, 26, 1, 34, -1, 34}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded loaded(armSkeleton(c.armFlags));
        ASSERT_NE(loaded.skeleton, nullptr);
        spSkeleton* skeleton = loaded.skeleton;
        skeleton->x = 100;
        skeleton->y = 50;
        skeleton->flipX = c.flipX;
        spSkeleton_updateWorldTransform(skeleton);
        spSlot* slot = spSkeleton_findSlot(skeleton, "arm");
        ASSERT_NE(slot, nullptr);
        ASSERT_NE(slot->attachment, nullptr);
        ASSERT_EQ(slot->attachment->type, SP_ATTACHMENT_REGION);
        float vertices[8];
        spRegionAttachment_computeWorldVertices(static_cast<spRegionAttachment*>(slot->attachment),
                                                slot->bone, vertices);
        std::vector<float> expected = c.corners;
        for (size_t i = 0; i < expected.size(); ++i)
            expected[i] += i % 2 ? 50 : 100;
        expectPoints(vertices, expected);
    }
}

TEST(SkeletonPose, WorldRotationAndScaleReadFromTheMatrix) {
    Loaded loaded(armSkeleton(""));
    spBone* arm = spSkeleton_findBone(loaded.skeleton, "arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->parent, loaded.skeleton->root);
    EXPECT_NEAR(arm->worldX, 0, 1e-5);
    EXPECT_NEAR(arm->worldY, 20, 1e-5);
    EXPECT_NEAR(arm->worldRotation, 90, 1e-4);
    EXPECT_NEAR(arm->worldScaleX, 2, 1e-5);
    EXPECT_NEAR(arm->worldScaleY, 1, 1e-5);
}

TEST(SkeletonPose, WeightedVertexIsTheWeightedSumOfItsBonesPlacements) {
    // File bones: 0 root, 1 "ghost" (skipped: its parent is missing), 2 a, 3 b (10 along x, turned 90).
    // Vertex 0: a at (2, 0) and b at (1, 0), half each -> ((2, 0) + (10, 1)) / 2 = (6, 0.5).
    // Vertex 1: a alone at (0, 0) -> (0, 0). Vertex 2: b alone at (0, 3) -> (10 - 3, 0) = (7, 0).
    const std::string body = R"({"bones": [{"name": "root"}, {"name": "ghost", "parent": "nobody"},
                                           {"name": "a", "parent": "root"},
                                           {"name": "b", "parent": "root", "x": 10, "rotation": 90}],
                                 "slots": [{"name": "cloth", "bone": "root", "attachment": "m"}],
                                 "skins": {"default": {"cloth": {"m": {"type": "TYPE", "path": "skin",
                                     "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2], "hull": 3,
                                     "vertices": [2, 2, 2, 0, 0.5, 3, 1, 0, 0.5,  1, 2, 0, 0, 1,  1, 3, 0, 3, 1]
                                 }}}}})";
    for (const char* type : {"mesh", "skinnedmesh", "weightedmesh"}) {
        SCOPED_TRACE(type);
        std::string json = body;
        json.replace(json.find("TYPE"), 4, type);
        Loaded loaded(json);
        ASSERT_NE(loaded.skeleton, nullptr);
        loaded.skeleton->x = 100;
        loaded.skeleton->y = 50;
        spSlot* slot = spSkeleton_findSlot(loaded.skeleton, "cloth");
        ASSERT_NE(slot->attachment, nullptr);
        ASSERT_EQ(slot->attachment->type, SP_ATTACHMENT_SKINNED_MESH);
        auto mesh = static_cast<spSkinnedMeshAttachment*>(slot->attachment);
        EXPECT_EQ(mesh->uvsCount, 6);
        EXPECT_EQ(mesh->bonesCount, 7);
        EXPECT_EQ(mesh->weightsCount, 12);
        EXPECT_EQ(mesh->hullLength, 6);
        // Indices are into the skeleton's bones, which lack the ghost.
        EXPECT_EQ(mesh->bones[1], spSkeleton_findBoneIndex(loaded.skeleton, "a"));
        EXPECT_EQ(mesh->bones[2], spSkeleton_findBoneIndex(loaded.skeleton, "b"));
        float vertices[6];
        spSkinnedMeshAttachment_computeWorldVertices(mesh, slot, vertices);
        expectPoints(vertices, {106, 50.5f, 100, 50, 107, 50});

        // A deform of two floats per influence moves that influence in its bone's frame: vertex 1's only one
        // by (1, 2), vertex 2's (b, turned 90) by (1, 0), which is (0, 1) in the world.
        slot->attachmentVertices = new float[8]{0, 0, 0, 0, 1, 2, 1, 0};
        slot->attachmentVerticesCapacity = slot->attachmentVerticesCount = 8;
        spSkinnedMeshAttachment_computeWorldVertices(mesh, slot, vertices);
        expectPoints(vertices, {106, 50.5f, 101, 52, 107, 51});
    }
}

TEST(SkeletonPose, MeshVerticesFollowTheirBoneAndTheSlotsDeformWhenItFits) {
    Loaded loaded(R"({"bones": [{"name": "root", "x": 1, "rotation": 90}],
                      "slots": [{"name": "cloth", "bone": "root", "attachment": "m"}],
                      "skins": {"default": {"cloth": {"m": {"type": "mesh", "path": "skin",
                          "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2], "vertices": [1, 0, 0, 2, 3, 3]}}}}})");
    ASSERT_NE(loaded.skeleton, nullptr);
    spSlot* slot = spSkeleton_findSlot(loaded.skeleton, "cloth");
    ASSERT_EQ(slot->attachment->type, SP_ATTACHMENT_MESH);
    auto mesh = static_cast<spMeshAttachment*>(slot->attachment);
    ASSERT_EQ(mesh->verticesCount, 6);
    float vertices[6];
    // Turned 90: (x, y) -> (1 - y, x).
    spMeshAttachment_computeWorldVertices(mesh, slot, vertices);
    expectPoints(vertices, {1, 1, -1, 0, -2, 3});

    slot->attachmentVertices = new float[6]{0, 0, 1, 0, 0, 1};
    slot->attachmentVerticesCapacity = 6;
    slot->attachmentVerticesCount = 6;
    spMeshAttachment_computeWorldVertices(mesh, slot, vertices);
    expectPoints(vertices, {1, 0, 1, 1, 0, 0});
    // A deform of another size is not this mesh's.
    slot->attachmentVerticesCount = 4;
    spMeshAttachment_computeWorldVertices(mesh, slot, vertices);
    expectPoints(vertices, {1, 1, -1, 0, -2, 3});
}

TEST(SkeletonPose, SetupPoseUndoesPosedBonesAndSlots) {
    Loaded loaded(armSkeleton(""));
    spBone* arm = spSkeleton_findBone(loaded.skeleton, "arm");
    spSlot* slot = FOUND(spSkeleton_findSlot(loaded.skeleton, "arm"));
    arm->x = 40;
    arm->rotation = 33;
    arm->scaleY = 3;
    slot->a = 0.25f;
    spSlot_setAttachment(slot, nullptr);
    spSkeleton_setToSetupPose(loaded.skeleton);
    EXPECT_EQ(arm->x, 10);
    EXPECT_EQ(arm->rotation, 0);
    EXPECT_EQ(arm->scaleY, 1);
    EXPECT_EQ(slot->a, 1);
    ASSERT_NE(slot->attachment, nullptr);
    EXPECT_STREQ(slot->attachment->name, "body");
}
