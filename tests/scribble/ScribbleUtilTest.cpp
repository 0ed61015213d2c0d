// The painters' helpers: stroke points, pixel reads in bottom-up coordinates, program names, a sprite drawn
// into a picture.
#include "kit/ScribbleTestKit.h"

#include "depends/component/scribble/ScribbleUtil.h"

#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Checks the helper singleton on tiny inputs whose results can be worked out by hand. The
// interpolation cases run through one parameterised test comparing point lists; the pixel tests
// read a 3 x 2 picture that the caller must release, first with alpha and then saved and reloaded
// without it; the last test draws a sprite into a new picture, also released by the caller.
struct InterpolateCase {
    const char* name;
    Vec2 a, b;
    float step;
    std::vector<Vec2> points;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name when a test
// fails.
void PrintTo(const InterpolateCase& c, std::ostream* out) {
    *out << c.name;
}

class Interpolate : public ::testing::TestWithParam<InterpolateCase> {};

TEST_P(Interpolate, StartsAtAAndStopsShortOfB) {
    const InterpolateCase& c = GetParam();
    const std::vector<Vec2> points = ScribbleUtil::getInstance()->interpolate(c.a, c.b, c.step);
    // Sizes must agree first, since the loop indexes both lists by the same i.
    ASSERT_EQ(points.size(), c.points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x, c.points[i].x, 1e-4) << "point " << i;
        EXPECT_NEAR(points[i].y, c.points[i].y, 1e-4) << "point " << i;
    }
}

// The table fixes two truncations: a length of 0.85 becomes 0 and gives no point, and a step of
// 2.9 becomes 2, giving offsets 0, 2 and 4. A length of 2.5 becomes 2 with the step raised to 1,
// so the offset 2 is left out. An infinite length gives an empty list, not an endless one.
INSTANTIATE_TEST_SUITE_P(
    Scribble, Interpolate,
    ::testing::Values(
        InterpolateCase{"shorterThanOnePoint", {0, 0}, {0.6f, 0.6f}, 1, {}},
        InterpolateCase{"tenByThree", {1, 1}, {1, 11}, 3, {{1, 1}, {1, 4}, {1, 7}, {1, 10}}},
        // 3-4-5: length 5, truncated to 5 steps of one.
        InterpolateCase{
            "diagonal", {0, 0}, {3, 4}, 1, {{0, 0}, {0.6f, 0.8f}, {1.2f, 1.6f}, {1.8f, 2.4f}, {2.4f, 3.2f}}},
        InterpolateCase{"fractionalStepTruncated", {0, 0}, {5, 0}, 2.9f, {{0, 0}, {2, 0}, {4, 0}}},
        InterpolateCase{"stepBelowOneAdvancesOne", {0, 0}, {2.5f, 0}, 0.2f, {{0, 0}, {1, 0}}},
        InterpolateCase{"pointAtInfinity", {0, 0}, {INFINITY, 0}, 1, {}}),
    [](const ::testing::TestParamInfo<InterpolateCase>& info) { return std::string(info.param.name); });

// 3 x 2, rows top-down: the top row red, green, blue; the bottom row white, black, half-clear grey.
Image* smallPicture() {
    const unsigned char bytes[] = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                   255, 255, 255, 255, 0, 0,   0, 255, 100, 100, 100, 128};
    auto* image = new Image();
    image->initWithRawData(bytes, sizeof bytes, 3, 2, 8, false);
    return image;
}

TEST(ScribbleUtil, ColoursAreReadBottomUpAndClampedToThePicture) {
    PaintStage stage;
    Image* image = smallPicture();
    ScribbleUtil* util = ScribbleUtil::getInstance();
    struct Read {
        Vec2 p;
        Color4B colour;
    };
    // Row = trunc(height - y): y in (1, 2] reads the top row, y in (0, 1] the bottom one.
    const Read reads[] = {
        {{0.5f, 1.5f}, Color4B(255, 0, 0, 255)}, {{0.5f, 1}, Color4B(255, 255, 255, 255)},
        {{1.2f, 0.5f}, Color4B(0, 0, 0, 255)},   {{2.9f, 0.5f}, Color4B(100, 100, 100, 128)},
        {{-4, 9}, Color4B(255, 0, 0, 255)},      {{9, -4}, Color4B(100, 100, 100, 128)},
        {{NAN, NAN}, Color4B(255, 0, 0, 255)}};
    // For (9, -4) the column clamps to 2 and the row, trunc(2 + 4) = 6, to 1: the grey pixel. NaN
    // reads the top-left pixel.
    for (const Read& read : reads)
        EXPECT_EQ(util->getColor(image, read.p), read.colour)
            << "at (" << read.p.x << ", " << read.p.y << ")";
    image->release();
    EXPECT_EQ(util->getColor(nullptr, Vec2(0, 0)), Color4B(0, 0, 0, 0));
}

TEST(ScribbleUtil, PixelsWithoutAlphaReadOpaque) {
    PaintStage stage;
    Image* rgba = smallPicture();
    const std::string path = stage.folder / "rgb.png";
    ASSERT_TRUE(rgba->saveToFile(path, true));
    rgba->release();
    Image rgb;
    ASSERT_TRUE(rgb.initWithImageFile(path));
    // Proves that the saved picture lost its alpha; otherwise the reads below would not exercise
    // three-byte pixels.
    ASSERT_EQ(rgb.getBitPerPixel(), 24);
    EXPECT_EQ(ScribbleUtil::getInstance()->getColor(&rgb, Vec2(2.5f, 0.5f)), Color4B(100, 100, 100, 255));
    EXPECT_EQ(ScribbleUtil::getInstance()->getColor(&rgb, Vec2(1.5f, 1.5f)), Color4B(0, 255, 0, 255));
}

TEST(ScribbleUtil, ProgramNamesAreTheBaseFollowedByTheAddress) {
    int anything = 0;
    char expected[64];
    std::snprintf(expected, sizeof expected, "kScribbleShaderName%p", static_cast<void*>(&anything));
    EXPECT_EQ(ScribbleUtil::getInstance()->createUniqueGLProgramName("kScribbleShaderName", &anything),
              expected);
    EXPECT_EQ(ScribbleUtil::getInstance(), ScribbleUtil::getInstance());
}

TEST(ScribbleUtil, ASpriteIsDrawnIntoAPictureOfItsSizeTopRowFirst) {
    PaintStage stage;
    const Color4B top(255, 0, 0, 255), bottom(0, 0, 255, 255);
    Sprite* sprite = makeSprite(4, 2, [&](int, int row) { return row == 0 ? top : bottom; });
    // The sprite stands well outside a 4 x 2 picture, so the helper has to draw it at the
    // picture's origin and leave its position unchanged afterwards.
    sprite->setPosition(50, 60);
    Image* image = ScribbleUtil::getInstance()->getImage(sprite);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 4);
    EXPECT_EQ(image->getHeight(), 2);
    const unsigned char* data = image->getData();
    EXPECT_EQ(Color4B(data[0], data[1], data[2], data[3]), top);
    // Byte 16 starts the second row: 4 pixels of 4 bytes.
    EXPECT_EQ(Color4B(data[16], data[17], data[18], data[19]), bottom);
    EXPECT_EQ(sprite->getPosition(), Vec2(50, 60)) << "the sprite keeps its place";
    image->release();
}

} // namespace
