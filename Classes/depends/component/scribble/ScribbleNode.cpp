/*
 * Holds an offscreen canvas, the brush engine that stamps into it and the target sprites loaded by
 * path. Brush points go to the engine together with the canvas, while whole sprites and images are
 * drawn straight into the canvas without the brush. The constructor installs the engine and init
 * makes the canvas, so painting and resetting need an init that succeeded. useEngine lets a
 * subclass swap the engine and puts the new one in the same starting state.
 */
#include "ScribbleNode.h"

#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2ext.h>

#include <cmath>
#include <new>

using namespace engine;

namespace {
// Beyond any GL texture; keeps the float-to-int conversions defined.
constexpr float kLargestCanvas = 1e5f;

// The lower bound keeps a size such as 0.9 from being cut to 0 pixels. NaN fails the comparisons,
// so it is refused too.
bool drawableSize(double width, double height) {
    return width >= 1 && height >= 1 && width < kLargestCanvas && height < kLargestCanvas;
}
} // namespace

ScribbleNode* ScribbleNode::create(const Size& size) {
    return engine::createAutoreleasedWith(new (std::nothrow) ScribbleNode(),
                                          [&](ScribbleNode* object) { return object->init(size); });
}

ScribbleNode::ScribbleNode() {
    useEngine(std::make_unique<Scribble>(Sprite::create()));
}

// Nothing is carried over from the engine before: a brush, target or setting given to it has to be
// given again.
void ScribbleNode::useEngine(std::unique_ptr<Scribble> engine) {
    _scribble = std::move(engine);
    // Every painter compiles a program of its own, so that its uniforms are its own.
    _scribble->setBrushShader();
    _scribble->setBrushType(Scribble::kBrushReplace);
    _scribble->setTargetSolid(true, 1.0f);
}

ScribbleNode::~ScribbleNode() {
    // The engine goes first, while the canvas and the cached targets it worked with are still
    // held.
    _scribble.reset();
    safeRelease(_canvas);
    _targetCache.clear();
}

// held is the caller's own member, passed by reference so that it is updated here. No reference is
// taken for it; the node's lifetime rests on being a child.
void ScribbleNode::showInstead(Node*& held, Node* node, const Vec2& position) {
    if (held)
        held->removeFromParent();
    held = node;
    if (!node)
        return;
    node->setPosition(position);
    addChild(node);
}

bool ScribbleNode::init(const Size& size) {
    if (!Node::init())
        return false;
    _canvasSize = size;
    // Checked before the casts below, which would be undefined for a float too large for an int.
    if (!drawableSize(size.width, size.height)) {
        log("ScribbleNode: no canvas of %g x %g", size.width, size.height);
        return false;
    }
    // The casts drop fractions: a width of 256.7 makes a texture 256 pixels wide, while
    // _canvasSize keeps 256.7.
    _canvas = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height),
                                    RenderTexture::PixelFormat::RGBA8888, 0);
    if (!_canvas)
        return false;
    // A reference of the painter's own beside the one for the child, matched by the release in the
    // destructor.
    _canvas->retain();
    addChild(_canvas);
    setContentSize(size);
    return true;
}

bool ScribbleNode::useBrush(const std::string& path, Scribble::BrushType type, float scale) {
    log("Warning: Dot use this function frequently");
    if (path.empty())
        return false;
    Texture2D* texture = loadBrushTexture(path, scale);
    ENGINE_ASSERT(texture, "brush is null");
    if (!texture)
        return false;
    // Reached only with a loaded texture, so a failed load leaves both the brush and its type as
    // they were.
    _scribble->setBrush(texture);
    // A new picture resets the sprite's blend.
    _scribble->setBrushType(type);
    return true;
}

// A scaled brush is loaded and drawn anew on each call and is not entered in the texture cache
// here, so repeated calls repeat that work.
Texture2D* ScribbleNode::loadBrushTexture(const std::string& path, float scale) {
    // A scale within 0.001 of 1 counts as unscaled: 1.0005 takes the cached image, 1.01 draws a
    // copy.
    if (std::fabs(static_cast<double>(scale) - 1.0) <= 0.001)
        return Director::getInstance()->getTextureCache()->addImage(path);
    // Drawn once at the scale into a texture of its own, so that the brush sprite stays at scale 1.
    Sprite* picture = Sprite::create(path);
    if (!picture)
        return nullptr;
    const Size size = picture->getContentSize();
    const double width = static_cast<double>(size.width) * scale,
                 height = static_cast<double>(size.height) * scale;
    // Zero and negative scales end here as well, since they give sides below one pixel.
    if (!drawableSize(width, height)) {
        log("ScribbleNode: brush \"%s\" at scale %g has no size", path.c_str(), scale);
        return nullptr;
    }
    RenderTexture* copy =
        RenderTexture::create(static_cast<int>(width), static_cast<int>(height),
                              RenderTexture::PixelFormat::RGBA8888, GL_DEPTH24_STENCIL8_OES);
    if (!copy)
        return nullptr;
    copy->getTexture()->setAliasTexParameters();
    picture->setScale(scale);
    // The sprite is placed by its centre, so a 40 pixel wide picture at scale 0.5 goes to x = 10
    // and fills a copy 20 pixels wide.
    picture->setPosition(size.width * scale / 2, size.height * scale / 2);
    // The copy stores its bottom row first; drawn upside down it holds the picture's top row first, as an
    // image texture does, so that the brush does not stamp upside down.
    picture->setFlippedY(true);
    copy->begin();
    picture->visit();
    copy->end();
    return copy->getTexture();
}

