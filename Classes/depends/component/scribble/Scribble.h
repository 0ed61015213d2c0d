// The brush engine: stamps a brush sprite into a canvas render texture through a shader of its own. The
// brush's alpha decides which canvas pixels a stamp touches; the target image under each brush pixel gives
// the colour written there (or, non-solid, the canvas under the brush is faded by the rate).
//
//   Scribble* engine = new Scribble(Sprite::create());
//   engine->setBrushShader();
//   engine->setBrush(brushTexture);
//   engine->setBrushType(Scribble::kBrushReplace);
//   engine->setTarget(targetSprite);            // its position is its centre in canvas pixels
//   engine->paint(nullptr, canvas, from, to);   // world points
#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <vector>

namespace engine {
class GLProgram;
class RenderTexture;
class Sprite;
class Texture2D;
} // namespace engine

class Scribble {
public:
    enum BrushType : int32_t {
        kBrushReplace = 0,       // (ONE, ZERO); (ONE, ONE_MINUS_SRC_ALPHA) with anti-aliasing
        kBrushPremultiplied = 1, // (ONE, ONE_MINUS_SRC_ALPHA)
        kBrushAlphaBlend = 2,    // (SRC_ALPHA, ONE_MINUS_SRC_ALPHA)
        kBrushMultiplyAlpha = 3, // (ZERO, SRC_ALPHA): the canvas is multiplied by the output's alpha
        kBrushErase = 4          // (ZERO, ZERO): the canvas becomes transparent black
    };

    // Retains the brush; the owner builds the shader next with setBrushShader.
    explicit Scribble(engine::Sprite* brush);
    virtual ~Scribble();
    Scribble(const Scribble&) = delete;
    Scribble& operator=(const Scribble&) = delete;

    // Builds this engine's own program (its uniforms are this engine's alone) and puts it on the brush.
    virtual void setBrushShader();
    // Stores the type and puts its blend on the brush; an unknown value is stored and the blend left alone.
    virtual void setBrushType(BrushType type);
    // A sprite showing the held target's texture changes nothing; null is ignored.
    virtual void setTarget(engine::Sprite* target);
    // What stamp positions are measured against: the target here, the pattern or shape in the variants.
    virtual engine::Sprite* getTarget() const { return _target; }

    engine::Sprite* getBrush() const { return _brush; }
    BrushType getBrushType() const { return _brushType; }
    bool isAntiAliasingBrush() const { return _antiAliasing; }

    // The whole texture becomes the brush picture.
    void setBrush(engine::Texture2D* texture);
    // Hands the brush's size and texture to the shader.
    void setBrushTexture();
    // Weights the colour by the brush's alpha. The blend of kBrushReplace follows only at the next
    // setBrushType.
    void setAntiAliasingBrush(bool antiAliasing);
    // Brush pixels with alpha at or below the value are not painted.
    void setBrushAlphaTestValue(float value);
    // Target pixels with alpha below the value are not painted.
    void setTargetAlphaTestValue(float value);
    // Solid writes the target's colour; otherwise the output is (0, 0, 0, 1 - rate).
    void setTargetSolid(bool solid, float rate);
    // Hands the sprite's size and texture to the shader.
    void setTargetTexture(engine::Sprite* target);
    // Where a stamp centred at p (canvas pixels) reads the target, for the brush drawn next. The sprite
    // arguments are not used.
    void setPaintPosition(engine::Sprite* brush, engine::Sprite* target, const engine::Vec2& p);

    // Stamps at world points; the sprite argument is not used. Points outside the canvas are skipped, and
    // every stamp lands over the ones before it. The stamps of one call share one pass into the canvas, drawn
    // at once, and with an unturned, unscaled brush one draw.
    void paint(engine::Sprite* sprite, engine::RenderTexture* canvas, const engine::Vec2& point);
    // From a towards b, a quarter of the brush's width apart; b itself is not stamped.
    void paint(engine::Sprite* sprite, engine::RenderTexture* canvas, const engine::Vec2& a,
               const engine::Vec2& b);
    void paint(engine::Sprite* sprite, engine::RenderTexture* canvas,
               const std::vector<engine::Vec2>& points);

    // Linear or nearest filtering of the canvas texture.
    void antiAliasing(engine::RenderTexture* canvas);
    void disAntiAliasing(engine::RenderTexture* canvas);

protected:
    // The brush's program, where this engine's uniforms live (its own once setBrushShader built one).
    engine::GLProgram* getBrushProgram() const;
    // Builds this engine's program from the brush vertex shader and the fragment shader, puts it on the brush
    // and hands it this engine's settings; false when it did not build or is already there.
    bool useBrushProgram(const char* fragmentSource);

private:
    // The brush's top-left corner in target pixels (y down) for a stamp centred at p.
    engine::Vec2 targetCorner(const engine::Vec2& p) const;
    // Has the target pixel follow the canvas position, the same for every stamp, when the brush allows it.
    bool placeTargetByCanvas(engine::GLProgram* program) const;

    engine::Sprite* _brush = nullptr;
    BrushType _brushType = kBrushReplace;
    engine::Sprite* _target = nullptr;
    bool _antiAliasing = false;
};
