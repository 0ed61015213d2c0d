// Helpers for the benchmarks' engine sides.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <vector>

namespace engine {
class RenderTexture;
}

namespace bench {

// A width x height texture of premultiplied RGBA pixels, rows in order.
engine::RefPtr<engine::Texture2D> engineTexture(const std::vector<uint8_t>& rgba, int width, int height);

// The canvas's pixels, rows bottom-up, as a raw read-back of a framebuffer gives them.
std::vector<uint8_t> canvasPixels(engine::RenderTexture* canvas);

} // namespace bench
