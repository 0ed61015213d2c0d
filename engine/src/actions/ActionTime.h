// Time arithmetic shared by the actions.
#pragma once

#include <algorithm>

namespace engine::action_time {

// Accumulated float frame times drift; 60 steps of 1/60 s must still reach 1 s.
constexpr double kEpsilon = 1e-5;

inline float clamp01(double t) {
    return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

// Exact at both ends, unlike a + (b - a) * t.
inline float lerp(float a, float b, float t) {
    return a * (1 - t) + b * t;
}

} // namespace engine::action_time
