/*
 * Colours regions from a map that a pattern fills in the background. setPattern() with a path
 * makes this node the pattern's delegate and starts the fill; loadEnded() then takes the finished
 * pixels through updatePattern() before it tells the outside delegate. Until a map has arrived
 * there is no template image, and coloring() returns false.
 */
#include "ColoringLineFrameNode.h"

#include "Pattern.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

using namespace engine;

ColoringLineFrameNode* ColoringLineFrameNode::create(const std::string& path) {
    return createAutoreleased<ColoringLineFrameNode>(path);
}

ColoringLineFrameNode* ColoringLineFrameNode::createWithCanvas(RenderTexture* canvas) {
    return createAutoreleased<ColoringLineFrameNode>(canvas);
}

ColoringLineFrameNode::~ColoringLineFrameNode() {
    // Another owner may still hold the pattern, so the delegate is cleared before the release; a
    // later loadEnded() would otherwise reach a destroyed node.
    if (_patternNode)
        _patternNode->setDelegate(nullptr);
    safeRelease(_patternNode);
}

bool ColoringLineFrameNode::init(const std::string& path) {
    return ColoringNode::init(path, path);
}

bool ColoringLineFrameNode::init(RenderTexture* canvas) {
    if (!Node::init() || !canvas || !canvas->getSprite()) {
        log("ColoringLineFrameNode: no canvas to colour into");
        return false;
    }
    assignRetained(_canvas, canvas);
    setContentSize(canvas->getSprite()->getContentSize());
    return true;
}

void ColoringLineFrameNode::setPatternNode(Pattern* pattern) {
    if (_patternNode == pattern)
        return;
    if (_patternNode) {
        _patternNode->setDelegate(nullptr);
        _patternNode->removeFromParent();
    }
    assignRetained(_patternNode, pattern);
}

bool ColoringLineFrameNode::setPattern(const std::string& lineArtPath, int tolerance) {
    Pattern* pattern = Pattern::create(lineArtPath);
    if (!pattern) {
        log("ColoringLineFrameNode: no pattern of \"%s\"", lineArtPath.c_str());
        return false;
    }
    setPatternNode(pattern);
    // Set before the fill starts, because fillPatternAsync() copies the tolerance when called; a
    // later change does not reach a running fill.
    pattern->setBoundaryTolerance(tolerance);
    pattern->setDelegate(this);
    pattern->setVisible(false);
    addChild(pattern, -1);
    Sprite* shape = Sprite::createWithTexture(pattern->getLineArt()->getTexture());
    if (!shape)
        return false;
    const Size size = shape->getContentSize();
    // The shape is no child of this node; renderTemplate() visits it directly. A 200 x 100 shape
    // is centred at (100, 50) to cover the canvas from its origin.
    shape->setPosition(size.width / 2, size.height / 2);
    setTemplate(shape);
    setBrushShader();
    pattern->fillPatternAsync();
    return true;
}

// Sets no delegate or parent and starts no fill. The caller still has to run setBrushShader() for
// the new template, and updatePattern() once the map is ready.
void ColoringLineFrameNode::setPattern(Pattern* pattern) {
    if (!pattern || !pattern->getLineArt()) {
        log("ColoringLineFrameNode: no pattern to take");
        return;
    }
    setPatternNode(pattern);
    Sprite* shape = Sprite::createWithTexture(pattern->getLineArt()->getTexture());
    if (!shape)
        return;
    const Size size = shape->getContentSize();
    shape->setPosition(size.width / 2, size.height / 2);
    setTemplate(shape);
    setContentSize(size);
}

void ColoringLineFrameNode::updatePattern() {
    if (!_template || !_patternNode)
        return;
    if (GLProgram* p = program()) {
        p->setUniformTexture("s_texture_shape", _template->getTexture()->getName());
        const Size size = _template->getContentSize();
        p->setUniformVec2("v_texture_shape_size", size.width, size.height);
    }
    // One image feeds both calls, so touched colours and region boxes agree. When it is null both
    // are emptied, and coloring() refuses touches.
    Image* map = _patternNode->getPatternImage();
    setTemplateImage(map);
    setShapeBoundsTexture(getShapeBounds(map));
}

void ColoringLineFrameNode::loadPercent(Pattern* pattern, float percent) {
    if (_delegate)
        _delegate->loadPercent(pattern, percent);
}

void ColoringLineFrameNode::loadEnded(Pattern* pattern) {
    updatePattern();
    if (_delegate)
        _delegate->loadEnded(pattern);
    if (_debug && _patternNode) {
        debugPattern(true);
        _patternNode->savePattern(FileUtils::getInstance()->getWritablePath() + "pattern_debug.png");
    }
}

void ColoringLineFrameNode::debugPattern(bool debug) {
    _debug = debug;
    if (!debug)
        return;
    if (_lineFrame)
        _lineFrame->setVisible(false);
    if (_patternNode)
        _patternNode->setVisible(true);
    // Cleared to transparent, because a pattern added at z -1 lies below the canvas and opaque
    // pixels would hide it.
    if (_canvas)
        _canvas->clear(0, 0, 0, 0);
}
