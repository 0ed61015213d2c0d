/*
 * Provides a node as large as the visible area and a variant that fills its rectangle with one
 * colour. The LayerColor create() and init() variants end in initWithColor() with a width and
 * height, which runs Layer::init() first and then replaces the size set there.
 */
#include "engine/scene/Layer.h"

#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

bool Layer::init() {
    // With the anchor ignored for position, the layer's corner sits at the parent's origin, while
    // scale and rotation still work about its centre.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getVisibleSize());
    setPosition(Vec2::ZERO);
    return true;
}

LayerColor* LayerColor::create() {
    return createAutoreleased<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    return createAutoreleasedWith(new (std::nothrow) LayerColor(),
                                  [&](LayerColor* layer) { return layer->initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAutoreleasedWith(new (std::nothrow) LayerColor(), [&](LayerColor* layer) {
        return layer->initWithColor(color, width, height);
    });
}

bool LayerColor::init() {
    return initWithColor(Color4B::TRANSPARENT);
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size visible = Director::getInstance()->getVisibleSize();
    return initWithColor(color, visible.width, visible.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init())
        return false;
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (_displayedOpacity == 0)
        return;
    // Opacity 128 gives an alpha of about 0.502, so a red of 200 is stored as 100 while the alpha
    // byte stays 128.
    float alpha = _displayedOpacity / 255.0f;
    // Premultiplied, like every texture.
    Color4B c(static_cast<uint8_t>(_displayedColor.r * alpha),
              static_cast<uint8_t>(_displayedColor.g * alpha),
              static_cast<uint8_t>(_displayedColor.b * alpha), _displayedOpacity);
    const float w = _contentSize.width, h = _contentSize.height;
    const Vec2 corners[4] = {{0, 0}, {0, h}, {w, h}, {w, 0}};
    V2F_C4B_T2F quad[4];
    for (int i = 0; i < 4; ++i) {
        // Corners are transformed here, so the quad carries positions with the node's transform
        // already applied. Its texture coordinates stay 0, as a plain fill needs none.
        Vec2 p = transform.apply(corners[i]);
        quad[i] = {p.x, p.y, c, 0, 0};
    }
    // A program set on the node takes precedence over the plain colour one.
    GLProgram* program = _glProgram
                             ? _glProgram
                             : GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_POSITION_COLOR);
    renderer->addQuad(_globalZOrder, 0, program, BlendFunc::ALPHA_PREMULTIPLIED, quad);
}

} // namespace engine
