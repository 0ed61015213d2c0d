// The skeleton node's life: loading from files, its page textures, and playing animations while on stage.
#include "data/skeleton/SkeletonStage.h"
#include "kit/Found.h"

#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonRuntime.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace skeleton_test;

namespace {

// The hat sits at the root's origin with a 32 x 32 box. In one second it turns steadily from 0 to
// 90 degrees, while the stepped x stays at 0 and jumps to 10 at the last key.
const char* const kHat = R"({"bones": [{"name": "root"}, {"name": "hat", "parent": "root"}],
    "slots": [{"name": "hat", "bone": "hat", "attachment": "box"}],
    "skins": {"default": {"hat": {"box": {"width": 32, "height": 32}}}},
    "animations": {"tip": {"bones": {"hat": {
        "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}],
        "translate": [{"time": 0, "x": 0, "curve": "stepped"}, {"time": 1, "x": 10}]}}}}})";

} // namespace

TEST(SkeletonNode, MissingOrDamagedFilesGiveNullAndNameTheFile) {
    Stage stage(64, 64);
    stage.put("broken.json", R"({"bones": [{"name": "root", "x": "left"}]})");
    // The region's xy has one number where two are needed, so this atlas is present but
    // unreadable.
    stage.put("broken.atlas", "page.png\nsize: 64, 64\nbox\n  xy: 0\n");
    stage.put("good.json", kHat);
    struct Case {
        const char* json;
        const char* atlas;
        const char* message;
    };
    // Pairing one bad file with one good file makes the message show which of the two was at
    // fault.
    const Case cases[] = {
        {"none.json", "skel.atlas", "skeleton node: skeleton \"none.json\" did not load"},
        {"broken.json", "skel.atlas", "skeleton node: skeleton \"broken.json\" did not load"},
        {"good.json", "none.atlas", "skeleton node: atlas \"none.atlas\" did not load"},
        {"good.json", "broken.atlas", "skeleton node: atlas \"broken.atlas\" did not load"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        LogCapture capture;
        EXPECT_EQ(SkeletonAnimation::createWithFile(c.json, c.atlas, 1), nullptr);
        EXPECT_EQ(SkeletonRenderer::createWithFile(c.json, c.atlas, 1), nullptr);
        EXPECT_TRUE(capture.contains(c.message));
    }
    // Runs a frame after the failures, so anything a failed creation left for the next drain is
    // released within the test.
    stage.harness->step();
}

TEST(SkeletonNode, MissingPageImageLoadsTheSkeletonThatThenDrawsNothing) {
    Stage stage(64, 64);
    // Swaps the first 8 characters, the page's file name, for an equally long name with no image
    // behind it. The rest of the atlas stays valid.
    stage.put("bare.atlas", std::string(kAtlas).replace(0, 8, "gone.png"));
    stage.put("good.json", kHat);
    LogCapture capture;
    SkeletonAnimation* node = SkeletonAnimation::createWithFile("good.json", "bare.atlas", 1);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(capture.contains("gone.png"));
    node->setPosition(32, 32);
    stage.scene->addChild(node);
    stage.harness->step();
    // The 32 x 32 quad round (32, 32) spans 16 to 48, so this point would be covered if anything
    // were drawn.
    EXPECT_EQ(stage.harness->pixelAt({32, 40}), kNone);
    EXPECT_NE(FOUND(node->findSlot("hat"))->screenTopRight, Vec2(0, 0)) << "its corners are still kept";
}

TEST(SkeletonNode, LoadScaleShrinksPositionsAndSizesButNotTheNode) {
    Stage stage(64, 64);
    stage.put("skel.json", R"({"bones": [{"name": "root"}, {"name": "hat", "parent": "root", "x": 8}],
        "slots": [{"name": "hat", "bone": "hat", "attachment": "box"}],
        "skins": {"default": {"hat": {"box": {"width": 32, "height": 32}}}}})");
    SkeletonAnimation* node = SkeletonAnimation::createWithFile("skel.json", "skel.atlas", 0.5f);
    ASSERT_NE(node, nullptr);
    node->setPosition(32, 32);
    stage.scene->addChild(node);
    stage.harness->step();
    // Load scale is worked into the skeleton's own numbers, which leaves the node's scale free for
    // the caller.
    EXPECT_FLOAT_EQ(node->getScale(), 1);
    spSlot* hat = FOUND(node->findSlot("hat"));
    // The bone 4 along x, the quad 16 x 16 round it.
    EXPECT_EQ(hat->screenBottomLeft, Vec2(28, 24));
    EXPECT_EQ(hat->screenTopRight, Vec2(44, 40));
    EXPECT_EQ(stage.harness->pixelAt({36, 36}), kRed);
    // Just right of the shrunken quad, but inside the one an unscaled load would give, which spans
    // 24 to 56.
    EXPECT_EQ(stage.harness->pixelAt({46, 36}), kNone);
}

