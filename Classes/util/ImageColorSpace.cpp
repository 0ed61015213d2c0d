#include "ImageColorSpace.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"

#include <array>
#include <cstdint>

using namespace engine;

namespace {

// Exact quotients n / d for 0 <= n < 65536 and 1 <= d < 512 by one multiply: with m = 2^32 / d + 1 the error
// stays below 2^-16, smaller than the gap 1/d to the next whole quotient.
struct Reciprocals {
    std::array<uint64_t, 512> m{};
    Reciprocals() {
        for (uint64_t d = 1; d < m.size(); ++d)
            m[d] = (uint64_t{1} << 32) / d + 1;
    }
    int divide(int n, int d) const { return static_cast<int>((static_cast<uint64_t>(n) * m[d]) >> 32); }
};

const Reciprocals& reciprocals() {
    static const Reciprocals table;
    return table;
}

inline int clamp255(int x) {
    return x < 0 ? 0 : x > 255 ? 255 : x;
}

// The brightness step of one channel for every value, for one alpha and v > 0 ((v (255 - c)) / 255 + c
// before the alpha), or for every alpha-independent v < 0 ((v c) / 255 + c).
struct BrightnessTable {
    std::array<int, 256> value{};
    explicit BrightnessTable(int v) {
        for (int c = 0; c < 256; ++c)
            value[c] = v > 0 ? (v * (255 - c)) / 255 + c : (v * c) / 255 + c;
    }
};

class Recolouring {
public:
    Recolouring(int hue, int s, int v) : _hue(hue), _s(s), _v(v), _brightness(v), _divide(reciprocals()) {
        // The stretch of a positive saturation for each pixel saturation S: 255 * 255 / t - 255 where t is S
        // when s + S reaches 255, else 255 - s. A coloured pixel's S is at least 1 (delta 255 / sum with
        // delta <= sum), so t is never 0.
        for (int S = 1; S < 256; ++S)
            _stretch[S] = 65025 / (s + S >= 255 ? S : 255 - s) - 255;
    }

    void pixel(unsigned char* p) const {
        int r = p[0], g = p[1], b = p[2];
        if ((r | g | b) == 0)
            return;
        if (_hue != 0 || _s != 0)
            hueAndSaturation(r, g, b);
        if (_v > 0) {
            const int a = p[3];
            r = (a * _brightness.value[r]) / 255;
            g = (a * _brightness.value[g]) / 255;
            b = (a * _brightness.value[b]) / 255;
        } else if (_v < 0) {
            r = _brightness.value[r];
            g = _brightness.value[g];
            b = _brightness.value[b];
        }
        p[0] = static_cast<unsigned char>(clamp255(r));
        p[1] = static_cast<unsigned char>(clamp255(g));
        p[2] = static_cast<unsigned char>(clamp255(b));
    }

private:
    void hueAndSaturation(int& r, int& g, int& b) const {
        int max = r, mid = g, min = b;
        if (max < mid)
            std::swap(max, mid);
        if (max < min)
            std::swap(max, min);
        if (min > mid)
            std::swap(min, mid);
        const int delta = max - min;
        if (delta == 0)
            return;
        const int sum = max + min, L = sum >> 1;
        const int S = _divide.divide(delta * 255, L <= 127 ? sum : 510 - sum);
        if (_hue != 0) {
            // (x * 60) / delta, truncated towards zero like C's division.
            auto sixtieths = [&](int x) {
                const int q = _divide.divide((x < 0 ? -x : x) * 60, delta);
                return x < 0 ? -q : q;
            };
            int H = r == max ? sixtieths(g - b) : g == max ? sixtieths(b - r) + 120 : sixtieths(r - g) + 240;
            H += _hue;
            if (H < 0)
                H += 360;
            else if (H > 360)
                H -= 360;
            const int sector = H / 60;
            int f = H % 60;
            if (sector & 1)
                f = 60 - f;
            f = (f * 255 + 30) / 60;
            mid = f - ((255 - S) * (f - 128)) / 255;
            const int d = L - 128;
            if (d > 0)
                mid += (d * (255 - mid) + 64) / 128;
            else if (d < 0)
                mid += (d * mid) / 128;
            mid = clamp255(mid);
            switch (sector) {
            case 1:
                r = mid, g = max, b = min;
                break;
            case 2:
                r = min, g = max, b = mid;
                break;
            case 3:
                r = min, g = mid, b = max;
                break;
            case 4:
                r = mid, g = min, b = max;
                break;
            case 5:
                r = max, g = min, b = mid;
                break;
            default: // 0 and 6 (H = 360); a turn beyond a full circle lands here too
                r = max, g = mid, b = min;
                break;
            }
        }
        if (_s != 0) {
            const int s = _s > 0 ? _stretch[S] : _s;
            r = clamp255(r + (s * (r - L)) / 255);
            g = clamp255(g + (s * (g - L)) / 255);
            b = clamp255(b + (s * (b - L)) / 255);
        }
    }

    int _hue, _s, _v;
    BrightnessTable _brightness;
    const Reciprocals& _divide;
    std::array<int, 256> _stretch{};
};

} // namespace

void ImageColorSpace::recolour(unsigned char* rgba, long pixelCount, int hue, int saturation,
                               int brightness) {
    if (!rgba || pixelCount <= 0)
        return;
    const Recolouring recolouring(hue, saturation * 255 / 100, brightness * 255 / 100);
    for (long i = 0; i < pixelCount; ++i)
        recolouring.pixel(rgba + i * 4);
}

Image* ImageColorSpace::imageWithHSB(Image* image, int hue, int saturation, int brightness) {
    if (hue == 0 && saturation == 0 && brightness == 0)
        return image;
    if (!image || !image->getData()) {
        log("Create PixelData error!");
        return nullptr;
    }
    if (image->getBitPerPixel() != 32) {
        log("ImageColorSpace: the %d x %d image has %d bits a pixel, not RGBA8888; not recoloured",
            image->getWidth(), image->getHeight(), image->getBitPerPixel());
        return nullptr;
    }
    const long len = static_cast<long>(image->getHeight()) * image->getWidth() * 4;
    log("lLen %ld", len);
    auto* result = new Image();
    result->autorelease();
    if (!result->initWithRawData(image->getData(), static_cast<size_t>(len), image->getWidth(),
                                 image->getHeight(), 8, false))
        return nullptr;
    recolour(result->getData(), len / 4, hue, saturation, brightness);
    return result;
}
