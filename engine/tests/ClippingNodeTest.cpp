/*
 * Draws small scenes in a 64 x 64 frame and reads single pixels back to see where a clipping node
 * lets its children show. A typical test builds a stencil square and a child that fills the frame,
 * puts the scene on stage for one frame and samples points on both sides of the stencil's edge.
 * The helpers place squares by centre and side, so the covered ranges can be worked out by hand.
 * The cases range from one node over alpha thresholds and nesting to a render target and the limit
 * of the stencil bits.
 */
#include "engine/scene/ClippingNode.h"
#include "engine/actions/Move.h"
#include "engine/app/Harness.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "kit/Pictures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Transparent black is what a pixel holds where nothing was drawn.
const Color4B kNothing(0, 0, 0, 0);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);

// Premultiplied pixels, rows top-down; `leftAlpha` fills the left half and the right half is opaque white.
Texture2D* halfTexture(int w, int h, uint8_t leftAlpha) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t a = x < w / 2 ? leftAlpha : 255;
            uint8_t* p = &pixels[static_cast<size_t>((y * w + x) * 4)];
            p[0] = p[1] = p[2] = p[3] = a;
        }
    auto* texture = new Texture2D();
    texture->initWithData(pixels.data(), w, h);
    // Without smoothing, the enlarged texture keeps a hard edge between its halves and no
    // in-between alphas arise to blur the threshold.
    texture->setAliasTexParameters();
    // The creator's reference goes to the autorelease pool, so a caller who wants to keep the
    // texture must take a reference of its own.
    texture->autorelease();
    return texture;
}

// A single pixel scaled by size gives a square of that side, and the sprite's default anchor makes
// the position its centre: 16 at (24, 24) covers 16..32.
Sprite* square(float size, const Color4B& colour, const Vec2& centre) {
    Sprite* sprite = Sprite::createWithTexture(kit::solidTexture(1, 1, colour));
    sprite->setScale(size);
    sprite->setPosition(centre);
    return sprite;
}

// A clipping node whose stencil is the square [lo, hi] x [lo, hi] of the frame, with a child filling the
// frame.
ClippingNode* clipToSquare(float lo, float hi, const Color4B& child, bool inverted) {
    // For 24 and 40 the side is 16 and the centre (32, 32).
    ClippingNode* clip =
        ClippingNode::create(square(hi - lo, Color4B::WHITE, Vec2((lo + hi) / 2, (lo + hi) / 2)));
    clip->setInverted(inverted);
    clip->addChild(square(64, child, Vec2(32, 32)));
    return clip;
}

class ClippingNodeTest : public ::testing::Test {
protected:
    void SetUp() override { harness.createView(); }
    // Draws one frame, so pixels can be read as soon as it returns. Tests that loop over cases
    // call it again with a new scene for each.
    void show(Scene* scene) {
        Director::getInstance()->runWithScene(scene);
        harness.step();
    }
    Harness harness{{.frameWidth = 64, .frameHeight = 64}};
};

} // namespace

TEST_F(ClippingNodeTest, SquareStencilShowsTheChildOnlyInsideOrInvertedOnlyOutside) {
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "not inverted");
        Scene* scene = Scene::create();
        // The stencil lives in the clipping node's space: placed at (8, 8), its square covers 24..40.
        ClippingNode* clip = ClippingNode::create(square(16, Color4B::WHITE, Vec2(24, 24)));
        clip->setPosition(8, 8);
        clip->setInverted(inverted);
        // The child moves with the node too: centred at (24, 24) plus (8, 8) it fills the frame,
        // so what is missing was cut by the stencil.
        clip->addChild(square(64, kRed, Vec2(24, 24)));
        scene->addChild(clip);
        // Drawn after the clipping node: never clipped.
        scene->addChild(square(6, kGreen, Vec2(56, 56)));
        show(scene);

        const Color4B in = inverted ? kNothing : kRed;
        const Color4B out = inverted ? kRed : kNothing;
        for (Vec2 p : {Vec2(32, 32), Vec2(25, 25), Vec2(39, 39), Vec2(25, 39)})
            EXPECT_EQ(harness.pixelAt(p), in) << p.x << "," << p.y;
        for (Vec2 p : {Vec2(22, 32), Vec2(42, 32), Vec2(32, 22), Vec2(32, 42), Vec2(4, 4)})
            EXPECT_EQ(harness.pixelAt(p), out) << p.x << "," << p.y;
        EXPECT_EQ(harness.pixelAt({56, 56}), kGreen);
    }
}

