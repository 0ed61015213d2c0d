/*
 * Gives the brush engine fragment programs that also read a mask texture. Settings are kept in
 * fields and written to the program as uniforms when there is one, so setters work before or after
 * the program is built, and building it replays them through applyMaskSettings. The base class
 * handles the mask and the flat colour; its subclasses supply the shader source and the uniform
 * names.
 */
#include "ScribblePattern.h"

#include "ScribblePatternShader.h"

#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

using namespace engine;

// The three strings are kept as pointers, not copied, so they must outlive the engine.
ScribbleMasked::ScribbleMasked(Sprite* brush, const char* fragmentSource, const char* sampler,
                               const char* size)
    : Scribble(brush), _fragmentSource(fragmentSource), _sampler(sampler), _size(size) {}

ScribbleMasked::~ScribbleMasked() {
    safeRelease(_mask);
}

bool ScribbleMasked::buildMaskedShader() {
    if (!useBrushProgram(_fragmentSource))
        return false;
    // A new program knows none of the earlier settings. The call is virtual, so a subclass's own
    // uniforms are written too.
    applyMaskSettings();
    return true;
}

void ScribbleMasked::applyMaskSettings() {
    GLProgram* program = getBrushProgram();
    if (!program)
        return;
    program->setUniformInt("v_taret_type_color", _flatColour ? 1 : 0);
    program->setUniformVec4("v_color_target", Color4F(_colour));
    if (_mask && _mask->getTexture()) {
        const Size size = _mask->getContentSize();
        program->setUniformVec2(_size, size.width, size.height);
        program->setUniformTexture(_sampler, _mask->getTexture()->getName());
    }
}

void ScribbleMasked::setMask(Sprite* mask) {
    if (!mask)
        return;
    // Sprites are compared by texture: another sprite with the same texture is ignored, and the
    // earlier one, with its position, stays the mask.
    if (_mask && _mask->getTexture() == mask->getTexture())
        return;
    assignRetained(_mask, mask);
    applyMaskSettings();
}

// Switches back from a flat colour to the sprite's; the flat colour stays stored but is no longer
// used.
void ScribbleMasked::setTarget(Sprite* target) {
    Scribble::setTarget(target);
    _flatColour = false;
    if (GLProgram* program = getBrushProgram())
        program->setUniformInt("v_taret_type_color", 0);
}

void ScribbleMasked::setTarget(const Color4B& colour) {
    _colour = colour;
    _flatColour = true;
    if (GLProgram* program = getBrushProgram()) {
        program->setUniformVec4("v_color_target", Color4F(colour));
        program->setUniformInt("v_taret_type_color", 1);
    }
}

ScribblePattern::ScribblePattern(Sprite* brush)
    : ScribbleMasked(brush, ScribblePatternShader_frag, "s_texture_pattern", "v_texSize_pattern") {}

void ScribblePattern::setBrushShader() {
    buildMaskedShader();
}

void ScribblePattern::applyMaskSettings() {
    // The base writes the mask and flat colour first; only the pattern's own uniforms are added
    // here.
    ScribbleMasked::applyMaskSettings();
    if (GLProgram* program = getBrushProgram()) {
        program->setUniformFloat("f_tolerance", static_cast<float>(_tolerance) / 255.0f);
        program->setUniformVec4("v_pattern_color", Color4F(_patternColour));
    }
}

void ScribblePattern::setPattern(Sprite* pattern) {
    setMask(pattern);
    setPatternTexture();
}

// Smoothing would mix neighbouring region colours at their borders into colours that belong to
// neither region, and the match against the chosen colour would go wrong there.
void ScribblePattern::setPatternTexture() {
    if (_mask && _mask->getTexture())
        _mask->getTexture()->setAliasTexParameters();
}

// Scaled to the 0 to 1 range of shader colours: a tolerance of 51 becomes 0.2.
void ScribblePattern::setTolerance(int tolerance) {
    _tolerance = tolerance;
    if (GLProgram* program = getBrushProgram())
        program->setUniformFloat("f_tolerance", static_cast<float>(tolerance) / 255.0f);
}

void ScribblePattern::setPatternColor(const Color4B& colour) {
    _patternColour = colour;
    if (GLProgram* program = getBrushProgram())
        program->setUniformVec4("v_pattern_color", Color4F(colour));
}

ScribbleShape::ScribbleShape(Sprite* brush)
    : ScribbleMasked(brush, ScribbleShapeShader_frag, "s_texture_shape", "v_texSize_shape") {}

void ScribbleShape::setBrushShader() {
    buildMaskedShader();
}

// The shape's texture keeps the filtering it came with, unlike a pattern's.
void ScribbleShape::setShape(Sprite* shape) {
    setMask(shape);
}
