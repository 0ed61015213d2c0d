/*
 * Connects the canvas painter to a ScribbleShape engine, which the constructor installs so that
 * the unchecked cast in getScribble() holds. The shape limits where strokes land, and the target
 * colour fills them.
 */
#include "ScribbleShapeNode.h"

#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace engine;

ScribbleShapeNode* ScribbleShapeNode::create(const Size& size) {
    return createAutoreleased<ScribbleShapeNode>(size);
}

ScribbleShapeNode::ScribbleShapeNode() {
    useEngine(std::make_unique<ScribbleShape>(Sprite::create()));
}

bool ScribbleShapeNode::init(const Size& size) {
    if (!ScribbleNode::init(size))
        return false;
    // Must follow the base init, as it needs the canvas. An anti-aliased brush scales colour and
    // alpha together, which is what premultiplied blending expects.
    _canvas->getSprite()->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    return true;
}

bool ScribbleShapeNode::setShape(const std::string& path, const Vec2& position) {
    Sprite* shape = Sprite::create(path);
    if (!shape) {
        log("ScribbleShapeNode: shape \"%s\" did not load; the shape stays as it was", path.c_str());
        return false;
    }
    shape->setPosition(position);
    // Reached only with a loaded sprite, so a bad path cannot take away the current shape.
    getScribble()->setShape(shape);
    return true;
}

bool ScribbleShapeNode::setShape(const std::string& path) {
    return setShape(path, Vec2(_canvasSize.width / 2, _canvasSize.height / 2));
}

void ScribbleShapeNode::useTargetColor(const Color4B& colour) {
    getScribble()->setTarget(colour);
}
