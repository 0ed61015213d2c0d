// Recolouring a 2048 x 2048 RGBA picture by hue, saturation and brightness against ImageMagick's modulate
// through Magick++ on the same decoded pixels, both on one thread, in paired blocks. Each side makes a new
// recoloured picture from the same source on every call (ours copies and recolours, Magick++ copies on
// write and modulates); no codec runs inside the timing. Before timing ours is checked pixel for pixel
// against the integer formula written out plainly (the baseline is another formula and is not compared).
#include "PairedBlocks.h"

#include "../tests/util/RecolourFormula.h"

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

// The formula step by step, on bytes.
void plainFormula(unsigned char* p, int hue, int saturation, int brightness) {
    const recolour::Pixel out =
        recolour::recolourFormula({p[0], p[1], p[2], p[3]}, hue, saturation, brightness);
    for (int k = 0; k < 3; ++k)
        p[k] = static_cast<unsigned char>(out[k]);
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
    engine::Image* first = ImageColorSpace::imageWithHSB(source, kHue, kSaturation, kBrightness);
    const std::vector<uint8_t> ours =
        first ? std::vector<uint8_t>(first->getData(), first->getData() + first->getDataLen())
              : std::vector<uint8_t>();
    if (!bench::requireSame(state, "the recoloured picture against the formula", ours, expected)) {
        source->release();
        return;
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
    state.counters["megapixels"] = kSide * kSide / 1e6;
    bench::pairedBlocks(state, {.unitsPerBlock = 1, .blocks = 12}, oursOnce, theirsOnce);
    engine::AutoreleasePool::getInstance()->clear();
    source->release();
    engine::setLogEcho(true);
}

BENCHMARK(BM_RecolourAgainstImageMagick)->Apply(bench::asBlocks);

} // namespace
