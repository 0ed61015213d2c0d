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

void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    if (!texture) {
        log("Sprite: cannot load image \"%s\"", filename.c_str());
        return;
    }
    setTexture(texture);
    setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
}

void Sprite::setTexture(Texture2D* texture) {
    assignRetained(_texture, texture);
    // Straight-alpha pictures blend by their alpha; a new texture resets the blend as the default.
    _blendFunc = texture && !texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_NON_PREMULTIPLIED
                                                              : BlendFunc::ALPHA_PREMULTIPLIED;
}

void Sprite::setTextureRect(const Rect& rect) {
    _rect = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame)
        return;
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect());
}

SpriteFrame* Sprite::getSpriteFrame() const {
    return _texture ? SpriteFrame::createWithTexture(_texture, _rect) : nullptr;
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == _texture && frame->getRect() == _rect;
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (!_texture || _displayedOpacity == 0)
        return;
    const float texW = static_cast<float>(_texture->getPixelsWide());
    const float texH = static_cast<float>(_texture->getPixelsHigh());
    float u0 = _rect.getMinX() / texW, u1 = _rect.getMaxX() / texW;
    float vTop = _rect.getMinY() / texH, vBottom = _rect.getMaxY() / texH;
    if (_flippedX)
        std::swap(u0, u1);
    if (_flippedY)
        std::swap(vTop, vBottom);

    float alpha = _displayedOpacity / 255.0f;
    bool premultiply = _texture->hasPremultipliedAlpha();
    Color4B c(static_cast<uint8_t>(_displayedColor.r * (premultiply ? alpha : 1.0f)),
              static_cast<uint8_t>(_displayedColor.g * (premultiply ? alpha : 1.0f)),
              static_cast<uint8_t>(_displayedColor.b * (premultiply ? alpha : 1.0f)), _displayedOpacity);

    const float w = _contentSize.width, h = _contentSize.height;
    const Vec2 bl = transform.apply(Vec2(0, 0)), tl = transform.apply(Vec2(0, h));
    const Vec2 tr = transform.apply(Vec2(w, h)), br = transform.apply(Vec2(w, 0));
    V2F_C4B_T2F quad[4] = {{bl.x, bl.y, c, u0, vBottom},
                           {tl.x, tl.y, c, u0, vTop},
                           {tr.x, tr.y, c, u1, vTop},
                           {br.x, br.y, c, u1, vBottom}};
    GLProgram* program = _glProgram ? _glProgram : GLProgramCache::getInstance()->getTextureColorProgram();
    renderer->addQuad(_globalZOrder, _texture->getName(), program, _blendFunc, quad);
}

} // namespace engine
