/*
 * Turns world points into stamps of a brush sprite on a canvas render texture. A stroke is
 * interpolated into points, these are converted to canvas pixels and filtered, and one begin/end
 * pass draws the brush at each that is left. What the shader needs is kept as uniforms of the
 * brush's program, which the setters write directly and the paint calls complete with the target's
 * placement. Brush, target and anti-aliasing are also held here and handed on when a new program
 * is put on the brush, so they may be set before or after it; alpha limits and solid mode must be
 * set after.
 */
#include "Scribble.h"

#include "ScribbleShader.h"
#include "ScribbleUtil.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLProgram.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <cmath>

using namespace engine;

// A null brush leaves a usable object: getBrushProgram then answers null, on which the uniform
// setters and the paint calls give up.
Scribble::Scribble(Sprite* brush) : _brush(brush) {
    if (_brush)
        _brush->retain();
    else
        log("Scribble: made without a brush sprite; nothing will be painted");
}

Scribble::~Scribble() {
    safeRelease(_target);
    safeRelease(_brush);
}

// Until useBrushProgram has succeeded this is whatever program the sprite carries, and the setters
// write their uniforms there.
GLProgram* Scribble::getBrushProgram() const {
    return _brush ? _brush->getGLProgram() : nullptr;
}

void Scribble::setBrushShader() {
    useBrushProgram(ScribbleShader_frag);
}

bool Scribble::useBrushProgram(const char* fragmentSource) {
    ScribbleUtil* util = ScribbleUtil::getInstance();
    if (!util || !_brush)
        return false;
    const std::string name = util->createUniqueGLProgramName("kScribbleShaderName", this);
    GLProgram* program = util->loadGLProgram(ScribbleShader_vert, fragmentSource, name);
    // Leaving here when the program is already on the brush keeps the alpha limits and solid mode
    // the caller has set; the lines below would put them back to their defaults.
    if (!program || program == _brush->getGLProgram())
        return false;
    util->setGLProgram(_brush, program);
    setBrushAlphaTestValue(0);
    setTargetAlphaTestValue(0);
    setTargetSolid(true, 1.0f);
    setBrushTexture();
    // A new program starts with no uniforms: without the held target's size the shader would divide by 0.
    setTargetTexture(_target);
    setAntiAliasingBrush(_antiAliasing);
    return true;
}

void Scribble::setBrushType(BrushType type) {
    _brushType = type;
    BlendFunc blend;
    switch (type) {
    // The anti-aliasing flag is read at this moment. Without it the output overwrites the canvas;
    // with it an output alpha of 0.25 keeps 0.75 of what was there.
    case kBrushReplace:
        blend = _antiAliasing ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc{GL_ONE, GL_ZERO};
        break;
    case kBrushPremultiplied:
        blend = BlendFunc::ALPHA_PREMULTIPLIED;
        break;
    case kBrushAlphaBlend:
        blend = BlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
        break;
    // Overlapping stamps add up: with a non-solid rate of 0.3 the output alpha is 0.7, so a canvas
    // value of 1 becomes 0.7 after one stamp and 0.49 after two.
    case kBrushMultiplyAlpha:
        blend = BlendFunc{GL_ZERO, GL_SRC_ALPHA};
        break;
    case kBrushErase:
        blend = BlendFunc{GL_ZERO, GL_ZERO};
        break;
    default:
        return;
    }
    if (_brush)
        _brush->setBlendFunc(blend);
}

void Scribble::setTarget(Sprite* target) {
    if (!target)
        return;
    // The comparison is by texture, not by sprite. Another sprite with the same texture is not
    // taken over, so stamps are still measured against the held sprite's position and size.
    if (_target && _target->getTexture() == target->getTexture())
        return;
    assignRetained(_target, target);
    setTargetTexture(_target);
}

void Scribble::setBrush(Texture2D* texture) {
    if (!texture || !_brush) {
        log("Scribble: no brush texture; the brush stays as it was");
        return;
    }
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
    if (!frame)
        return;
    // The frame must be on the sprite before setBrushTexture runs, since that reads the size and
    // texture back from the sprite.
    _brush->setSpriteFrame(frame);
    setBrushTexture();
}

void Scribble::setBrushTexture() {
    GLProgram* program = getBrushProgram();
    if (!program)
        return;
    const Size size = _brush->getContentSize();
    program->setUniformVec2("v_texSize_brush", size.width, size.height);
    program->setUniformTexture("s_texture_brush", _brush->getTexture() ? _brush->getTexture()->getName() : 0);
}

void Scribble::setAntiAliasingBrush(bool antiAliasing) {
    // Stored even when there is no program yet; useBrushProgram passes the stored value on later.
    _antiAliasing = antiAliasing;
    if (GLProgram* program = getBrushProgram())
        program->setUniformInt("anti_aliasing_brush", antiAliasing ? 1 : 0);
}

