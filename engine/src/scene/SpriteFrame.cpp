/*
 * Pairs a texture with the rectangle of it to show. The create calls load through the texture
 * cache and, like clone, meet in initWithTexture, which refuses a null texture.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& filename) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    // Tested before the content size is read from the texture.
    if (!texture)
        return nullptr;
    return createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createAutoreleasedWith(new (std::nothrow) SpriteFrame(),
                                  [&](SpriteFrame* frame) { return frame->initWithTexture(texture, rect); });
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) {
        log("SpriteFrame: no texture");
        return false;
    }
    // The reference taken here is the one the destructor releases.
    assignRetained(_texture, texture);
    _rect = rect;
    return true;
}

SpriteFrame::~SpriteFrame() {
    safeRelease(_texture);
}

// The copy shares the texture but holds its own reference, so either frame may be destroyed first.
SpriteFrame* SpriteFrame::clone() const {
    return createWithTexture(_texture, _rect);
}

} // namespace engine