TEST(SkeletonNode, EachNodeOwnsItsAtlasAndHoldsItsPageTexturesWhileItLives) {
    Stage stage(64, 64);
    TextureCache* cache = Director::getInstance()->getTextureCache();
    SkeletonAnimation* first = stage.load(kHat);
    SkeletonAnimation* second = stage.load(kHat);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The extra reference carries the first node past the frame below. The second gets neither a
    // reference nor a parent, so that frame ends it.
    first->retain();
    spAtlasRegion* firstBox = spAtlas_findRegion(first->getAtlas(), "box");
    spAtlasRegion* secondBox = spAtlas_findRegion(second->getAtlas(), "box");
    ASSERT_NE(firstBox, nullptr);
    ASSERT_NE(secondBox, nullptr);
    EXPECT_NE(firstBox, secondBox);
    // The atlas records are separate, but both pages hold the same texture object from the cache.
    EXPECT_EQ(firstBox->page->rendererObject, secondBox->page->rendererObject) << "one cached texture";
    EXPECT_EQ(first->getSkeleton()->data == second->getSkeleton()->data, false);

    stage.harness->step(); // drains the second node
    cache->removeUnusedTextures();
    EXPECT_NE(cache->getTextureForKey("page.png"), nullptr) << "the first node's page still holds it";
    // Gives up the last reference, and with the node goes its hold on the page texture. The next
    // sweep can then drop the texture from the cache.
    first->release();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("page.png"), nullptr);
}

TEST(SkeletonNode, PlaysOnTrackZeroWhileOnStageAndHoldsTheLastPoseWhenNotLooped) {
    Stage stage(64, 64);
    SkeletonAnimation* node = stage.load(kHat);
    ASSERT_NE(node, nullptr);
    node->retain(); // off stage for the first frame
    ASSERT_NE(node->setAnimation(0, "tip", false), nullptr);
    spBone* hat = FOUND(node->findBone("hat"));
    stage.harness->step(0.25f);
    EXPECT_FLOAT_EQ(hat->rotation, 0) << "not on stage: nothing plays";

    stage.scene->addChild(node);
    // Released only after the scene has taken the node; the other way round, this could destroy it
    // before it is added.
    node->release();
    stage.harness->step(0.5f);
    // Half of the one second turn. The 0.25 s spent off stage does not count, or the angle would
    // be 67.5.
    EXPECT_NEAR(hat->rotation, 45, 1e-3) << "linear between the keys";
    EXPECT_FLOAT_EQ(hat->x, 0) << "stepped: holds until the next key";
    // The root is not turned or scaled, so the hat's world matrix holds just its own rotation.
    EXPECT_NEAR(hat->m00, std::cos(45 * kDegreesToRadians), 1e-5) << "world transform updated";
    EXPECT_NEAR(node->getSkeleton()->time, 0.5f, 1e-6);
    stage.harness->step(1.0f);
    // 1.5 s have now played, past the end at 1 s, so the pose stays on the last keys.
    EXPECT_FLOAT_EQ(hat->rotation, 90);
    EXPECT_FLOAT_EQ(hat->x, 10);
    stage.harness->step(1.0f);
    EXPECT_FLOAT_EQ(hat->rotation, 90) << "held";

    // Setting the animation again replaces the held one and starts from time 0.
    ASSERT_NE(node->setAnimation(0, "tip", true), nullptr);
    node->setTimeScale(2);
    stage.harness->step(0.625f);
    EXPECT_NEAR(hat->rotation, 22.5f, 1e-3) << "looped and twice as fast: 1.25 s wraps to 0.25 s";

    LogCapture capture;
    // Only track 0 plays, so another track number is refused with null.
    EXPECT_EQ(node->setAnimation(1, "tip", false), nullptr);
    EXPECT_EQ(node->setAnimation(0, "dance", false), nullptr);
    EXPECT_TRUE(capture.contains("dance"));
    // Neither the refused track nor the unknown name disturbs the animation already on track 0.
    EXPECT_NE(node->getCurrent(0), nullptr) << "what plays stays";
    node->clearTracks();
    EXPECT_EQ(node->getCurrent(0), nullptr);
}
