/*
 * Builds the textured and solid rectangles that the widgets draw and queues them on the renderer.
 * Both kinds share the tinting and corner code and use premultiplied blending; they differ in the
 * shader program and in whether a texture is bound.
 */
#include "PictureQuad.h"

#include "engine/render/BlendFunc.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Vertex.h"

namespace engine {
namespace ui {

namespace {
// With premultiply, the colour is scaled by the opacity: red 200 at opacity 128 becomes 100. The
// alpha itself is passed on unchanged.
Color4B vertexColor(const PictureTint& tint, bool premultiply) {
    const float alpha = premultiply ? tint.opacity / 255.0f : 1.0f;
    return Color4B(static_cast<uint8_t>(tint.color.r * alpha), static_cast<uint8_t>(tint.color.g * alpha),
                   static_cast<uint8_t>(tint.color.b * alpha), tint.opacity);
}

// Corner order: bottom-left, top-left, top-right, bottom-right.
void fillCorners(V2F_C4B_T2F quad[4], const AffineTransform& transform, const Rect& area,
                 const Color4B& color) {
    const Vec2 corners[4] = {{area.getMinX(), area.getMinY()},
                             {area.getMinX(), area.getMaxY()},
                             {area.getMaxX(), area.getMaxY()},
                             {area.getMaxX(), area.getMinY()}};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = transform.apply(corners[i]);
        // The texture coordinates start at zero; drawPicture fills them in by the same corner
        // order, and drawSolid leaves them.
        quad[i] = {p.x, p.y, color, 0, 0};
    }
}
} // namespace

void drawPicture(Renderer* renderer, const AffineTransform& transform, float globalZ, Texture2D* texture,
                 const Rect& uv, const Rect& area, const PictureTint& tint) {
    // A missing texture, full transparency or an empty area queues nothing, so callers may pass a
    // picture that was not loaded.
    if (!texture || tint.opacity == 0 || area.size.width <= 0 || area.size.height <= 0)
        return;
    V2F_C4B_T2F quad[4];
    fillCorners(quad, transform, area, vertexColor(tint, texture->hasPremultipliedAlpha()));
    // The area's bottom shows the texture's last rows (v grows downwards in the picture).
    quad[0].u = uv.getMinX(), quad[0].v = uv.getMaxY();
    quad[1].u = uv.getMinX(), quad[1].v = uv.getMinY();
    quad[2].u = uv.getMaxX(), quad[2].v = uv.getMinY();
    quad[3].u = uv.getMaxX(), quad[3].v = uv.getMaxY();
    GLProgram* program = GLProgramCache::getInstance()->getTextureColorProgram();
    renderer->addQuad(globalZ, texture->getName(), program, BlendFunc::ALPHA_PREMULTIPLIED, quad);
}

void drawSolid(Renderer* renderer, const AffineTransform& transform, float globalZ, const Rect& area,
               const PictureTint& tint) {
    if (tint.opacity == 0 || area.size.width <= 0 || area.size.height <= 0)
        return;
    V2F_C4B_T2F quad[4];
    // No texture decides the alpha form here, so the colour is premultiplied to suit the blend
    // function below.
    fillCorners(quad, transform, area, vertexColor(tint, true));
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_POSITION_COLOR);
    // Texture name 0 stands for no texture, as the colour program samples none.
    renderer->addQuad(globalZ, 0, program, BlendFunc::ALPHA_PREMULTIPLIED, quad);
}

// Treats 255 as one, so white leaves the other colour unchanged; 200 and 100 give 20000 / 255 =
// 78. The products are computed as int and do not overflow a byte.
Color3B multiply(const Color3B& a, const Color3B& b) {
    return Color3B(static_cast<uint8_t>(a.r * b.r / 255), static_cast<uint8_t>(a.g * b.g / 255),
                   static_cast<uint8_t>(a.b * b.b / 255));
}

} // namespace ui
} // namespace engine
