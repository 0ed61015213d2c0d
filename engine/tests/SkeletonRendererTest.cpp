// The skeleton node's drawing pass: slot corners, flipped regions, weighted meshes, blend and tint, read back
// from real frames.
#include "data/skeleton/SkeletonStage.h"

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/skeleton/SkeletonRuntime.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace skeleton_test;

namespace {

void expectCorner(const Vec2& actual, float x, float y, const char* which) {
    EXPECT_NEAR(actual.x, x, 1e-3) << which;
    EXPECT_NEAR(actual.y, y, 1e-3) << which;
}

// The shoulder turns everything below it 90 degrees counter-clockwise; the arm sits 10 along it, so a
// point (x, y) of the arm's frame lands at (-y, x + 10). The arm's 40 x 20 quad is centred 20 along the
// arm: corners (0, -10), (0, 10), (40, 10), (40, -10) in its frame.
const char* const kArm = R"({
    "bones": [{"name": "root"}, {"name": "shoulder", "parent": "root", "rotation": 90},
              {"name": "arm", "parent": "shoulder", "x": 10}],
    "slots": [{"name": "arm", "bone": "arm", "attachment": "box"},
              {"name": "cloth", "bone": "root", "attachment": "cloth"}],
    "skins": {"default": {
        "arm": {"box": {"x": 20, "width": 40, "height": 20},
                "sheet": {"type": "mesh", "path": "solid", "uvs": [0, 0, 1, 0, 1, 1, 0, 1],
                          "vertices": [0, 0, 8, 0, 8, 8, 0, 8], "triangles": [0, 1, 2, 2, 3, 0]}},
        "cloth": {"cloth": {"type": "mesh", "path": "solid", "uvs": [0, 0, 1, 0, 1, 1, 0, 1],
                            "vertices": [0, 0, 8, 0, 8, 8, 0, 8], "triangles": [0, 1, 2, 2, 3, 0]}}}}})";

// Two green squares at (50, 50) and (150, 50) on stage, the second one added to what lies under it.
SkeletonAnimation* plainAndGlow(Stage& stage) {
    SkeletonAnimation* node = stage.load(R"({"bones": [{"name": "root"}],
        "slots": [{"name": "plain", "bone": "root", "attachment": "solid"},
                  {"name": "glow", "bone": "root", "attachment": "glow", "blend": "additive"}],
        "skins": {"default": {"plain": {"solid": {"x": -50, "width": 40, "height": 40}},
                              "glow": {"glow": {"path": "solid", "x": 50, "width": 40, "height": 40}}}}})");
    if (node) {
        node->setPosition(100, 50);
        stage.scene->addChild(node);
    }
    return node;
}

} // namespace

TEST(SkeletonRenderer, RegionCornersUnderARotatedParentAreRefreshedByTheDraw) {
    Stage stage(640, 480);
    SkeletonAnimation* node = stage.load(kArm);
    ASSERT_NE(node, nullptr);
    // Only the node's own position counts: its scale and its parent's offset stay out of the corners.
    Node* holder = Node::create();
    holder->setPosition(50, 0);
    holder->addChild(node);
    node->setPosition(300, 200);
    node->setScale(2);
    stage.scene->addChild(holder);
    spSlot* arm = node->findSlot("arm");
    ASSERT_NE(arm, nullptr);

    for (const Vec2* corner :
         {&arm->screenBottomLeft, &arm->screenTopLeft, &arm->screenTopRight, &arm->screenBottomRight})
        EXPECT_EQ(*corner, Vec2(0, 0)) << "before the first draw";

    stage.harness->step();
    expectCorner(arm->screenBottomLeft, 310, 210, "bottom-left");
    expectCorner(arm->screenTopLeft, 290, 210, "top-left");
    expectCorner(arm->screenTopRight, 290, 250, "top-right");
    expectCorner(arm->screenBottomRight, 310, 250, "bottom-right");

    // Moving the bone moves the corners at the next draw, not before.
    node->findBone("shoulder")->rotation = 0;
    node->updateWorldTransform();
    expectCorner(arm->screenBottomLeft, 310, 210, "bottom-left, not yet drawn");
    stage.harness->step();
    // Unturned: the arm's frame is the skeleton's, shifted 10 along x.
    expectCorner(arm->screenBottomLeft, 310, 190, "bottom-left, unturned");
    expectCorner(arm->screenTopRight, 350, 210, "top-right, unturned");
}