bool ScribbleNode::useBrush(Scribble::BrushType type) {
    _scribble->setBrushType(type);
    return true;
}

bool ScribbleNode::addTarget(const std::string& path, const Vec2& position) {
    // A known path returns early, so the position given is not applied to the kept sprite.
    if (_targetCache.at(path))
        return true;
    Sprite* target = Sprite::create(path);
    if (!target) {
        log("ScribbleNode: target \"%s\" did not load; the target stays as it was", path.c_str());
        return false;
    }
    target->setPosition(position);
    _targetCache.insert(path, target);
    return true;
}

bool ScribbleNode::addTarget(const std::string& path) {
    return addTarget(path, Vec2(_canvasSize.width / 2, _canvasSize.height / 2));
}

bool ScribbleNode::useTarget(const std::string& path, const Vec2& position) {
    if (!addTarget(path, position))
        return false;
    Sprite* target = _targetCache.at(path);
    // Needed although addTarget got the position too, because that one places only a newly made
    // sprite.
    target->setPosition(position);
    _scribble->setTarget(target);
    return true;
}

bool ScribbleNode::useTarget(const std::string& path) {
    if (!addTarget(path))
        return false;
    _scribble->setTarget(_targetCache.at(path));
    return true;
}

// A sprite handed in directly is not entered in the path cache, so it cannot be chosen again by
// path.
bool ScribbleNode::useTarget(Sprite* target, const Vec2& position) {
    if (!target) {
        log("ScribbleNode: no target sprite");
        return false;
    }
    target->setPosition(position);
    _scribble->setTarget(target);
    return true;
}

bool ScribbleNode::useTarget(Sprite* target) {
    if (!target) {
        log("ScribbleNode: no target sprite");
        return false;
    }
    _scribble->setTarget(target);
    return true;
}

bool ScribbleNode::resetCanvas() {
    Sprite* picture = _canvas->getSprite();
    // Opacity and colour belong to the sprite that shows the canvas, not to its pixels; clearing
    // alone would leave a faded or tinted canvas faded or tinted.
    picture->setOpacity(255);
    picture->setColor(Color3B::WHITE);
    _canvas->clear(0, 0, 0, 0);
    return true;
}

bool ScribbleNode::setBrushSolid(bool solid, float rate) {
    _scribble->setTargetSolid(solid, rate);
    return true;
}

void ScribbleNode::setBrushAlphaTestValue(float value) {
    _scribble->setBrushAlphaTestValue(value);
}

void ScribbleNode::setAntiAliasingBrush(bool antiAliasing) {
    _scribble->setAntiAliasingBrush(antiAliasing);
}

void ScribbleNode::antiAliasing() {
    _scribble->antiAliasing(_canvas);
}

void ScribbleNode::disAntiAliasing() {
    _scribble->disAntiAliasing(_canvas);
}

void ScribbleNode::paint(Sprite* sprite) {
    if (!sprite) {
        log("ScribbleNode: no sprite to paint");
        return;
    }
    drawIntoCanvas(sprite);
}

void ScribbleNode::paint(const std::string& imagePath) {
    Sprite* picture = Sprite::create(imagePath);
    if (!picture) {
        log("ScribbleNode: image \"%s\" did not load; the canvas stays as it was", imagePath.c_str());
        return;
    }
    picture->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    picture->setPosition(0, 0);
    drawIntoCanvas(picture);
}

// The sprite is drawn with no parent transform from this painter, so its position is read in
// canvas coordinates.
void ScribbleNode::drawIntoCanvas(Sprite* sprite) {
    _canvas->begin();
    sprite->visit();
    _canvas->end();
}

// The point overloads pass world points on unchanged; a subclass working in another space converts
// them before calling these.
void ScribbleNode::paint(const Vec2& point) {
    _scribble->paint(nullptr, _canvas, point);
}

void ScribbleNode::paint(const Vec2& a, const Vec2& b) {
    _scribble->paint(nullptr, _canvas, a, b);
}

void ScribbleNode::paint(const std::vector<Vec2>& points) {
    _scribble->paint(nullptr, _canvas, points);
}
