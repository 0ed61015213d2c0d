// CommonHelper's pictures: nodes rendered into a render texture, and a sprite redrawn at another scale.
#include "util/CommonHelper.h"
#include "util/NodeCapture.h"

#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2ext.h>
#include <algorithm>

using engine::Director;
using engine::Node;
using engine::RenderTexture;
using engine::Size;
using engine::Vec2;

// Draws the source sprite itself into a new render target and wraps that texture in a second
// sprite. Anchor and position are borrowed for the drawing and put back afterwards. Callers must
// expect null for a null sprite, a missing renderer, a size without pixels or a failed target.
engine::Sprite* CommonHelper::getScaleSprite(engine::Sprite* sprite, float scale) {
    if (!sprite || !Director::getInstance()->getRenderer()) {
        engine::log("CommonHelper::getScaleSprite: %s", sprite ? "no GL view" : "no sprite");
        return nullptr;
    }
    const Size size = sprite->getContentSize();
    // The casts drop fractions: a 101x60 sprite at 0.5 gives a 50x30 target, and a 1x1 sprite at
    // 0.5 gives 0x0 and is refused below.
    const int width = static_cast<int>(size.width * scale);
    const int height = static_cast<int>(size.height * scale);
    if (width <= 0 || height <= 0) {
        engine::log("CommonHelper::getScaleSprite: %dx%d holds no pixel", width, height);
        return nullptr;
    }
    RenderTexture* target = RenderTexture::create(width, height);
    if (!target)
        return nullptr;
    const Vec2 anchor = sprite->getAnchorPoint();
    const Vec2 position = sprite->getPosition();
    // With anchor and position at zero the sprite's corner lies on the target's origin, so the
    // scaled picture fills the target instead of being partly cut off.
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setPosition(Vec2::ZERO);
    sprite->setScale(scale);
    target->begin();
    sprite->visit();
    target->end();
    // Runs the queued drawing now, so that the texture is filled before a sprite is made from it.
    Director::getInstance()->getRenderer()->render();
    // The scale stays, as callers expect.
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);

    engine::Texture2D* texture = target->getTexture();
    texture->setAntiAliasTexParameters();
    engine::Sprite* scaled = engine::Sprite::createWithTexture(texture);
    // A render target's first row is the picture's bottom.
    if (scaled)
        scaled->setFlippedY(true);
    return scaled;
}

RenderTexture* CommonHelper::captureScreen(const std::vector<Node*>& nodes, const Size& size,
                                           bool keepScale) {
    if (!Director::getInstance()->getRenderer() || static_cast<int>(size.width) <= 0 ||
        static_cast<int>(size.height) <= 0) {
        engine::log("CommonHelper::captureScreen: nothing to capture into (%gx%g)", size.width, size.height);
        return nullptr;
    }
    std::vector<Node*> drawn;
    // Null entries are dropped here. A list left empty is not an error and still yields a target.
    std::copy_if(nodes.begin(), nodes.end(), std::back_inserter(drawn), [](Node* node) { return node; });
    const Size visible = Director::getInstance()->getVisibleSize();
    // The larger ratio makes the visible area cover the whole target: for 480x960 out of 960x1280
    // the ratios are 0.5 and 0.75, so 0.75 is used and the width overflows.
    const float scale = keepScale ? 1.0f : std::max(size.width / visible.width, size.height / visible.height);

    RenderTexture* target =
        RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height),
                              RenderTexture::PixelFormat::RGBA8888, GL_DEPTH24_STENCIL8_OES);
    if (!target)
        return nullptr;
    renderNodesCentred(target, drawn, scale, Vec2(size.width / 2, size.height / 2), true);
    target->getTexture()->setAntiAliasTexParameters();
    return target;
}