TEST(SkeletonRenderer, MeshSlotsKeepTheirCorners) {
    Stage stage(640, 480);
    SkeletonAnimation* node = stage.load(kArm);
    ASSERT_NE(node, nullptr);
    node->setPosition(300, 200);
    stage.scene->addChild(node);
    stage.harness->step();
    spSlot* arm = node->findSlot("arm");
    spSlot* cloth = node->findSlot("cloth");
    const Vec2 drawn = arm->screenTopRight;
    EXPECT_NE(drawn, Vec2(0, 0));
    EXPECT_EQ(stage.harness->pixelAt({304, 204}), kGreen) << "the cloth mesh, 8 x 8 from the node's origin";
    EXPECT_EQ(stage.harness->pixelAt({312, 204}), kNone);

    ASSERT_TRUE(node->setAttachment("arm", "sheet"));
    node->findBone("shoulder")->rotation = 45;
    node->updateWorldTransform();
    stage.harness->stepFrames(2);
    EXPECT_EQ(arm->screenTopRight, drawn) << "a mesh leaves the region's last corners";
    for (const Vec2* corner :
         {&cloth->screenBottomLeft, &cloth->screenTopLeft, &cloth->screenTopRight, &cloth->screenBottomRight})
        EXPECT_EQ(*corner, Vec2(0, 0)) << "a slot that never showed a region";
}

TEST(SkeletonRenderer, FlippedRegionDrawsUpsideDownWithItsCornersUnchanged) {
    Stage stage(200, 200);
    SkeletonAnimation* node = stage.load(R"({"bones": [{"name": "root"}],
        "slots": [{"name": "face", "bone": "root", "attachment": "box"}],
        "skins": {"default": {"face": {"box": {"width": 64, "height": 64}}}}})");
    ASSERT_NE(node, nullptr);
    node->setPosition(100, 100);
    stage.scene->addChild(node);
    stage.harness->step();
    spSlot* face = node->findSlot("face");
    const Vec2 corners[4] = {face->screenBottomLeft, face->screenTopLeft, face->screenTopRight,
                             face->screenBottomRight};
    expectCorner(corners[0], 68, 68, "bottom-left");
    expectCorner(corners[2], 132, 132, "top-right");
    EXPECT_EQ(stage.harness->pixelAt({100, 120}), kRed);
    EXPECT_EQ(stage.harness->pixelAt({100, 80}), kBlue);

    node->setSlotFlipY("face", true);
    EXPECT_EQ(face->flipY, 1);
    stage.harness->step();
    EXPECT_EQ(stage.harness->pixelAt({100, 120}), kBlue);
    EXPECT_EQ(stage.harness->pixelAt({100, 80}), kRed);
    EXPECT_EQ(face->screenBottomLeft, corners[0]);
    EXPECT_EQ(face->screenTopLeft, corners[1]);
    EXPECT_EQ(face->screenTopRight, corners[2]);
    EXPECT_EQ(face->screenBottomRight, corners[3]);

    LogCapture capture;
    node->setSlotFlipY("nose", true);
    EXPECT_TRUE(capture.contains("not find slot named : nose"));
}

TEST(SkeletonRenderer, WeightedMeshVerticesLandWhereTheirBonesWeightsPutThem) {
    Stage stage(200, 300);
    // The top vertices are weighted half on the root, (x, 40), and half on "lift", (x, -40): with lift at
    // y = 200 the top edge is at 0.5 * 40 + 0.5 * 160 = 100; with lift at 300, at 150.
    SkeletonAnimation* node =
        stage.load(R"({"bones": [{"name": "root"}, {"name": "lift", "parent": "root", "y": 200}],
        "slots": [{"name": "sheet", "bone": "root", "attachment": "sheet"}],
        "skins": {"default": {"sheet": {"sheet": {"type": "weightedmesh", "path": "solid",
            "uvs": [0, 1, 1, 1, 1, 0, 0, 0], "triangles": [0, 1, 2, 2, 3, 0],
            "vertices": [1, 0, 0, 0, 1,   1, 0, 100, 0, 1,
                         2, 0, 100, 40, 0.5, 1, 100, -40, 0.5,   2, 0, 0, 40, 0.5, 1, 0, -40, 0.5]}}}}})");
    ASSERT_NE(node, nullptr);
    node->setPosition(50, 20);
    stage.scene->addChild(node);
    stage.harness->step();
    EXPECT_EQ(stage.harness->pixelAt({100, 20 + 97}), kGreen);
    EXPECT_EQ(stage.harness->pixelAt({100, 20 + 103}), kNone);

    node->findBone("lift")->y = 300;
    node->updateWorldTransform();
    stage.harness->step();
    EXPECT_EQ(stage.harness->pixelAt({100, 20 + 147}), kGreen);
    EXPECT_EQ(stage.harness->pixelAt({100, 20 + 153}), kNone);
    EXPECT_EQ(stage.harness->pixelAt({45, 20 + 100}), kNone) << "left of the mesh";
}

