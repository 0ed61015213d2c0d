// Engine textures for the benchmarks' engine sides, held for as long as the benchmark needs them.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <vector>

namespace bench {

// A width x height texture of premultiplied RGBA pixels, rows in order.
engine::RefPtr<engine::Texture2D> engineTexture(const std::vector<uint8_t>& rgba, int width, int height);

} // namespace bench
