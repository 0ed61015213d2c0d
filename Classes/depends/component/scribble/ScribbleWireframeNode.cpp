/*
 * Selects the region to paint by reading the pattern picture's colour under a world point, taken
 * through the wireframe's space.
 */
#include "ScribbleWireframeNode.h"

#include "ScribbleUtil.h"

using namespace engine;

ScribbleWireframeNode* ScribbleWireframeNode::create(const Size& size) {
    return createAutoreleased<ScribbleWireframeNode>(size);
}

void ScribbleWireframeNode::setWireframe(Node* node, const Vec2& position) {
    showInstead(_wireframe, node, position);
}

Color4B ScribbleWireframeNode::getPatternColor(const Vec2& worldPoint) const {
    if (!_wireframe || !_patternImage)
        return Color4B(0, 0, 0, 0);
    // One unit of wireframe space counts as one picture pixel, so both need the same size.
    return ScribbleUtil::getInstance()->getColor(_patternImage, _wireframe->convertToNodeSpace(worldPoint));
}

void ScribbleWireframeNode::setPatternColor(const Vec2& worldPoint) {
    setPatternColor(getPatternColor(worldPoint));
}