void Scribble::setBrushAlphaTestValue(float value) {
    // The limit itself is excluded for the brush: 0 still drops fully transparent pixels, and 0.5
    // drops an alpha of exactly 0.5.
    ENGINE_ASSERT(value >= 0 && value <= 1, "Apha value must in [0.0,1.0]");
    if (GLProgram* program = getBrushProgram())
        program->setUniformFloat("f_alpha_value_brush", value);
}

void Scribble::setTargetAlphaTestValue(float value) {
    // Here the limit itself is painted, unlike the brush's: 0 drops no target pixel, and 0.5 keeps
    // an alpha of exactly 0.5.
    ENGINE_ASSERT(value >= 0 && value <= 1, "Apha value must in [0.0,1.0]");
    if (GLProgram* program = getBrushProgram())
        program->setUniformFloat("f_alpha_value_target", value);
}

void Scribble::setTargetSolid(bool solid, float rate) {
    if (GLProgram* program = getBrushProgram()) {
        program->setUniformInt("v_solid_brush", solid ? 1 : 0);
        program->setUniformFloat("v_solid_rate", rate);
    }
}

void Scribble::setTargetTexture(Sprite* target) {
    GLProgram* program = getBrushProgram();
    if (!target || !program)
        return;
    const Size size = target->getContentSize();
    program->setUniformVec2("v_texSize_target", size.width, size.height);
    program->setUniformTexture("s_texture_target",
                               target->getTexture() ? target->getTexture()->getName() : 0);
}

// Canvas y runs up and target y runs down, hence the subtraction from the target's height. With a
// 100 x 100 target centred at (50, 50) and a 20 x 20 brush, p = (50, 80) gives x = 0 + 50 - 10 =
// 40 and y = 100 - (30 + 50 + 10) = 10. A stamp hanging over the target's edge gives values below
// 0 or too near the far edge. Callers must have checked the target and the brush.
Vec2 Scribble::targetCorner(const Vec2& p) const {
    const Sprite* placed = getTarget();
    const Vec2 centre = placed->getPosition();
    const Size target = placed->getContentSize(), brush = _brush->getContentSize();
    const double x = (static_cast<double>(p.x) - centre.x) + target.width / 2.0 - brush.width / 2.0;
    const double y =
        target.height - ((static_cast<double>(p.y) - centre.y) + target.height / 2.0 + brush.height / 2.0);
    return Vec2(static_cast<float>(x), static_cast<float>(y));
}

void Scribble::setPaintPosition(Sprite*, Sprite*, const Vec2& p) {
    GLProgram* program = getBrushProgram();
    if (!getTarget() || !program)
        return;
    // The uniform outlives a paint call, and placeTargetByCanvas may have left it at 1.
    program->setUniformInt("i_target_from_canvas", 0);
    program->setUniformVec2("v_texCoord_target", targetCorner(p));
}

bool Scribble::placeTargetByCanvas(GLProgram* program) const {
    const Texture2D* texture = _brush->getTexture();
    const AffineTransform t = _brush->getNodeToParentTransform();
    const Rect& rect = _brush->getTextureRect();
    const Size size = _brush->getContentSize();
    // The canvas position tells the brush coordinate only when the brush shows its whole texture upright, at
    // its own size, straight onto the canvas.
    const bool follows = texture && !_brush->getParent() && t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 &&
                         !_brush->isFlippedX() && !_brush->isFlippedY() && rect.origin == Vec2::ZERO &&
                         rect.size.width == texture->getPixelsWide() &&
                         rect.size.height == texture->getPixelsHigh() && size.width == rect.size.width &&
                         size.height == rect.size.height;
    // Neither uniform has been touched at this point, so the caller has to set the flag to 0
    // itself.
    if (!follows)
        return false;
    // The brush's bottom-left corner, brush coordinate (0, 1), lies at its position + offset.
    const Vec2 offset =
        _brush->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : -_brush->getAnchorPointInPoints();
    // Adding a pixel's place inside the brush to targetCorner cancels the stamp position, which
    // leaves one constant for all stamps: target x = canvas x + x, target y = y - canvas y. With a
    // 100 x 100 target centred at (50, 50) and a 20 x 20 brush anchored in its middle (offset
    // -10), the constant is (0, 100), so canvas (40, 60) reads target (40, 40), the same as
    // targetCorner gives for a stamp at (50, 50).
    const Vec2 centre = getTarget()->getPosition();
    const Size target = getTarget()->getContentSize();
    const double x = -static_cast<double>(centre.x) + target.width / 2.0 - size.width / 2.0 - offset.x;
    const double y = static_cast<double>(centre.y) + target.height / 2.0 + size.height / 2.0 + offset.y;
    program->setUniformVec2("v_canvas_to_target", static_cast<float>(x), static_cast<float>(y));
    program->setUniformInt("i_target_from_canvas", 1);
    return true;
}

