// Brush engines that paint only inside a mask: ScribblePattern where a colour-coded pattern holds one
// chosen colour (a region of a map such as a Pattern's), ScribbleShape where a shape is opaque. Stamp
// positions are measured against the pattern or shape sprite (its position is its centre in canvas pixels),
// which the target, when one is used, shares.
//
//   ScribblePattern* engine = new ScribblePattern(Sprite::create());
//   engine->setBrushShader();
//   engine->setPattern(regionMap);                  // nearest filtering, its size and texture
//   engine->setPatternColor(Color4B(15, 10, 10, 255));
//   engine->setTarget(Color4B(255, 0, 0, 255));     // or a target sprite
#pragma once

#include "Scribble.h"

#include "engine/base/Color.h"

class ScribbleMasked : public Scribble {
public:
    using Scribble::setTarget;
    // The target sprite gives the colour (the mask's place and size apply to it).
    void setTarget(engine::Sprite* target) override;
    // One colour for every painted pixel.
    void setTarget(const engine::Color4B& colour);
    engine::Sprite* getTarget() const override { return _mask; }

protected:
    ScribbleMasked(engine::Sprite* brush, const char* fragmentSource, const char* sampler, const char* size);
    ~ScribbleMasked() override;
    // Builds the program and hands it the mask and colour settings held so far.
    bool buildMaskedShader();
    // The same-texture check and retain of Scribble::setTarget, then the mask's texture and size.
    void setMask(engine::Sprite* mask);
    virtual void applyMaskSettings();

    engine::Sprite* _mask = nullptr;

private:
    const char* _fragmentSource;
    const char* _sampler;
    const char* _size;
    engine::Color4B _colour;
    bool _flatColour = false;
};

class ScribblePattern : public ScribbleMasked {
public:
    explicit ScribblePattern(engine::Sprite* brush);

    void setBrushShader() override;
    // Nearest filtering with clamp to edge on the pattern's texture (shared with its other users).
    void setPattern(engine::Sprite* pattern);
    void setPatternTexture();
    // Pattern colours within t / 255 of the chosen one pass.
    void setTolerance(int tolerance);
    void setPatternColor(const engine::Color4B& colour);
    const engine::Color4B& getPatternColor() const { return _patternColour; }

protected:
    void applyMaskSettings() override;

private:
    engine::Color4B _patternColour;
    int _tolerance = 0;
};

class ScribbleShape : public ScribbleMasked {
public:
    explicit ScribbleShape(engine::Sprite* brush);

    void setBrushShader() override;
    void setShape(engine::Sprite* shape);
};
