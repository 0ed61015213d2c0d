/*
 * Draws into an off-screen RenderTexture, reads it back as an Image, from a saved file or on
 * screen, and compares single pixels with known colours. Each test makes a Harness and its view
 * before the canvas. A pass opens with begin() or beginWithClear() and is closed with end() before
 * the canvas is read, and the test releases the images it gets.
 */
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
Texture2D* twoRowTexture() {
    // Top row red, bottom row blue, 2 x 2.
    static const uint8_t pixels[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    auto* texture = new Texture2D();
    texture->initWithData(pixels, 2, 2);
    // Nearest filtering keeps red and blue from blending at the seam when the sprite is scaled by
    // 4, so exact colours can be compared.
    texture->setAliasTexParameters();
    texture->autorelease();
    return texture;
}

Color4B pixel(const Image* image, int x, int yFromTop) {
    return kit::imagePixel(*image, x, yFromTop);
}
} // namespace

TEST(RenderTextureNode, VisitedSpriteLandsUprightInTheTargetAndOnScreen) {
    Harness harness({.frameWidth = 64, .frameHeight = 64});
    harness.createView();
    RenderTexture* canvas = RenderTexture::create(32, 32);
    ASSERT_NE(canvas, nullptr);

    Sprite* stamp = Sprite::createWithTexture(twoRowTexture());
    stamp->setScale(4);        // 8 x 8
    stamp->setPosition(8, 24); // covers x 4..12, y 20..28 (from the bottom)
    canvas->begin();
    stamp->visit();
    canvas->end();

    Image* image = canvas->newImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 32);
    // Rows top-down: y from the bottom 24..28 is red (the image's top row), 20..24 blue.
    EXPECT_EQ(pixel(image, 8, 32 - 27), Color4B(255, 0, 0, 255));
    // Row 32 - 21 = 11 from the top covers 20..21 from the bottom, inside the blue half.
    EXPECT_EQ(pixel(image, 8, 32 - 21), Color4B(0, 0, 255, 255));
    EXPECT_EQ(pixel(image, 20, 32 - 24), Color4B(0, 0, 0, 0));
    image->release();
    // Unflipped, the rows come bottom first, as GL keeps them.
    Image* bottomUp = canvas->newImage(false);
    ASSERT_NE(bottomUp, nullptr);
    EXPECT_EQ(pixel(bottomUp, 8, 27), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixel(bottomUp, 8, 21), Color4B(0, 0, 255, 255));
    // Top-down, row 5 was red; here it lies below the stamp, so an image flipped by mistake would
    // fail.
    EXPECT_EQ(pixel(bottomUp, 8, 32 - 27), Color4B(0, 0, 0, 0));
    bottomUp->release();

    // On screen, centred on the node's origin, the same way up.
    Scene* scene = Scene::create();
    canvas->setPosition(32, 32);
    scene->addChild(canvas);
    Director::getInstance()->runWithScene(scene);
    harness.step();
    // The canvas spans 16..48; the stamp's red half sits at canvas y 24..28 → screen 40..44.
    EXPECT_EQ(harness.pixelAt({24, 42}), Color4B(255, 0, 0, 255));
    // Canvas x 8 is screen 16 + 8 = 24, and the blue half at canvas y 20..24 is screen 36..40.
    EXPECT_EQ(harness.pixelAt({24, 38}), Color4B(0, 0, 255, 255));
}

TEST(RenderTextureNode, PassesLandInOrderAndClearEmpties) {
    Harness harness({.frameWidth = 16, .frameHeight = 16});
    harness.createView();
    RenderTexture* canvas = RenderTexture::create(4, 4);
    canvas->beginWithClear(0, 1, 0, 1);
    canvas->end();
    Image* green = canvas->newImage();
    EXPECT_EQ(pixel(green, 1, 1), Color4B(0, 255, 0, 255));
    green->release();

    // Called outside a begin/end pair, this must still replace the green of the earlier pass.
    canvas->clear(0, 0, 0, 0);
    Image* empty = canvas->newImage();
    EXPECT_EQ(pixel(empty, 1, 1), Color4B(0, 0, 0, 0));
    empty->release();
}

TEST(RenderTextureNode, JpegAndPngFilesLoadBack) {
    Harness harness({.frameWidth = 16, .frameHeight = 16});
    harness.createView();
    RenderTexture* canvas = RenderTexture::create(40, 30);
    canvas->beginWithClear(0.8f, 0.2f, 0.4f, 1);
    canvas->end();
    ASSERT_TRUE(canvas->saveToFile("shot.jpg", false));
    ASSERT_TRUE(canvas->saveToFile("shot.png"));

    for (const char* name : {"shot.jpg", "shot.png"}) {
        Image* loaded = new Image();
        ASSERT_TRUE(loaded->initWithImageFile(harness.writablePath() + "/" + name)) << name;
        EXPECT_EQ(loaded->getWidth(), 40);
        EXPECT_EQ(loaded->getHeight(), 30);
        Color4B c = pixel(loaded, 20, 15);
        // 0.8, 0.2 and 0.4 of 255 are 204, 51 and 102; the margin of 4 allows for JPEG being
        // lossy.
        EXPECT_NEAR(c.r, 204, 4) << name;
        EXPECT_NEAR(c.g, 51, 4) << name;
        EXPECT_NEAR(c.b, 102, 4) << name;
        loaded->release();
    }
}
