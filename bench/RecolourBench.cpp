// Recolouring a 2048 x 2048 RGBA picture by hue, saturation and brightness against ImageMagick's modulate
// through Magick++ on the same decoded pixels, both on one thread, in paired blocks. Each side makes a new
// recoloured picture from the same source on every call (ours copies and recolours, Magick++ copies on
// write and modulates); no codec runs inside the timing. Before timing ours is checked pixel for pixel
// against the integer formula written out plainly (the baseline is another formula and is not compared).
#include "PairedBlocks.h"

#include "util/ImageColorSpace.h"

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"

#include <Magick++.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int kSide = 2048, kHue = 40, kSaturation = 25, kBrightness = 15;

// Every hue, saturation and lightness, varied pixel by pixel, opaque with a band of partial alpha, a few
// black pixels: nothing repeats enough to be cached.
std::vector<unsigned char> picture() {
    std::vector<unsigned char> pixels(static_cast<size_t>(kSide) * kSide * 4);
    std::mt19937 random(11);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            unsigned char* p = &pixels[(static_cast<size_t>(y) * kSide + x) * 4];
            const unsigned noise = random();
            const int a = y < kSide / 8 ? 64 + (x & 127) : 255;
            p[0] = static_cast<unsigned char>(((x >> 3) + (noise & 31)) % (a + 1));
            p[1] = static_cast<unsigned char>(((y >> 3) + (noise >> 5 & 31)) % (a + 1));
            p[2] = static_cast<unsigned char>((((x + y) >> 4) + (noise >> 10 & 63)) % (a + 1));
            p[3] = static_cast<unsigned char>(a);
        }
    return pixels;
}

int clampChannel(int x) {
    return std::min(255, std::max(0, x));
}

// The formula step by step, with C's divisions.
void plainFormula(unsigned char* p, int hue, int saturation, int brightness) {
    int R = p[0], G = p[1], B = p[2];
    const int A = p[3];
    if ((R | G | B) == 0)
        return;
    const int v = brightness * 255 / 100;
    int s = saturation * 255 / 100;
    int max = R, mid = G, min = B;
    if (max < mid)
        std::swap(max, mid);
    if (max < min)
        std::swap(max, min);
    if (min > mid)
        std::swap(min, mid);
    const int delta = max - min;
    if (delta != 0) {
        const int sum = max + min, L = sum >> 1;
        const int S = L <= 127 ? delta * 255 / sum : delta * 255 / (510 - sum);
        if (hue != 0) {
            int H = R == max   ? (G - B) * 60 / delta
                    : G == max ? (B - R) * 60 / delta + 120
                               : (R - G) * 60 / delta + 240;
            H += hue;
            if (H < 0)
                H += 360;
            else if (H > 360)
                H -= 360;
            const int sector = H / 60;
            int f = H % 60;
            if (sector % 2 == 1)
                f = 60 - f;
            f = (f * 255 + 30) / 60;
            mid = f - ((255 - S) * (f - 128)) / 255;
            const int d = L - 128;
            if (d > 0)
                mid += (d * (255 - mid) + 64) / 128;
            else if (d < 0)
                mid += (d * mid) / 128;
            mid = clampChannel(mid);
            const int table[7][3] = {{max, mid, min}, {mid, max, min}, {min, max, mid}, {min, mid, max},
                                     {mid, min, max}, {max, min, mid}, {max, mid, min}};
            R = table[sector][0], G = table[sector][1], B = table[sector][2];
        }
        if (s != 0) {
            if (s > 0)
                s = 65025 / (s + S >= 255 ? S : 255 - s) - 255;
            R = clampChannel(R + (s * (R - L)) / 255);
            G = clampChannel(G + (s * (G - L)) / 255);
            B = clampChannel(B + (s * (B - L)) / 255);
        }
    }
    int channels[3] = {R, G, B};
    for (int k = 0; k < 3; ++k) {
        int& c = channels[k];
        if (v > 0)
            c = (A * ((v * (255 - c)) / 255 + c)) / 255;
        else if (v < 0)
            c = (v * c) / 255 + c;
        p[k] = static_cast<unsigned char>(clampChannel(c));
    }
}

void BM_RecolourAgainstImageMagick(benchmark::State& state) {
    engine::setLogEcho(false);
    Magick::InitializeMagick(nullptr);
    Magick::ResourceLimits::thread(1);
    const std::vector<unsigned char> pixels = picture();
    auto* source = new engine::Image();
    source->initWithRawData(pixels.data(), pixels.size(), kSide, kSide, 8, true);

    std::vector<unsigned char> expected = pixels;
    for (size_t i = 0; i < expected.size(); i += 4)
        plainFormula(&expected[i], kHue, kSaturation, kBrightness);
    {
        engine::Image* ours = ImageColorSpace::imageWithHSB(source, kHue, kSaturation, kBrightness);
        if (!ours || !std::equal(expected.begin(), expected.end(), ours->getData())) {
            state.SkipWithError("the recolouring differs from the formula");
            source->release();
            return;
        }
    }
    const Magick::Image decoded(kSide, kSide, "RGBA", Magick::CharPixel, pixels.data());
    // Magick's modulate takes percentages of the unchanged value, the hue as 100 + degrees * 100 / 180.
    const double magickBrightness = 100 + kBrightness, magickSaturation = 100 + kSaturation,
                 magickHue = 100 + kHue * 100.0 / 180.0;
    auto oursOnce = [&] {
        engine::Image* out = ImageColorSpace::imageWithHSB(source, kHue, kSaturation, kBrightness);
        benchmark::DoNotOptimize(out->getData());
        out->retain();
        out->release(); // the autoreleased copy stays with the pool until the end: freed here instead
        engine::AutoreleasePool::getInstance()->clear();
    };
    auto theirsOnce = [&] {
        Magick::Image copy(decoded);
        copy.modulate(magickBrightness, magickSaturation, magickHue);
        benchmark::DoNotOptimize(copy.getConstPixels(0, 0, 1, 1));
    };
    measurePaired(state, oursOnce, theirsOnce, 2, kSide * kSide / 1e6);
    engine::AutoreleasePool::getInstance()->clear();
    source->release();
    engine::setLogEcho(true);
}

BENCHMARK(BM_RecolourAgainstImageMagick)->Iterations(9)->Unit(benchmark::kMillisecond);

} // namespace
