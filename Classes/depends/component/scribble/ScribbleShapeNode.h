// A canvas painter whose strokes stay where a shape picture is opaque: the brush engine is a ScribbleShape.
// The canvas shows with premultiplied blending.
//
//   ScribbleShapeNode* painter = ScribbleShapeNode::create(Size(256, 256));
//   painter->setShape("content/DIY/shape/star.png");   // at the canvas centre
//   painter->useTargetColor(Color4B(255, 0, 0, 255));
#pragma once

#include "ScribbleNode.h"
#include "ScribblePattern.h"

#include "engine/base/Color.h"

#include <string>

class ScribbleShapeNode : public ScribbleNode {
public:
    static ScribbleShapeNode* create(const engine::Size& size);
    bool init(const engine::Size& size) override;

    // The picture becomes the shape, centred at the position in canvas pixels. False (logged) when it does
    // not load.
    bool setShape(const std::string& path, const engine::Vec2& position);
    bool setShape(const std::string& path);
    void useTargetColor(const engine::Color4B& colour);
    ScribbleShape* getScribble() const { return static_cast<ScribbleShape*>(_scribble.get()); }

protected:
    ScribbleShapeNode();
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);
};
