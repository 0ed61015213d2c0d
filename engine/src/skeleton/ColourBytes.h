// Vertex colour channels from the runtime's 0..1 floats.
#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

inline uint8_t colourByte(float value) {
    return static_cast<uint8_t>(std::clamp(value, 0.f, 1.f) * 255.f + 0.5f);
}

} // namespace engine
