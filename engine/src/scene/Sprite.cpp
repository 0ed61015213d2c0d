/*
 * Draws a rectangle of a texture as one coloured quad. The factories that take a picture all end
 * in initWithTexture, which sets the texture and then the rectangle. Changes to rectangle, colour
 * or opacity only mark the quad stale; draw rebuilds it through buildQuad when needed, writes the
 * corner positions on each call and hands the quad to the renderer. The sprite holds one reference
 * to its texture until the destructor releases it.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& filename) {
    return createAutoreleasedWith(new (std::nothrow) Sprite(),
                                  [&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return createAutoreleasedWith(new (std::nothrow) Sprite(), [&](Sprite* s) {
        Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
        // A failed load gives false here, before the rectangle is used.
        return texture && s->initWithTexture(texture, rect);
    });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createAutoreleasedWith(new (std::nothrow) Sprite(),
                                  [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createAutoreleasedWith(new (std::nothrow) Sprite(),
                                  [&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createAutoreleasedWith(new (std::nothrow) Sprite(),
                                  [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite::~Sprite() {
    safeRelease(_texture);
}

bool Sprite::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    if (!texture) {
        log("Sprite: cannot load image \"%s\"", filename.c_str());
        return false;
    }
    return initWithTexture(texture);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture)
        return false;
    // The rectangle covers the whole picture, from zero to the texture's content size.
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) {
        log("Sprite: no texture");
        return false;
    }
    init();
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: no sprite frame");
        return false;
    }
    return initWithTexture(frame->getTexture(), frame->getRect());
}

// A failed load leaves the old picture and rectangle in place. On success the rectangle is reset
// to the full picture, which the overload taking a texture does not do.
void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    if (!texture) {
        log("Sprite: cannot load image \"%s\"", filename.c_str());
        return;
    }
    setTexture(texture);
    setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
}

// Keeps the current rectangle, so callers that change to a differently laid out picture must call
// setTextureRect next. Null is accepted: draw then skips the sprite.
void Sprite::setTexture(Texture2D* texture) {
    assignRetained(_texture, texture);
    // Straight-alpha pictures blend by their alpha; a new texture resets the blend as the default.
    _blendFunc = texture && !texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_NON_PREMULTIPLIED
                                                              : BlendFunc::ALPHA_PREMULTIPLIED;
}

void Sprite::setTextureRect(const Rect& rect) {
    _rect = rect;
    _quadDirty = true;
    // draw takes the corner positions from the content size, so the quad always follows the
    // rectangle's size.
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame)
        return;
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect());
}

// Builds a new frame on each call instead of returning the one that was set, so compare with
// isFrameDisplayed, which looks at texture and rectangle, and not by pointer.
SpriteFrame* Sprite::getSpriteFrame() const {
    return _texture ? SpriteFrame::createWithTexture(_texture, _rect) : nullptr;
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == _texture && frame->getRect() == _rect;
}

void Sprite::updateDisplayedOpacity(uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    // The displayed opacity is baked into the vertex colours, so the quad must be rebuilt after
    // the node has worked it out.
    _quadDirty = true;
}

void Sprite::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    _quadDirty = true;
}

// Fills colours and texture coordinates and leaves the positions zero for draw to set. The texture
// must not be null. Its size and alpha mode are remembered so that draw can tell when they no
// longer match.
void Sprite::buildQuad() {
    _quadTextureWide = _texture->getPixelsWide();
    _quadTextureHigh = _texture->getPixelsHigh();
    _quadPremultiplied = _texture->hasPremultipliedAlpha();
    _quadDirty = false;

    const float texW = static_cast<float>(_quadTextureWide);
    const float texH = static_cast<float>(_quadTextureHigh);
    // Pixels become fractions of the texture: x 32 and width 64 in a texture 256 wide give u0 =
    // 0.125 and u1 = 0.375.
    float u0 = _rect.getMinX() / texW, u1 = _rect.getMaxX() / texW;
    float vTop = _rect.getMinY() / texH, vBottom = _rect.getMaxY() / texH;
    if (_flippedX)
        std::swap(u0, u1);
    if (_flippedY)
        std::swap(vTop, vBottom);

    // Premultiplied textures need the colour scaled by alpha as well: at opacity 128 a red of 200
    // becomes 100, while with straight alpha it stays 200 and only the alpha channel carries the
    // opacity.
    const float alpha = _displayedOpacity / 255.0f;
    const bool premultiply = _quadPremultiplied;
    const Color4B c(static_cast<uint8_t>(_displayedColor.r * (premultiply ? alpha : 1.0f)),
                    static_cast<uint8_t>(_displayedColor.g * (premultiply ? alpha : 1.0f)),
                    static_cast<uint8_t>(_displayedColor.b * (premultiply ? alpha : 1.0f)),
                    _displayedOpacity);
    _quad[0] = {0, 0, c, u0, vBottom};
    _quad[1] = {0, 0, c, u0, vTop};
    _quad[2] = {0, 0, c, u1, vTop};
    _quad[3] = {0, 0, c, u1, vBottom};
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    // Besides saving work, this keeps a null texture away from buildQuad and the calls below.
    if (!_texture || _displayedOpacity == 0)
        return;
    // setTexture does not mark the quad stale. These comparisons catch a texture of another size
    // or alpha mode; one that matches in both can reuse the quad, since its name is read afresh
    // below.
    if (_quadDirty || _quadTextureWide != _texture->getPixelsWide() ||
        _quadTextureHigh != _texture->getPixelsHigh() ||
        _quadPremultiplied != _texture->hasPremultipliedAlpha())
        buildQuad();
    // The corners bottom-left, top-left, top-right, bottom-right exactly as transform.apply places them:
    // the terms a corner's zero coordinate multiplies add nothing.
    const float w = _contentSize.width, h = _contentSize.height;
    // Each product serves two corners. With a = 2, width 10 and tx = 5, aw is 20 and the
    // bottom-right corner lands at x = 25.
    const float aw = transform.a * w, bw = transform.b * w, ch = transform.c * h, dh = transform.d * h;
    _quad[0].x = transform.tx;
    _quad[0].y = transform.ty;
    _quad[1].x = ch + transform.tx;
    _quad[1].y = dh + transform.ty;
    _quad[2].x = aw + ch + transform.tx;
    _quad[2].y = bw + dh + transform.ty;
    _quad[3].x = aw + transform.tx;
    _quad[3].y = bw + transform.ty;
    // A program set on the sprite wins over the shared texture-and-colour program.
    GLProgram* program = _glProgram ? _glProgram : GLProgramCache::getInstance()->getTextureColorProgram();
    renderer->addQuad(_globalZOrder, _texture->getName(), program, _blendFunc, _quad);
}

} // namespace engine
