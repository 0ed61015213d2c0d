/*
 * Draws a half red, half transparent picture into a render texture, saves it through FileManager
 * and reads both PNG files back to compare sizes and pixels. The second test covers inputs that
 * are refused before anything is written.
 */
#include "manage/FileManager.h"

#include "engine/app/Harness.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/tests/kit/Pictures.h"

#include <gtest/gtest.h>
#include <string>

namespace {
using kit::imagePixel;

TEST(TiaraCaptureTest, SavesTheCaptureAndAThirdSizeIconAsPngsWithAlpha) {
    engine::Harness harness;
    harness.createView();
    // A 324 x 189 tiara capture: opaque red on the left half, transparent on the right.
    engine::RenderTexture* capture = engine::RenderTexture::create(324, 189);
    ASSERT_NE(capture, nullptr);
    engine::LayerColor* half = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 162, 189);
    // Cleared to zero alpha, so the half that the layer does not cover must still be transparent
    // in the files.
    capture->beginWithClear(0, 0, 0, 0);
    half->visit();
    capture->end();

    ASSERT_TRUE(FileManager::getInstance()->saveFile(capture, "crown", 0.34f, engine::Vec2::ZERO));
    const std::string folder = harness.writablePath() + "/crown/";

    // Made with plain new, so the release further down has to balance it.
    auto* image = new engine::Image();
    ASSERT_TRUE(image->initWithImageFile(folder + "1.png"));
    EXPECT_EQ(image->getWidth(), 324);
    EXPECT_EQ(image->getHeight(), 189);
    ASSERT_TRUE(image->hasAlpha());
    EXPECT_EQ(imagePixel(*image, 40, 90), engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(imagePixel(*image, 280, 90).a, 0);
    image->release();

    auto* icon = new engine::Image();
    ASSERT_TRUE(icon->initWithImageFile(folder + "icon/1.png"));
    // The scaled sides lose their fraction: 324 * 0.34 = 110.16 gives 110 and 189 * 0.34 = 64.26
    // gives 64.
    EXPECT_EQ(icon->getWidth(), 110);
    EXPECT_EQ(icon->getHeight(), 64);
    ASSERT_TRUE(icon->hasAlpha());
    // The colour border falls at x 55 in the icon, so 20 and 95 are well clear of pixels blended
    // by the scaling.
    EXPECT_EQ(imagePixel(*icon, 20, 32), engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(imagePixel(*icon, 95, 32).a, 0);
    icon->release();

    EXPECT_EQ(FileManager::getInstance()->getIndex(), 1);
    // The capture's own sprite is back at its size for whoever shows it next.
    EXPECT_FLOAT_EQ(capture->getSprite()->getScale(), 1.0f);
}

TEST(TiaraCaptureTest, NoCaptureOrNoIconSizeSavesNothing) {
    engine::Harness harness;
    harness.createView();
    EXPECT_FALSE(FileManager::getInstance()->saveFile(nullptr, "crown", 0.34f, engine::Vec2::ZERO));
    EXPECT_TRUE(harness.logs().contains("no render texture"));
    engine::RenderTexture* capture = engine::RenderTexture::create(324, 189);
    // A scale of 0 would give an icon without pixels, so the whole save is refused, picture
    // included.
    EXPECT_FALSE(FileManager::getInstance()->saveFile(capture, "crown", 0.0f, engine::Vec2::ZERO));
    EXPECT_TRUE(harness.logs().contains("makes no icon"));
    EXPECT_EQ(FileManager::getInstance()->checkFileCount(harness.writablePath() + "/crown"), 0);
}
} // namespace