void Scribble::paint(Sprite* sprite, RenderTexture* canvas, const Vec2& point) {
    paint(sprite, canvas, std::vector<Vec2>{point});
}

void Scribble::paint(Sprite* sprite, RenderTexture* canvas, const Vec2& a, const Vec2& b) {
    // A brush 64 wide at scale 0.5 gives 64 / 4 * 0.5 = 8; one 30 wide at scale 1 gives 7.5, cut
    // to 7. A mirrored brush has a negative scale and so falls back to a step of 1.
    const double width = _brush ? _brush->getContentSize().width : 0;
    const double scale = _brush ? _brush->getScaleX() : 1;
    const double spacing = width / 4.0 * scale;
    // Narrow brushes (under 4 points) stamp every point.
    const double step = spacing >= 1 ? std::trunc(std::fmin(spacing, 1e6)) : 1.0;
    if (ScribbleUtil* util = ScribbleUtil::getInstance())
        paint(sprite, canvas, util->interpolate(a, b, static_cast<float>(step)));
}

void Scribble::paint(Sprite*, RenderTexture* canvas, const std::vector<Vec2>& points) {
    if (points.empty())
        return;
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!canvas || !canvas->getSprite() || !_brush || !getBrushProgram() || !renderer) {
        log("Scribble: no canvas to paint into; %zu stamps skipped", points.size());
        return;
    }
    if (!getTarget()) {
        log("Scribble: no target to paint with; %zu stamps skipped", points.size());
        return;
    }
    Sprite* picture = canvas->getSprite();
    // The canvas picture is drawn by its render texture, not as a child: its place on screen is the render
    // texture's followed by its own.
    const AffineTransform toWorld = canvas->getNodeToWorldTransform() * picture->getNodeToParentTransform();
    // The inverse below divides by this value, so a flat or non-finite transform has to be turned
    // away first.
    const float determinant = toWorld.a * toWorld.d - toWorld.b * toWorld.c;
    if (!std::isfinite(determinant) || determinant == 0) {
        log("Scribble: the canvas has no area on screen (scaled to 0?); %zu stamps skipped", points.size());
        return;
    }
    const AffineTransform toCanvas = toWorld.inverse();
    const Rect bounds(Vec2::ZERO, picture->getContentSize());
    std::vector<Vec2> stamps;
    stamps.reserve(points.size());
    for (const Vec2& point : points) {
        const Vec2 q = toCanvas.apply(point);
        // The test looks at the stamp's centre: a brush 20 wide centred 5 pixels left of the
        // canvas is skipped, although 5 of its columns would reach in.
        if (std::isfinite(q.x) && std::isfinite(q.y) && bounds.containsPoint(q))
            stamps.push_back(q);
    }
    if (stamps.empty())
        return;
    GLProgram* program = getBrushProgram();
    // Stamps land in order, each over the ones before: with the target pixel following the canvas they are
    // plain quads of one state, drawn together in one pass; otherwise each gets its corner and a draw.
    const bool together = placeTargetByCanvas(program);
    engine::RefPtr<GLProgram> held;
    if (!together) {
        // Queued commands keep the program they set.
        held.reset(program);
        program->setUniformInt("i_target_from_canvas", 0);
    }
    canvas->begin();
    for (const Vec2& q : stamps) {
        if (!together) {
            const Vec2 corner = targetCorner(q);
            // The corner has to be set when the queue is drawn, not now: set directly, the last
            // stamp's corner would apply to them all. Using the brush's own global z keeps each
            // command just ahead of its stamp's draw.
            renderer->addStateCommand(_brush->getGlobalZOrder(), [held, corner]() {
                held->setUniformVec2("v_texCoord_target", corner);
            });
        }
        _brush->setPosition(q);
        _brush->visit();
    }
    canvas->end();
    // Drawing the queue here lets the caller change the brush or its uniforms straight after
    // without altering these stamps.
    renderer->render();
}

// Concerns how the canvas texture is sampled when shown; the brush's edges are governed separately
// by setAntiAliasingBrush.
void Scribble::antiAliasing(RenderTexture* canvas) {
    if (canvas && canvas->getTexture())
        canvas->getTexture()->setAntiAliasTexParameters();
}

void Scribble::disAntiAliasing(RenderTexture* canvas) {
    if (canvas && canvas->getTexture())
        canvas->getTexture()->setAliasTexParameters();
}