// The stencil covers 16..48 but the child just 18..22. The point (40, 40) lies in the stencil and
// off the child, so it would be white if the stencil were drawn in colour as well.
TEST_F(ClippingNodeTest, StencilItselfNeverShows) {
    Scene* scene = Scene::create();
    ClippingNode* clip = ClippingNode::create(square(32, Color4B::WHITE, Vec2(32, 32)));
    clip->addChild(square(4, kRed, Vec2(20, 20)));
    scene->addChild(clip);
    show(scene);
    EXPECT_EQ(harness.pixelAt({20, 20}), kRed);
    EXPECT_EQ(harness.pixelAt({40, 40}), kNothing);
}

TEST_F(ClippingNodeTest, AlphaThresholdDecidesWhichStencilPixelsCount) {
    struct Case {
        uint8_t leftAlpha;
        float threshold;
        bool inverted;
        bool leftShows, rightShows;
    };
    // A stencil pixel counts when its alpha is above the threshold, not equal to it: alpha 0 at
    // threshold 0 is out. Alpha 100 of 255 is 0.39, which fails 0.5 and passes 0.3.
    const Case cases[] = {
        {0, 1.0f, false, true, true},    // no alpha test: the whole quad counts
        {0, 0.0f, false, false, true},   // transparent pixels cut nothing
        {100, 0.5f, false, false, true}, // alpha 0.39 is below the threshold
        {100, 0.3f, false, true, true},  // and above this one
        {0, 0.0f, true, true, false},    // inverted: the child shows through the transparent half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alpha " << int(c.leftAlpha) << " threshold " << c.threshold
                                        << (c.inverted ? " inverted" : ""));
        Scene* scene = Scene::create();
        Sprite* mask = Sprite::createWithTexture(halfTexture(8, 8, c.leftAlpha));
        mask->setScale(4);
        mask->setPosition(32, 32); // covers 16..48, left half 16..32
        ClippingNode* clip = ClippingNode::create(mask);
        clip->setAlphaThreshold(c.threshold);
        clip->setInverted(c.inverted);
        clip->addChild(square(64, kRed, Vec2(32, 32)));
        scene->addChild(clip);
        show(scene);
        // The points fall in the left half, in the right half and outside the mask. The last
        // depends on inversion alone, whatever the threshold.
        EXPECT_EQ(harness.pixelAt({22, 32}), c.leftShows ? kRed : kNothing);
        EXPECT_EQ(harness.pixelAt({42, 32}), c.rightShows ? kRed : kNothing);
        EXPECT_EQ(harness.pixelAt({8, 32}), c.inverted ? kRed : kNothing);
        // The stencil draws with the alpha test for that draw only.
        EXPECT_EQ(mask->getGLProgram(), nullptr);
    }
}

TEST_F(ClippingNodeTest, NestedClippingNodesShowTheChildWhereEveryLevelAllows) {
    struct Case {
        bool outerInverted, innerInverted;
        bool both, outerOnly, innerOnly, neither;
    };
    // The squares overlap in 28..40, which splits the frame into four regions. Each level's
    // inversion swaps its own inside and outside, so exactly one region is left per row: an
    // inverted inner node, for example, leaves the outer square without the overlap.
    const Case cases[] = {
        {false, false, true, false, false, false},
        {false, true, false, true, false, false},
        {true, false, false, false, true, false},
        {true, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "outer " << c.outerInverted << " inner " << c.innerInverted);
        Scene* scene = Scene::create();
        // Outer square 16..40, inner square 28..52.
        ClippingNode* outer = ClippingNode::create(square(24, Color4B::WHITE, Vec2(28, 28)));
        outer->setInverted(c.outerInverted);
        outer->addChild(clipToSquare(28, 52, kRed, c.innerInverted));
        scene->addChild(outer);
        show(scene);
        // One point per region: 34 is in both squares, 20 in the outer, 46 in the inner, and (6,
        // 58) in neither.
        EXPECT_EQ(harness.pixelAt({34, 34}), c.both ? kRed : kNothing);
        EXPECT_EQ(harness.pixelAt({20, 20}), c.outerOnly ? kRed : kNothing);
        EXPECT_EQ(harness.pixelAt({46, 46}), c.innerOnly ? kRed : kNothing);
        EXPECT_EQ(harness.pixelAt({6, 58}), c.neither ? kRed : kNothing);
    }
}

// Both children fill the frame and blue is drawn last. A mark left in the stencil by the first
// node would let blue paint over the red at (16, 16).
TEST_F(ClippingNodeTest, SiblingClippingNodesEachKeepTheirOwnStencil) {
    Scene* scene = Scene::create();
    scene->addChild(clipToSquare(8, 24, kRed, false));
    scene->addChild(clipToSquare(40, 56, kBlue, false));
    show(scene);
    EXPECT_EQ(harness.pixelAt({16, 16}), kRed);
    EXPECT_EQ(harness.pixelAt({48, 48}), kBlue);
    EXPECT_EQ(harness.pixelAt({32, 32}), kNothing);
    EXPECT_EQ(harness.pixelAt({16, 48}), kNothing);
}

