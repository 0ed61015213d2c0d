/*
 * Builds the two touch-driven colouring nodes by adding the shared touch listener to an otherwise
 * unchanged colouring node.
 */
#include "ColoringTouchNode.h"

using namespace engine;

ColoringTouchNode* ColoringTouchNode::create(const std::string& templatePath,
                                             const std::string& lineFramePath) {
    return createAutoreleased<ColoringTouchNode>(templatePath, lineFramePath);
}

bool ColoringTouchNode::init(const std::string& templatePath, const std::string& lineFramePath) {
    // The listener is registered only after the node has been built, so a failed load leaves none
    // behind.
    return ColoringNode::init(templatePath, lineFramePath) && listen();
}

ColoringLineFrameTouchNode* ColoringLineFrameTouchNode::create(const std::string& path) {
    return createAutoreleased<ColoringLineFrameTouchNode>(path);
}

bool ColoringLineFrameTouchNode::init(const std::string& path) {
    return ColoringLineFrameNode::init(path) && listen();
}
