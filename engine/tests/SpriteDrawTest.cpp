/*
 * Draws sprites through real frames and reads the outcome back, from pixels or from a saved PNG.
 * The drawing tests make the view first, then build a scene, hand it to the Director and step the
 * harness, and a later change to a sprite shows only after another step. Points given to pixelAt
 * count up from the bottom left, while image data starts with the top row. Where no sprite lies,
 * the frame reads as transparent black.
 */
#include "engine/app/Harness.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "kit/Pictures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {
using kit::solidTexture;
} // namespace

TEST(SpriteDraw, RedSpriteLandsWhereItIsPlaced) {
    Harness harness({.frameWidth = 200, .frameHeight = 200});
    harness.createView();
    Scene* scene = Scene::create();
    Sprite* sprite = Sprite::createWithTexture(solidTexture(16, 16, Color4B::RED));
    ASSERT_NE(sprite, nullptr);
    // With this anchor the position is the lower-left corner, so the sprite covers 100 to 116 on
    // both axes. The points below lie just inside and just outside that square.
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    Director::getInstance()->runWithScene(scene);
    harness.step();

    EXPECT_EQ(harness.pixelAt({101, 101}), Color4B(255, 0, 0, 255));
    EXPECT_EQ(harness.pixelAt({115, 115}), Color4B(255, 0, 0, 255));
    EXPECT_EQ(harness.pixelAt({117, 108}), Color4B(0, 0, 0, 0));
    EXPECT_EQ(harness.pixelAt({108, 98}), Color4B(0, 0, 0, 0));
}

TEST(SpriteDraw, TopRowOfTheImageIsDrawnAtTheTop) {
    Harness harness({.frameWidth = 64, .frameHeight = 64});
    harness.createView();
    // 2 x 2: top row green, bottom row blue.
    const uint8_t pixels[] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    auto* texture = new Texture2D();
    texture->initWithData(pixels, 2, 2);
    // Keeps texels solid when enlarged; smooth filtering would blend green into blue around the
    // join.
    texture->setAliasTexParameters();
    texture->autorelease();
    Scene* scene = Scene::create();
    Sprite* sprite = Sprite::createWithTexture(texture);
    // 2 x 16 = 32 pixels centred on 32 span 16 to 48. The rows meet at y = 32, so 40 and 24 are
    // the middles of the two halves.
    sprite->setScale(16);
    sprite->setPosition(32, 32);
    scene->addChild(sprite);
    Director::getInstance()->runWithScene(scene);
    harness.step();
    EXPECT_EQ(harness.pixelAt({32, 40}), Color4B(0, 255, 0, 255));
    EXPECT_EQ(harness.pixelAt({32, 24}), Color4B(0, 0, 255, 255));

    sprite->setFlippedY(true);
    harness.step();
    EXPECT_EQ(harness.pixelAt({32, 40}), Color4B(0, 0, 255, 255));
}

TEST(SpriteDraw, MissingImageGivesNullAndAMessage) {
    Harness harness({.frameWidth = 16, .frameHeight = 16});
    harness.createView();
    LogCapture capture;
    EXPECT_EQ(Sprite::create("no/such/image.png"), nullptr);
    EXPECT_TRUE(capture.contains("no/such/image.png"));
}

TEST(SpriteDraw, OpacityAndColourTintThePicture) {
    Harness harness({.frameWidth = 32, .frameHeight = 32});
    harness.createView();
    Scene* scene = Scene::create();
    Sprite* sprite = Sprite::createWithTexture(solidTexture(32, 32, Color4B::WHITE));
    sprite->setPosition(16, 16);
    sprite->setColor(Color3B(255, 0, 0));
    sprite->setOpacity(128);
    scene->addChild(sprite);
    Director::getInstance()->runWithScene(scene);
    harness.step();
    Color4B p = harness.pixelAt({16, 16});
    // Red is 255 x 128/255 = 128, and so is alpha. Alpha multiplied by itself in blending would
    // come out near 64.
    EXPECT_NEAR(p.r, 128, 2);
    EXPECT_EQ(p.g, 0);
    EXPECT_NEAR(p.a, 128, 2);
}

TEST(FrameCapture, TheRunningSceneIsWrittenAsAPng) {
    Harness harness({.frameWidth = 40, .frameHeight = 20});
    harness.createView();
    Scene* scene = Scene::create();
    Sprite* sprite = Sprite::createWithTexture(solidTexture(10, 20, Color4B::GREEN));
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    scene->addChild(sprite);
    Director::getInstance()->runWithScene(scene);
    harness.step();
    const std::string path = harness.writablePath() + "/frame.png";
    // Stops here on failure, since everything below reads this file.
    ASSERT_TRUE(harness.captureFrame(path));

    auto* image = new Image();
    ASSERT_TRUE(image->initWithImageFile(path));
    EXPECT_EQ(image->getWidth(), 40);
    EXPECT_EQ(image->getHeight(), 20);
    // Rows top-down: the sprite fills the left quarter from top to bottom.
    const unsigned char* topLeft = image->getData();
    // Pixels are four bytes each, so offset 1 is green and offset 3 is alpha.
    EXPECT_EQ(topLeft[1], 255);
    EXPECT_EQ(topLeft[3], 255);
    // Row 5, column 30 is well right of the sprite's 10 columns; its zero alpha shows that the
    // file keeps transparency.
    const unsigned char* right = image->getData() + (5 * 40 + 30) * 4;
    EXPECT_EQ(right[3], 0);
    // The image was made with plain new and never autoreleased, so the test drops its own
    // reference.
    image->release();
}
