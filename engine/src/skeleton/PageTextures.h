// Page textures of a skeleton node's atlas, taken from the engine's texture cache.
#pragma once

#include "engine/skeleton/Atlas.h"

namespace engine {

// Each page retains its texture (so dropping unused textures from the cache leaves it) and releases it when
// the atlas is disposed. The page's filters are applied to the texture.
spAtlasTextureLoader pageTexturesFromCache();

} // namespace engine