TEST_F(ClippingNodeTest, ChildWithALowerGlobalZIsStillClipped) {
    Scene* scene = Scene::create();
    ClippingNode* clip = clipToSquare(24, 40, kRed, false);
    // A lower global z sorts a draw before those at 0. The child's draw must still stay between
    // the node's setting up and undoing of the stencil, or it would appear unclipped at (10, 10).
    clip->getChildren().at(0)->setGlobalZOrder(-5);
    scene->addChild(clip);
    show(scene);
    EXPECT_EQ(harness.pixelAt({32, 32}), kRed);
    EXPECT_EQ(harness.pixelAt({10, 10}), kNothing);
}

// A missing stencil acts like an empty one: no pixel counts as inside, so the child is hidden
// everywhere, or shown everywhere when inverted.
TEST_F(ClippingNodeTest, WithoutAStencilNothingShowsUnlessInverted) {
    for (bool inverted : {false, true}) {
        Scene* scene = Scene::create();
        ClippingNode* clip = ClippingNode::create();
        clip->setInverted(inverted);
        clip->addChild(square(64, kRed, Vec2(32, 32)));
        scene->addChild(clip);
        show(scene);
        EXPECT_EQ(harness.pixelAt({32, 32}), inverted ? kRed : kNothing) << inverted;
    }
}

TEST_F(ClippingNodeTest, StencilActionsRunWhileOnStage) {
    Scene* scene = Scene::create();
    Sprite* stencil = square(16, Color4B::WHITE, Vec2(16, 32));
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->addChild(square(64, kRed, Vec2(32, 32)));
    scene->addChild(clip);
    // The stencil is not among the node's children, so its actions run only if the clipping node
    // brings it on stage itself. The move takes it from x 16 to 48 in half a second; the full
    // second below leaves room to finish.
    stencil->runAction(MoveBy::create(0.5f, Vec2(32, 0)));
    show(scene);
    EXPECT_EQ(harness.pixelAt({16, 32}), kRed);
    harness.runFor(1.0);
    EXPECT_EQ(harness.pixelAt({48, 32}), kRed);
    EXPECT_EQ(harness.pixelAt({16, 32}), kNothing);
}

TEST_F(ClippingNodeTest, ClipsInsideARenderTextureWithAStencilBuffer) {
    RenderTexture* target = RenderTexture::create(64, 64, RenderTexture::PixelFormat::RGBA8888, 35056);
    ASSERT_NE(target, nullptr);
    ClippingNode* clip = clipToSquare(24, 40, kRed, false);
    // The node is in no scene here; visiting it between begin and end draws it into the target.
    // The image is read after end, once the drawing is complete.
    target->begin();
    clip->visit();
    target->end();
    Image* image = target->newImage();
    ASSERT_NE(image, nullptr);
    auto pixel = [image](int x, int yUp) {
        // The image's rows run from the top down, while the tests count y from the bottom: y 32 is
        // row 31. Each pixel takes 4 bytes.
        const unsigned char* p = image->getData() + ((63 - yUp) * 64 + x) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(pixel(32, 32), kRed);
    EXPECT_EQ(pixel(10, 32), kNothing);
    EXPECT_EQ(pixel(32, 50), kNothing);
    // newImage leaves the image to its caller, who has to release it.
    image->release();
}

TEST_F(ClippingNodeTest, LevelsPastTheEightStencilBitsAreReportedAndDrawnUnclipped) {
    LogCapture capture;
    Scene* scene = Scene::create();
    Node* parent = scene;
    // Nine levels; the ninth has no bit left. Its stencil (the left half) would hide the child's right half.
    for (int level = 0; level < 9; ++level) {
        ClippingNode* clip = level < 8 ? ClippingNode::create(square(32, Color4B::WHITE, Vec2(32, 32)))
                                       : ClippingNode::create(square(16, Color4B::WHITE, Vec2(24, 32)));
        parent->addChild(clip);
        // Each node becomes the parent of the next, so the levels nest instead of standing side by
        // side.
        parent = clip;
    }
    parent->addChild(square(64, kRed, Vec2(32, 32)));
    show(scene);
    // A second frame meets the same shortage, yet the message is expected once, so it must not be
    // repeated per frame.
    harness.step();
    EXPECT_EQ(harness.pixelAt({20, 32}), kRed);
    // This point is inside the first eight squares, 16..48, and outside the ninth, 16..32. Red
    // here means that the ninth level clips nothing, while (8, 32) shows that the other eight
    // still do.
    EXPECT_EQ(harness.pixelAt({44, 32}), kRed);
    EXPECT_EQ(harness.pixelAt({8, 32}), kNothing);
    EXPECT_EQ(capture.count("ClippingNode: no stencil bit left"), 1u);
}
