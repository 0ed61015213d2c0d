#include "Curve.h"

#include <algorithm>

namespace engine {

namespace {
// One coordinate of the cubic from 0 to 1 through control values c1 and c2.
float cubic(float c1, float c2, float t) {
    float s = 1 - t;
    return 3 * s * s * t * c1 + 3 * s * t * t * c2 + t * t * t;
}
} // namespace

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
    Curve curve;
    curve.kind = Bezier;
    curve.cx1 = std::clamp(cx1, 0.f, 1.f);
    curve.cy1 = cy1;
    curve.cx2 = std::clamp(cx2, 0.f, 1.f);
    curve.cy2 = cy2;
    return curve;
}

float Curve::apply(float percent) const {
    percent = std::clamp(percent, 0.f, 1.f);
    switch (kind) {
    case Linear:
        return percent;
    case Stepped:
        return percent < 1 ? 0.f : 1.f;
    case Bezier:
        break;
    }
    // x(t) rises from 0 to 1: find the t where it meets the time share, then read y there.
    float low = 0, high = 1;
    for (int i = 0; i < 32; ++i) {
        float mid = (low + high) / 2;
        if (cubic(cx1, cx2, mid) < percent)
            low = mid;
        else
            high = mid;
    }
    return cubic(cy1, cy2, (low + high) / 2);
}

} // namespace engine
