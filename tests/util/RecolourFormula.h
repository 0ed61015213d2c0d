// The recolouring by hue, saturation and brightness written out step by step with C's divisions, for the
// tests and the benchmark to check the fast recolouring against.
#pragma once

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace recolour {

using Pixel = std::array<int, 4>;

inline int clampChannel(int x) {
    return std::min(255, std::max(0, x));
}

// The recolouring formula as written, on its own so that what it checks is not what it is checked by: sort,
// lightness and saturation, hue turned by sector, saturation, brightness.
inline Pixel recolourFormula(Pixel in, int hue, int saturation, int brightness) {
    int R = in[0], G = in[1], B = in[2];
    const int A = in[3];
    if (R == 0 && G == 0 && B == 0)
        return in;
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
            int H;
            if (R == max)
                H = (G - B) * 60 / delta;
            else if (G == max)
                H = (B - R) * 60 / delta + 120;
            else
                H = (R - G) * 60 / delta + 240;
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
                mid = mid + (d * (255 - mid) + 64) / 128;
            else if (d < 0)
                mid = mid + (d * mid) / 128;
            mid = clampChannel(mid);
            const int table[7][3] = {{max, mid, min}, {mid, max, min}, {min, max, mid}, {min, mid, max},
                                     {mid, min, max}, {max, min, mid}, {max, mid, min}};
            R = table[sector][0], G = table[sector][1], B = table[sector][2];
        }
        if (s != 0) {
            if (s > 0)
                s = (255 * 255) / (s + S >= 255 ? S : 255 - s) - 255;
            R = clampChannel(R + (s * (R - L)) / 255);
            G = clampChannel(G + (s * (G - L)) / 255);
            B = clampChannel(B + (s * (B - L)) / 255);
        }
    }
    for (int* c : {&R, &G, &B}) {
        if (v > 0)
            *c = (A * ((v * (255 - *c)) / 255 + *c)) / 255;
        else if (v < 0)
            *c = (v * *c) / 255 + *c;
        *c = clampChannel(*c);
    }
    return {R, G, B, A};
}

} // namespace recolour
