// Bone sprites drawn by the skeleton node: following a bone, covering a slot's quad, riding a weighted mesh.
#include "data/skeleton/SkeletonStage.h"
#include "kit/Found.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonRuntime.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using namespace skeleton_test;

namespace {

const Color4B kYellow(255, 255, 0, 255), kWhite(255, 255, 255, 255);

// Rows top-down: the top half `top`, the bottom half `bottom`.
Sprite* stripedSprite(int width, int height, Color4B top, Color4B bottom) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Row 0 is the top one. With an odd height the middle row goes to the bottom colour.
            Color4B c = y < height / 2 ? top : bottom;
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    auto* texture = new Texture2D();
    texture->initWithData(pixels.data(), width, height);
    // Without smoothing the two colours do not blend where they meet, which the exact colour
    // comparisons below rely on.
    texture->setAliasTexParameters();
    // Gives the creating reference to the autorelease pool, so the caller has no texture to
    // release.
    texture->autorelease();
    return Sprite::createWithTexture(texture);
}

// Each vertex of "sheet" is a bone count followed by bone index, x, y and weight. All three name
// bone 3, "lift", with full weight, so the mesh lists that bone and no other. The "cheek" slot
// sits on the bone "face", so its name and its bone's name differ.
const char* const kBones = R"({
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "rotation": -90},
              {"name": "face", "parent": "root", "x": -60}, {"name": "lift", "parent": "root", "y": -60}],
    "slots": [{"name": "arm", "bone": "arm", "attachment": "box"},
              {"name": "face", "bone": "face", "attachment": "face"},
              {"name": "cheek", "bone": "face", "attachment": "face"},
              {"name": "sheet", "bone": "root", "attachment": "sheet"}],
    "skins": {"default": {
        "arm": {"box": {"width": 4, "height": 4}},
        "face": {"face": {"path": "box", "width": 40, "height": 40}},
        "cheek": {"face": {"path": "box", "width": 40, "height": 40}},
        "sheet": {"sheet": {"type": "weightedmesh", "path": "solid", "uvs": [0, 0, 1, 0, 1, 1],
                            "triangles": [0, 1, 2],
                            "vertices": [1, 3, 0, 0, 1, 1, 3, 2, 0, 1, 1, 3, 0, 2, 1]}}}}})";

} // namespace

TEST(SkeletonBoneSprite, FollowsItsBoneFromThePlaceItWasAddedAt) {
    Stage stage(200, 200);
    SkeletonAnimation* node = stage.load(kBones);
    ASSERT_NE(node, nullptr);
    node->setPosition(100, 100);
    stage.scene->addChild(node);
    // 40 x 10, 30 to the right of the arm's origin in the skeleton's axes, whatever the arm's turn then.
    Sprite* sprite = stripedSprite(40, 10, kGreen, kGreen);
    // The position at the time of adding is kept as the offset from the bone. Drawing then
    // overwrites the sprite's own position, so it cannot be read back from there.
    sprite->setPosition(30, 0);
    node->addSpriteToBone("arm", sprite);
    EXPECT_EQ(node->getSpriteForBone("arm"), sprite);
    EXPECT_TRUE(sprite->isRunning());
    stage.harness->step();
    // Centred 30 to the right of (100, 100), the sprite covers x 110..150 and y 95..105.
    EXPECT_EQ(stage.harness->pixelAt({140, 100}), kGreen);
    EXPECT_EQ(stage.harness->pixelAt({60, 100}), kNone) << "the arm's clockwise turn is not mirrored";
    EXPECT_EQ(sprite->getPosition(), Vec2(100, 100)) << "node position plus the bone's";

    // A quarter turn counter-clockwise carries the sprite round the arm's origin.
    FOUND(node->findBone("arm"))->rotation = 0;
    // A changed bone value has no effect on the drawing until the world transforms are computed
    // again. Going from -90 to 0 is a quarter turn, which takes the point 40 to the right to 40
    // above.
    node->updateWorldTransform();
    stage.harness->step();
    EXPECT_EQ(stage.harness->pixelAt({100, 140}), kGreen);
    EXPECT_EQ(stage.harness->pixelAt({140, 100}), kNone);

    // A scaled bone keeps drawing it, stretched.
    FOUND(node->findBone("arm"))->scaleX = 2;
    node->updateWorldTransform();
    stage.harness->step();
    // Unscaled, the sprite ended at y 150, so green at 170 shows that it has grown along its
    // length.
    EXPECT_EQ(stage.harness->pixelAt({100, 170}), kGreen);
}

