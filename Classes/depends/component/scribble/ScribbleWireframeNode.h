// A pattern painter that picks its region from the pattern picture under a point, with a wireframe shown
// over the canvas.
//
//   ScribbleWireframeNode* painter = ScribbleWireframeNode::create(Size(256, 256));
//   painter->setPattern("content/DIY/decoration/1a.png");
//   painter->setWireframe(Sprite::create("content/DIY/decoration/1.png"), Vec2::ZERO);
//   painter->setPatternColor(touch);   // the region under the finger
#pragma once

#include "ScribblePatternNode.h"

class ScribbleWireframeNode : public ScribblePatternNode {
public:
    static ScribbleWireframeNode* create(const engine::Size& size);

    // The node (replacing an earlier one) shown at the position; points are read in its space.
    void setWireframe(engine::Node* node, const engine::Vec2& position);
    engine::Node* getWireframe() const { return _wireframe; }
    // The pattern picture's colour at the world point (in the wireframe's space); transparent without
    // either.
    engine::Color4B getPatternColor(const engine::Vec2& worldPoint) const;
    using ScribblePatternNode::setPatternColor;
    void setPatternColor(const engine::Vec2& worldPoint);

protected:
    ScribbleWireframeNode() = default;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

    engine::Node* _wireframe = nullptr;
};
