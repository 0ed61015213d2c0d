// Recolouring by hue, saturation and brightness: every pixel against the integer formula written out here
// step by step, over a table of shifts and colours (grey, black, white, fully transparent, premultiplied
// edge pixels), the worked examples, and the inputs that are refused.
#include "TempFolder.h"

#include "util/ImageColorSpace.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

using namespace engine;

namespace {

using Pixel = std::array<int, 4>;

int clampChannel(int x) {
    return std::min(255, std::max(0, x));
}

// The formula as written: sort, lightness and saturation, hue turned by sector, saturation, brightness.
Pixel formula(Pixel in, int hue, int saturation, int brightness) {
    int R = in[0], G = in[1], B = in[2];
    const int A = in[3];
    // Black returns before the brightness step, so no shift can lighten it.
    if (R == 0 && G == 0 && B == 0)
        return in;
    // Percent to a 255 scale, cut toward zero: 50 becomes 127.
    const int v = brightness * 255 / 100;
    int s = saturation * 255 / 100;
    // Three compare-and-swap steps leave max >= mid >= min. R, G and B keep their places, as the
    // hue below depends on which channel is largest.
    int max = R, mid = G, min = B;
    if (max < mid)
        std::swap(max, mid);
    if (max < min)
        std::swap(max, min);
    if (min > mid)
        std::swap(min, mid);
    const int delta = max - min;
    // A grey has no hue or saturation to change and skips to brightness. This also keeps delta and
    // the divisors below from being 0.
    if (delta != 0) {
        const int sum = max + min, L = sum >> 1;
        // Saturation relative to the most this lightness allows. For (200, 100, 0), delta and sum
        // are both 200 and L is 100, so S is 255.
        const int S = L <= 127 ? delta * 255 / sum : delta * 255 / (510 - sum);
        if (hue != 0) {
            int H;
            // Degrees on the colour circle: red lies at 0, green at 120, blue at 240. On a tie the
            // earlier channel wins. Red can give a negative angle, down to -60.
            if (R == max)
                H = (G - B) * 60 / delta;
            else if (G == max)
                H = (B - R) * 60 / delta + 120;
            else
                H = (R - G) * 60 / delta + 240;
            H += hue;
            // One turn is enough for the shifts in kShifts. Exactly 360 is left as it is and lands
            // in sector 6.
            if (H < 0)
                H += 360;
            else if (H > 360)
                H -= 360;
            const int sector = H / 60;
            int f = H % 60;
            // The middle channel rises through even sectors and falls through odd ones, so the
            // position is mirrored in the odd ones.
            if (sector % 2 == 1)
                f = 60 - f;
            // Scales 0..60 to 0..255, with 30 added to round to nearest: 30 becomes 128.
            f = (f * 255 + 30) / 60;
            // Draws the middle channel toward 128 as saturation drops; at S = 255 it stays
            // unchanged. The next step moves it toward white or black according to lightness.
            mid = f - ((255 - S) * (f - 128)) / 255;
            const int d = L - 128;
            if (d > 0)
                mid = mid + (d * (255 - mid) + 64) / 128;
            else if (d < 0)
                mid = mid + (d * mid) / 128;
            mid = clampChannel(mid);
            // One row per sector, saying which channel gets which value. Red turned by 120 has H =
            // 120 and sector 2, so (min, max, mid) gives (0, 255, 0). The seventh row repeats the
            // first for H = 360.
            const int table[7][3] = {{max, mid, min}, {mid, max, min}, {min, max, mid}, {min, mid, max},
                                     {mid, min, max}, {max, min, mid}, {max, mid, min}};
            R = table[sector][0], G = table[sector][1], B = table[sector][2];
        }
        if (s != 0) {
            if (s > 0)
                s = (255 * 255) / (s + S >= 255 ? S : 255 - s) - 255;
            // Each channel moves away from the lightness, or toward it when s is negative. At s =
            // -255 all three meet at L, so (200, 100, 0) becomes (100, 100, 100).
            R = clampChannel(R + (s * (R - L)) / 255);
            G = clampChannel(G + (s * (G - L)) / 255);
            B = clampChannel(B + (s * (B - L)) / 255);
        }
    }
    for (int* c : {&R, &G, &B}) {
        // Brightening goes part of the way to 255, then multiplies by alpha. Opaque 100 with v =
        // 127 gives 100 + 77 = 177; at alpha 128, full brightness gives 128. Darkening and v = 0
        // leave alpha out of it.
        if (v > 0)
            *c = (A * ((v * (255 - *c)) / 255 + *c)) / 255;
        else if (v < 0)
            *c = (v * *c) / 255 + *c;
        *c = clampChannel(*c);
    }
    return {R, G, B, A};
}

// Builds an image one row high, so a pixel's index is also its x. It is autoreleased: callers must
// not release it.
Image* imageOf(const std::vector<Pixel>& pixels) {
    std::vector<unsigned char> bytes;
    for (const Pixel& p : pixels)
        for (int c : p)
            bytes.push_back(static_cast<unsigned char>(c));
    auto* image = new Image();
    image->autorelease();
    EXPECT_TRUE(
        image->initWithRawData(bytes.data(), bytes.size(), static_cast<int>(pixels.size()), 1, 8, true));
    return image;
}

// Widens the four bytes to int so that the result compares directly with formula().
Pixel pixelAt(const Image* image, int x) {
    const unsigned char* p = image->getData() + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Hue in degrees, the other two in percent.
struct Shift {
    int hue, saturation, brightness;
};

// The game's kind of shifts and the edges of each range; a coloured pixel's saturation is never 0, so
// saturations of 100 and beyond divide by it safely too. Saturations of 150 and -150 and brightness 150 lie
// outside the ranges the eight-at-a-time path takes.
const Shift kShifts[] = {{0, 0, 30},   {0, 0, -40},    {0, 0, 100},    {0, 0, -100},  {0, 40, 0},
                         {0, -100, 0}, {0, 99, 0},     {0, 100, 0},    {0, 150, 0},   {0, 60, 0},
                         {120, 0, 0},  {-120, 0, 0},   {180, 0, 0},    {359, 0, 0},   {-359, 0, 0},
                         {25, 30, 15}, {-70, -35, 20}, {200, 80, -50}, {10, -60, 90}, {400, 0, 0},
                         {0, -150, 0}, {0, 0, 150}};

TEST(Recolouring, EveryPixelFollowsTheFormula) {
    std::vector<Pixel> colours;
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 15)
            for (int b = 0; b < 256; b += 15)
                colours.push_back({r, g, b, 255});
    // Grey, black, white, fully transparent, and premultiplied edge pixels (colour at most the alpha).
    const std::vector<Pixel> named = {{100, 100, 100, 255}, {0, 0, 0, 255},    {0, 0, 0, 0},
                                      {255, 255, 255, 255}, {1, 1, 1, 1},      {1, 0, 0, 1},
                                      {64, 20, 10, 64},     {3, 128, 90, 128}, {254, 255, 253, 255},
                                      {127, 128, 126, 200}};
    colours.insert(colours.end(), named.begin(), named.end());
    // Colours of partly transparent pixels stay at or below the alpha, as premultiplied data
    // requires.
    for (int a : {1, 37, 128, 254})
        for (int r = 0; r <= a; r += 23)
            for (int b = 0; b <= a; b += 29)
                colours.push_back({r, a / 2, b, a});
    Image* source = imageOf(colours);
    for (const Shift& shift : kShifts) {
        SCOPED_TRACE(testing::Message() << "hue " << shift.hue << " saturation " << shift.saturation
                                        << " brightness " << shift.brightness);
        Image* out = ImageColorSpace::imageWithHSB(source, shift.hue, shift.saturation, shift.brightness);
        ASSERT_NE(out, nullptr);
        ASSERT_NE(out, source);
        // The source was made with the premultiplied flag set, but the result must not carry it.
        EXPECT_FALSE(out->isPremultipliedAlpha());
        for (size_t i = 0; i < colours.size(); ++i) {
            const Pixel expected = formula(colours[i], shift.hue, shift.saturation, shift.brightness);
            // ASSERT stops at the first wrong pixel; the colour grid alone has 18 * 18 * 18 = 5832
            // of them.
            ASSERT_EQ(pixelAt(out, static_cast<int>(i)), expected)
                << "colour (" << colours[i][0] << ", " << colours[i][1] << ", " << colours[i][2] << ", "
                << colours[i][3] << ")";
        }
        EXPECT_EQ(pixelAt(source, 0), colours[0]) << "the source is left alone";
    }
}

// Expected values are written as literals, so a mistake shared by formula() and the tested code
// would still show here.
struct Example {
    const char* name;
    Pixel in;
    Shift shift;
    Pixel out;
};

const Example kExamples[] = {
    {"black stays black", {0, 0, 0, 200}, {90, 50, 80}, {0, 0, 0, 200}},
    {"grey keeps its hue and saturation", {100, 100, 100, 255}, {90, 50, 0}, {100, 100, 100, 255}},
    {"grey brightened by half", {100, 100, 100, 255}, {0, 0, 50}, {177, 177, 177, 255}},
    {"red turned a third", {255, 0, 0, 255}, {120, 0, 0}, {0, 255, 0, 255}},
    {"red turned back a third", {255, 0, 0, 255}, {-120, 0, 0}, {0, 0, 255, 255}},
    {"full brightness, opaque", {30, 60, 90, 255}, {0, 0, 100}, {255, 255, 255, 255}},
    {"full brightness at half alpha", {30, 60, 90, 128}, {0, 0, 100}, {128, 128, 128, 128}},
    {"no saturation", {200, 100, 0, 255}, {0, -100, 0}, {100, 100, 100, 255}},
};

TEST(Recolouring, WorkedExamples) {
    for (const Example& e : kExamples) {
        SCOPED_TRACE(e.name);
        Image* out = ImageColorSpace::imageWithHSB(imageOf({e.in}), e.shift.hue, e.shift.saturation,
                                                   e.shift.brightness);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(pixelAt(out, 0), e.out);
    }
}

TEST(Recolouring, NoShiftAnswersTheSameImage) {
    Image* source = imageOf({{10, 20, 30, 255}});
    // Compares pointers: with all three shifts at 0 no copy is made, so a caller may get its own
    // source back.
    EXPECT_EQ(ImageColorSpace::imageWithHSB(source, 0, 0, 0), source);
}

TEST(Recolouring, RefusesImagesItCannotRead) {
    TempFolder folder;
    LogCapture capture;
    EXPECT_EQ(ImageColorSpace::imageWithHSB(nullptr, 10, 0, 0), nullptr);
    Image missing;
    EXPECT_FALSE(missing.initWithImageFile(folder / "missing.png"));
    EXPECT_EQ(ImageColorSpace::imageWithHSB(&missing, 10, 0, 0), nullptr);
    // One message for the null pointer and one for the image that failed to load.
    EXPECT_EQ(capture.count("Create PixelData error!"), 2u);

    // A picture without alpha decodes to 3 bytes a pixel.
    Image* opaque = imageOf({{10, 20, 30, 255}, {40, 50, 60, 255}});
    ASSERT_TRUE(opaque->saveToFile(folder / "rgb.png", true));
    Image rgb;
    ASSERT_TRUE(rgb.initWithImageFile(folder / "rgb.png"));
    // Makes sure that the saved file really came back with 3 bytes a pixel; otherwise the refusal
    // below would not be testing that case.
    ASSERT_EQ(rgb.getBitPerPixel(), 24);
    EXPECT_EQ(ImageColorSpace::imageWithHSB(&rgb, 10, 0, 0), nullptr);
    EXPECT_TRUE(capture.contains("not RGBA8888"));
}

} // namespace
