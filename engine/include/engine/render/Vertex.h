// The vertex the renderer takes: a position in world design units (the scene graph transforms on the CPU), a
// colour (premultiplied by the node's opacity for premultiplied textures) and a texture coordinate.
#pragma once

#include "engine/base/Color.h"

namespace engine {

struct V2F_C4B_T2F {
    float x, y;
    Color4B color;
    float u, v;
};

} // namespace engine
