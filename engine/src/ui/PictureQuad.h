// Queues the widgets' pictures: a texture (or a plain colour) stretched over a rectangle of the node, tinted
// by the node's displayed colour and opacity.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <cstdint>

namespace engine {

class Renderer;
class Texture2D;

namespace ui {

struct PictureTint {
    Color3B color;
    uint8_t opacity = 255;
};

// `uv` is the part of the texture shown, in 0..1 with v = 0 at the texture's first row; `area` is in the
// node's space.
void drawPicture(Renderer* renderer, const AffineTransform& transform, float globalZ, Texture2D* texture,
                 const Rect& uv, const Rect& area, const PictureTint& tint);
void drawSolid(Renderer* renderer, const AffineTransform& transform, float globalZ, const Rect& area,
               const PictureTint& tint);
// Multiplies two colours channel by channel.
Color3B multiply(const Color3B& a, const Color3B& b);

} // namespace ui
} // namespace engine