TEST(SkeletonBoneSprite, SlotModeCoversTheRegionQuadAndFlipsOnRequest) {
    Stage stage(200, 200);
    SkeletonAnimation* node = stage.load(kBones);
    ASSERT_NE(node, nullptr);
    node->setPosition(100, 100);
    stage.scene->addChild(node);
    // The 4 x 4 sprite is stretched over the 40 x 40 region, so each stripe is 20 pixels high: the
    // top colour fills y 100..120, the bottom one 80..100.
    node->addSpriteToSlot("face", stripedSprite(4, 4, kYellow, kWhite), false);
    stage.harness->step();
    // The face quad spans (20..60, 80..120) on screen.
    EXPECT_EQ(stage.harness->pixelAt({40, 110}), kYellow);
    EXPECT_EQ(stage.harness->pixelAt({40, 90}), kWhite);

    // Adding to the same slot replaces the earlier sprite, and true turns the picture upside down.
    node->addSpriteToSlot("face", stripedSprite(4, 4, kYellow, kWhite), true);
    stage.harness->step();
    EXPECT_EQ(stage.harness->pixelAt({40, 110}), kWhite);
    EXPECT_EQ(stage.harness->pixelAt({40, 90}), kYellow);

    // Keyed by the slot's name but found by its bone's: a slot on a differently named bone shows nothing.
    node->removeBoneSprite("face");
    node->addSpriteToSlot("cheek", stripedSprite(4, 4, kYellow, kYellow), false);
    stage.harness->step();
    EXPECT_EQ(stage.harness->pixelAt({40, 110}), kRed) << "the slots' own picture";
}

TEST(SkeletonBoneSprite, WeightedMeshDrawsTheSpriteOfTheFirstBoneItListsThatHasOne) {
    Stage stage(200, 200);
    SkeletonAnimation* node = stage.load(kBones);
    ASSERT_NE(node, nullptr);
    node->setPosition(100, 100);
    stage.scene->addChild(node);
    // "lift" has no slot of its own; the mesh "sheet" lists it.
    node->addSpriteToBone("lift", stripedSprite(10, 10, kYellow, kYellow));
    stage.harness->step();
    // "lift" is 60 below the node's (100, 100), so the 10 x 10 sprite covers x 95..105 and y
    // 35..45.
    EXPECT_EQ(stage.harness->pixelAt({100, 40}), kYellow);
}

TEST(SkeletonBoneSprite, RemovalReleasesAndBadNamesAreLogged) {
    Stage stage(64, 64);
    SkeletonAnimation* node = stage.load(kBones);
    ASSERT_NE(node, nullptr);
    stage.scene->addChild(node);
    Sprite* sprite = stripedSprite(4, 4, kWhite, kWhite);
    // The test's own reference keeps the sprite alive through every removal, so its count can
    // still be read.
    sprite->retain();
    unsigned held = sprite->getReferenceCount();
    node->addSpriteToBone("arm", sprite);
    EXPECT_EQ(sprite->getReferenceCount(), held + 1);
    node->addSpriteToBone("arm", sprite);
    EXPECT_EQ(sprite->getReferenceCount(), held + 1) << "re-adding replaces the entry";
    node->removeBoneSprite("arm");
    EXPECT_EQ(sprite->getReferenceCount(), held);
    EXPECT_FALSE(sprite->isRunning());
    EXPECT_EQ(node->getSpriteForBone("arm"), nullptr);

    LogCapture capture;
    // The entry is already gone, so this second removal may only log and must not release the
    // sprite again.
    node->removeBoneSprite("arm");
    node->addSpriteToBone("tail", sprite);
    node->addSpriteToSlot("nose", sprite, false);
    // The slot exists but shows a weighted mesh, and slot mode needs a region's quad to cover.
    node->addSpriteToSlot("sheet", sprite, false);
    EXPECT_TRUE(capture.contains("not find Sprite on Bone named : arm"));
    EXPECT_TRUE(capture.contains("not find bone named : tail"));
    EXPECT_TRUE(capture.contains("not find slot named : nose"));
    EXPECT_TRUE(capture.contains("only can add Sprite to Slot with SP_ATTACHMENT_REGION"));
    // None of the refused calls may keep a reference to the sprite.
    EXPECT_EQ(sprite->getReferenceCount(), held);

    // One sprite under two bones is held twice, and removing all must drop both references to get
    // back to the starting count.
    node->addSpriteToBone("arm", sprite);
    node->addSpriteToBone("face", sprite);
    node->removeAllBoneSprite();
    EXPECT_EQ(sprite->getReferenceCount(), held);
    sprite->release();
}