TEST(SkeletonRenderer, SlotsBlendByTheirModeAndTakeTheNodesTint) {
    Stage stage(200, 100);
    LayerColor* backdrop = LayerColor::create(Color4B(255, 0, 0, 255));
    stage.scene->addChild(backdrop);
    SkeletonAnimation* node = plainAndGlow(stage);
    ASSERT_NE(node, nullptr);
    stage.harness->step();
    EXPECT_EQ(stage.harness->pixelAt({50, 50}), kGreen);
    EXPECT_EQ(stage.harness->pixelAt({150, 50}), Color4B(255, 255, 0, 255)) << "added to the red backdrop";

    node->setOpacity(128);
    node->findSlot("plain")->g = 0.5f;
    stage.harness->step();
    Color4B tinted = stage.harness->pixelAt({50, 50});
    // Green at 0.5 x 128/255 over red at 1 - 128/255.
    EXPECT_NEAR(tinted.r, 127, 2);
    EXPECT_NEAR(tinted.g, 64, 2);
}

namespace {
// A 4 x 4 texture whose pixels are all transparent, or all but one.
Texture2D* blankTexture(bool oneOpaquePixel) {
    std::vector<unsigned char> bytes(4 * 4 * 4, 0);
    if (oneOpaquePixel)
        bytes[4 * 5 + 3] = 255;
    Image image;
    if (!image.initWithRawData(bytes.data(), bytes.size(), 4, 4, 8, false))
        return nullptr;
    auto* texture = new Texture2D();
    texture->initWithImage(&image);
    texture->autorelease();
    return texture;
}
} // namespace

TEST(SkeletonRenderer, ASlotThatShowsNothingCostsNoDraw) {
    Stage stage(200, 100);
    SkeletonAnimation* node = plainAndGlow(stage);
    ASSERT_NE(node, nullptr);
    Renderer* renderer = Director::getInstance()->getRenderer();
    stage.harness->step();
    // The additive slot is a draw of its own.
    EXPECT_EQ(renderer->getDrawCalls(), 2);

    node->findSlot("glow")->a = 0;
    stage.harness->step();
    EXPECT_EQ(renderer->getDrawCalls(), 1);

    // A blank picture in the region both slots show: nothing to draw; a picture with one visible pixel is.
    node->findSlot("glow")->a = 1;
    auto* attachment = reinterpret_cast<spRegionAttachment*>(node->findSlot("glow")->attachment);
    auto* region = static_cast<spAtlasRegion*>(attachment->rendererObject);
    spAtlasPage* page = spAtlasPage_create(node->getAtlas(), "blank");
    page->width = page->height = 4;
    region->page = page;
    std::vector<RefPtr<Texture2D>> shown;
    for (bool visiblePixel : {false, true}) {
        Texture2D* texture = blankTexture(visiblePixel);
        ASSERT_NE(texture, nullptr);
        shown.emplace_back(texture);
        EXPECT_EQ(texture->isFullyTransparent(), !visiblePixel);
        page->rendererObject = texture;
        stage.harness->step();
        EXPECT_EQ(renderer->getDrawCalls(), visiblePixel ? 2 : 0) << visiblePixel;
    }
    page->rendererObject = nullptr;
    // Pixels written into a blank texture make it a picture.
    Texture2D* texture = blankTexture(false);
    const unsigned char red[4] = {255, 0, 0, 255};
    texture->updateWithData(red, 0, 0, 1, 1);
    EXPECT_FALSE(texture->isFullyTransparent());
}
