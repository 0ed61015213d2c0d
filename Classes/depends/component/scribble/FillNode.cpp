/*
 * Joins stroke painting and region colouring by giving both the same canvas and the same pattern.
 */
#include "FillNode.h"

#include "ColoringLineFrameNode.h"
#include "Pattern.h"

using namespace engine;

FillNode* FillNode::create(const Size& size) {
    return createAutoreleased<FillNode>(size);
}

bool FillNode::init(const Size& size) {
    if (!ScribblePatternNode::init(size))
        return false;
    // The base initialisation must come first, since it supplies the canvas shared here.
    _coloringNode = ColoringLineFrameNode::createWithCanvas(_canvas);
    if (!_coloringNode)
        return false;
    const Size own = _coloringNode->getContentSize();
    // Centres the colouring node on this node's origin: 256 x 256 goes to (-128, -128).
    _coloringNode->setPosition(-own.width / 2, -own.height / 2);
    addChild(_coloringNode);
    return true;
}

bool FillNode::setPattern(const std::string& lineArtPath, bool async, int tolerance) {
    if (!ScribbleLineFrameNode::setPattern(lineArtPath, async, tolerance))
        return false;
    // The base call above has to set _patternNode before it is shared.
    _coloringNode->setPattern(_patternNode);
    _coloringNode->setBrushShader();
    _coloringNode->setStartColor(Color4B(255, 0, 0, 255));
    _coloringNode->setColoringMode(ColoringNode::kColorModelPlat);
    return true;
}

void FillNode::loadEnded() {
    ScribbleLineFrameNode::loadEnded();
    _coloringNode->updatePattern();
}
