#include "ImageColorSpace.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <array>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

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
    return std::min(255, std::max(0, x));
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
    // Written without data-dependent branches (selects instead): on a varied picture every branch on the
    // pixel's values would be mispredicted about half the time.
    void hueAndSaturation(int& r, int& g, int& b) const {
        // The values the three swaps sort into max, mid and min.
        const int max = std::max(r, std::max(g, b)), min = std::min(r, std::min(g, b));
        int mid = r + g + b - max - min;
        const int delta = max - min;
        if (delta == 0)
            return;
        const int sum = max + min, L = sum >> 1;
        const int S = _divide.divide(delta * 255, L <= 127 ? sum : 510 - sum);
        if (_hue != 0) {
            // (x * 60) / delta + offset by the channel holding max, the division truncated towards zero.
            const int x = r == max ? g - b : g == max ? b - r : r - g;
            const int offset = r == max ? 0 : g == max ? 120 : 240;
            const int sign = x >> 31;
            const int q = _divide.divide(((x ^ sign) - sign) * 60, delta);
            int H = ((q ^ sign) - sign) + offset + _hue;
            H = H < 0 ? H + 360 : H > 360 ? H - 360 : H;
            int sector = H / 60;
            int f = H % 60;
            f = (sector & 1) ? 60 - f : f;
            f = (f * 255 + 30) / 60;
            mid = f - ((255 - S) * (f - 128)) / 255;
            const int d = L - 128;
            // With d = 0 the second form adds nothing.
            mid = d > 0 ? mid + (d * (255 - mid) + 64) / 128 : mid + (d * mid) / 128;
            mid = clamp255(mid);
            // 0 and 6 (H = 360) alike; a turn beyond a full circle lands on 0 too.
            static constexpr uint8_t kOrder[7][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0},
                                                     {1, 2, 0}, {0, 2, 1}, {0, 1, 2}};
            sector = static_cast<unsigned>(sector) <= 6 ? sector : 0;
            const int sorted[3] = {max, mid, min};
            r = sorted[kOrder[sector][0]];
            g = sorted[kOrder[sector][1]];
            b = sorted[kOrder[sector][2]];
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

#if defined(__x86_64__) || defined(__i386__)
// Eight pixels at a time in 32-bit lanes, the same steps as Recolouring. Every division is C's truncating
// integer division done as a correctly rounded float division truncated: for |n| < 2^24 the rounding error
// (2^-24 relative) is smaller than the gap 1/d from n / d to the next whole number, so the quotient is exact.
// Lanes of grey or black pixels compute garbage that the selects at the end throw away.
#define AVX2 __attribute__((target("avx2")))
AVX2 inline __m256i divide(__m256i n, __m256 d) {
    return _mm256_cvttps_epi32(_mm256_div_ps(_mm256_cvtepi32_ps(n), d));
}
AVX2 inline __m256i clamp(__m256i x) {
    return _mm256_min_epi32(_mm256_set1_epi32(255), _mm256_max_epi32(_mm256_setzero_si256(), x));
}
AVX2 inline __m256i select(__m256i mask, __m256i yes, __m256i no) {
    return _mm256_blendv_epi8(no, yes, mask);
}
AVX2 inline __m256i equal(__m256i a, int k) {
    return _mm256_cmpeq_epi32(a, _mm256_set1_epi32(k));
}
// c + (stretch (c - L)) / 255, clamped.
AVX2 inline __m256i saturate(__m256i c, __m256i stretch, __m256i L) {
    return clamp(_mm256_add_epi32(
        c, divide(_mm256_mullo_epi32(stretch, _mm256_sub_epi32(c, L)), _mm256_set1_ps(255))));
}
AVX2 inline __m256i brighten(__m256i c, __m256i a, int v) {
    const __m256i vV = _mm256_set1_epi32(v);
    const __m256 f255 = _mm256_set1_ps(255);
    if (v > 0) {
        const __m256i lifted = _mm256_add_epi32(
            divide(_mm256_mullo_epi32(vV, _mm256_sub_epi32(_mm256_set1_epi32(255), c)), f255), c);
        c = divide(_mm256_mullo_epi32(a, lifted), f255);
    } else if (v < 0) {
        c = _mm256_add_epi32(divide(_mm256_mullo_epi32(vV, c), f255), c);
    }
    return clamp(c);
}

AVX2 void recolourEight(unsigned char* pixels, long count, int hue, int s, int v) {
    const __m256i byte = _mm256_set1_epi32(0xFF), zero = _mm256_setzero_si256();
    const __m256i c255 = _mm256_set1_epi32(255), c128 = _mm256_set1_epi32(128), c60 = _mm256_set1_epi32(60);
    const __m256 f255 = _mm256_set1_ps(255), f128 = _mm256_set1_ps(128), f60 = _mm256_set1_ps(60);
    const __m256i vHue = _mm256_set1_epi32(hue), vS = _mm256_set1_epi32(s);
    for (long i = 0; i + 8 <= count; i += 8) {
        __m256i* at = reinterpret_cast<__m256i*>(pixels + i * 4);
        const __m256i px = _mm256_loadu_si256(at);
        __m256i r = _mm256_and_si256(px, byte), g = _mm256_and_si256(_mm256_srli_epi32(px, 8), byte);
        __m256i b = _mm256_and_si256(_mm256_srli_epi32(px, 16), byte);
        const __m256i a = _mm256_srli_epi32(px, 24);
        if (hue != 0 || s != 0) {
            const __m256i max = _mm256_max_epi32(r, _mm256_max_epi32(g, b));
            const __m256i min = _mm256_min_epi32(r, _mm256_min_epi32(g, b));
            __m256i mid =
                _mm256_sub_epi32(_mm256_add_epi32(r, _mm256_add_epi32(g, b)), _mm256_add_epi32(max, min));
            const __m256i delta = _mm256_sub_epi32(max, min);
            const __m256i coloured = _mm256_xor_si256(_mm256_cmpeq_epi32(delta, zero), _mm256_set1_epi32(-1));
            const __m256i sum = _mm256_add_epi32(max, min), L = _mm256_srli_epi32(sum, 1);
            const __m256i divisor =
                select(_mm256_cmpgt_epi32(c128, L), sum, _mm256_sub_epi32(_mm256_set1_epi32(510), sum));
            const __m256i S = divide(_mm256_mullo_epi32(delta, c255), _mm256_cvtepi32_ps(divisor));
            __m256i nr = r, ng = g, nb = b;
            if (hue != 0) {
                const __m256i rMax = _mm256_cmpeq_epi32(r, max);
                const __m256i gMax = _mm256_andnot_si256(rMax, _mm256_cmpeq_epi32(g, max));
                const __m256i x = select(rMax, _mm256_sub_epi32(g, b),
                                         select(gMax, _mm256_sub_epi32(b, r), _mm256_sub_epi32(r, g)));
                const __m256i offset =
                    select(rMax, zero, select(gMax, _mm256_set1_epi32(120), _mm256_set1_epi32(240)));
                __m256i H = _mm256_add_epi32(
                    _mm256_add_epi32(divide(_mm256_mullo_epi32(x, c60), _mm256_cvtepi32_ps(delta)), offset),
                    vHue);
                H = select(_mm256_cmpgt_epi32(zero, H), _mm256_add_epi32(H, _mm256_set1_epi32(360)),
                           select(_mm256_cmpgt_epi32(H, _mm256_set1_epi32(360)),
                                  _mm256_sub_epi32(H, _mm256_set1_epi32(360)), H));
                __m256i sector = divide(H, f60);
                __m256i f = _mm256_sub_epi32(H, _mm256_mullo_epi32(sector, c60));
                const __m256i odd = equal(_mm256_and_si256(sector, _mm256_set1_epi32(1)), 1);
                f = select(odd, _mm256_sub_epi32(c60, f), f);
                f = divide(_mm256_add_epi32(_mm256_mullo_epi32(f, c255), _mm256_set1_epi32(30)), f60);
                mid = _mm256_sub_epi32(
                    f,
                    divide(_mm256_mullo_epi32(_mm256_sub_epi32(c255, S), _mm256_sub_epi32(f, c128)), f255));
                const __m256i d = _mm256_sub_epi32(L, c128);
                const __m256i up = divide(_mm256_add_epi32(_mm256_mullo_epi32(d, _mm256_sub_epi32(c255, mid)),
                                                           _mm256_set1_epi32(64)),
                                          f128);
                const __m256i down = divide(_mm256_mullo_epi32(d, mid), f128);
                mid = clamp(_mm256_add_epi32(mid, select(_mm256_cmpgt_epi32(d, zero), up, down)));
                // Sectors outside 0..6 (a turn beyond a full circle) count as 0.
                const __m256i inside = _mm256_and_si256(_mm256_cmpgt_epi32(sector, _mm256_set1_epi32(-1)),
                                                        _mm256_cmpgt_epi32(_mm256_set1_epi32(7), sector));
                sector = _mm256_and_si256(sector, inside);
                const __m256i s1 = equal(sector, 1), s2 = equal(sector, 2), s3 = equal(sector, 3);
                const __m256i s4 = equal(sector, 4), s5 = equal(sector, 5);
                nr = select(_mm256_or_si256(s1, s4), mid, select(_mm256_or_si256(s2, s3), min, max));
                ng = select(_mm256_or_si256(s1, s2), max, select(_mm256_or_si256(s4, s5), min, mid));
                nb = select(_mm256_or_si256(s3, s4), max, select(_mm256_or_si256(s2, s5), mid, min));
            }
            if (s != 0) {
                __m256i stretch = vS;
                if (s > 0) {
                    const __m256i t =
                        select(_mm256_cmpgt_epi32(_mm256_add_epi32(vS, S), _mm256_set1_epi32(254)), S,
                               _mm256_sub_epi32(c255, vS));
                    stretch = _mm256_sub_epi32(divide(_mm256_set1_epi32(65025), _mm256_cvtepi32_ps(t)), c255);
                }
                nr = saturate(nr, stretch, L), ng = saturate(ng, stretch, L), nb = saturate(nb, stretch, L);
            }
            r = select(coloured, nr, r), g = select(coloured, ng, g), b = select(coloured, nb, b);
        }
        r = brighten(r, a, v), g = brighten(g, a, v), b = brighten(b, a, v);
        const __m256i packed =
            _mm256_or_si256(_mm256_or_si256(r, _mm256_slli_epi32(g, 8)),
                            _mm256_or_si256(_mm256_slli_epi32(b, 16),
                                            _mm256_andnot_si256(_mm256_set1_epi32(0x00FFFFFF), px)));
        const __m256i black = _mm256_cmpeq_epi32(_mm256_and_si256(px, _mm256_set1_epi32(0x00FFFFFF)), zero);
        _mm256_storeu_si256(at, select(black, px, packed));
    }
}

#undef AVX2

bool hasAvx2() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}
#endif

} // namespace

void ImageColorSpace::recolour(unsigned char* rgba, long pixelCount, int hue, int saturation,
                               int brightness) {
    if (!rgba || pixelCount <= 0)
        return;
    const int s = saturation * 255 / 100, v = brightness * 255 / 100;
    const Recolouring recolouring(hue, s, v);
    long done = 0;
#if defined(__x86_64__) || defined(__i386__)
    // Within these ranges every product stays below 2^24, where the float divisions are exact.
    if (hasAvx2() && saturation >= -100 && saturation <= 100 && brightness >= -100 && brightness <= 100 &&
        hue >= -720 && hue <= 720) {
        recolourEight(rgba, pixelCount, hue, s, v);
        done = pixelCount / 8 * 8;
    }
#endif
    for (long i = done; i < pixelCount; ++i)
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
