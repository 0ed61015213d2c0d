/*
 * Confines each stroke to one region of a line drawing. setPattern builds the region map node,
 * hides it beneath the canvas and gives its line art to the brush engine as the mask. Painting a
 * single point reads the map's colour there and makes it the pattern colour; the other paint forms
 * do no lookup here, so they go on in the region picked last. Load progress comes back from the
 * map node and is passed on to this painter's own delegate.
 */
#include "ScribbleLineFrameNode.h"

#include "Pattern.h"

#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <cmath>

using namespace engine;

ScribbleLineFrameNode* ScribbleLineFrameNode::create(const Size& size) {
    return createAutoreleased<ScribbleLineFrameNode>(size);
}

ScribbleLineFrameNode::~ScribbleLineFrameNode() {
    // Left where it is (it may be a child of a node going too); another painter may share it.
    if (_patternNode && _patternNode->getDelegate() == this)
        _patternNode->setDelegate(nullptr);
    safeRelease(_patternNode);
}

void ScribbleLineFrameNode::setPatternNode(Pattern* pattern) {
    Pattern::hold(_patternNode, pattern, this);
}

bool ScribbleLineFrameNode::setPattern(const std::string& lineArtPath, bool async, int tolerance) {
    Pattern* pattern = Pattern::create(lineArtPath);
    if (!pattern) {
        log("ScribbleLineFrameNode: no pattern of \"%s\"", lineArtPath.c_str());
        return false;
    }
    setPatternNode(pattern);
    pattern->setBoundaryTolerance(tolerance);
    pattern->setVisible(false);
    pattern->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    pattern->setPosition(Vec2::ZERO); // the canvas is centred on this painter's origin
    addChild(pattern, -1);
    // The brush engine reads the mask sprite's position as its centre in canvas pixels, so a 256 x
    // 256 canvas needs the line art at (128, 128).
    pattern->getLineArt()->setPosition(_canvasSize.width / 2, _canvasSize.height / 2);
    // Set before the fill starts, so that no progress or end call can come while nobody listens.
    pattern->setDelegate(this);
    getScribble()->setPattern(pattern->getLineArt());
    // Filled on this thread when not async, so that the delegate's loadEnded comes with a map.
    if (async)
        pattern->fillPatternAsync();
    else
        pattern->fillPattern();
    // With async, true means only that the fill was started; the map is ready at loadEnded.
    return true;
}

void ScribbleLineFrameNode::setLineFrame(Node* node, const Vec2& position) {
    showInstead(_lineFrame, node, position);
}

void ScribbleLineFrameNode::paint(const Vec2& point) {
    if (_patternNode) {
        const Vec2 p = _patternNode->convertToNodeSpace(point);
        // Map rows count from the top while node y counts from the bottom: with a height of 100, a
        // y of 30.5 gives row 69.
        const double column = std::trunc(p.x), row = std::trunc(_patternNode->getSize().height - p.y);
        // Outside the map (NaN too) the colour reads as transparent, which no stroke paints in.
        const bool inside = column >= 0 && row >= 0 && column < _patternNode->getSize().width &&
                            row < _patternNode->getSize().height;
        const Color4B c = inside
                              ? _patternNode->getPixelColor(static_cast<int>(column), static_cast<int>(row))
                              : Color4B(0, 0, 0, 0);
        log("lTouchedColor %d %d %d %d", c.r, c.g, c.b, c.a);
        setPatternColor(c);
    }
    ScribbleNode::paint(point);
}

void ScribbleLineFrameNode::loadPercent(float percent) {
    if (_delegate)
        _delegate->loadPercent(_patternNode, percent);
}

void ScribbleLineFrameNode::loadEnded() {
    if (_delegate)
        _delegate->loadEnded(_patternNode);
    // The debug view waits for this call because the map is filled only now.
    if (_debug && _patternNode) {
        debugPattern(true);
        _patternNode->saveDebugPattern();
    }
}

void ScribbleLineFrameNode::loadPercent(Pattern*, float percent) {
    loadPercent(percent);
}

void ScribbleLineFrameNode::loadEnded(Pattern*) {
    loadEnded();
}

void ScribbleLineFrameNode::debugPattern(bool debug) {
    // The flag is kept even when no pattern exists yet, and loadEnded then shows the map later.
    _debug = debug;
    if (debug && _patternNode)
        _patternNode->showForDebug(_lineFrame, _canvas);
}
