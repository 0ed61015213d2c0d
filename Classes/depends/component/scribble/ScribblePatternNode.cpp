/*
 * Connects the canvas painter to a ScribblePattern engine and passes the region settings on to it.
 * A pattern and a pattern colour together decide where paint may land, and the target decides what
 * is painted there.
 */
#include "ScribblePatternNode.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

using namespace engine;

ScribblePatternNode* ScribblePatternNode::create(const Size& size) {
    return createAutoreleased<ScribblePatternNode>(size);
}

ScribblePatternNode::ScribblePatternNode() {
    // Set in the constructor so that getScribble(), which casts without a check, has a
    // ScribblePattern to return from the start.
    useEngine(std::make_unique<ScribblePattern>(Sprite::create()));
}

ScribblePatternNode::~ScribblePatternNode() {
    safeRelease(_patternImage);
}

bool ScribblePatternNode::init(const Size& size) {
    if (!ScribbleNode::init(size))
        return false;
    // The pattern shader scales colour and alpha alike by the pattern's alpha, so blending that
    // multiplied by alpha again would darken soft edges.
    _canvas->getSprite()->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    return true;
}

bool ScribblePatternNode::setPattern(const std::string& path, const Vec2& position) {
    Sprite* pattern = Sprite::create(path);
    auto* image = new Image();
    image->autorelease();
    if (!pattern || !image->initWithImageFile(path)) {
        log("ScribblePatternNode: pattern \"%s\" did not load; the pattern stays as it was", path.c_str());
        return false;
    }
    // Smoothing would mix colours where regions meet: a border between red 200 and red 100 could
    // read 150, which belongs to neither region.
    pattern->getTexture()->setAliasTexParameters();
    pattern->setPosition(position);
    getScribble()->setPattern(pattern);
    assignRetained(_patternImage, image);
    return true;
}

bool ScribblePatternNode::setPattern(const std::string& path) {
    return setPattern(path, Vec2(_canvasSize.width / 2, _canvasSize.height / 2));
}

void ScribblePatternNode::setTolerance(int tolerance) {
    getScribble()->setTolerance(tolerance);
}

// The shader compares red, green and blue only; the alpha given here does not affect the match.
void ScribblePatternNode::setPatternColor(const Color4B& colour) {
    getScribble()->setPatternColor(colour);
}

bool ScribblePatternNode::useTarget(const Color4B& colour) {
    getScribble()->setTarget(colour);
    return true;
}
