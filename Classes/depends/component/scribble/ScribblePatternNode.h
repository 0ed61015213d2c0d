// A canvas painter whose strokes stay inside one colour of a pattern picture (a region of a colour-coded
// map): the brush engine is a ScribblePattern. The canvas shows with premultiplied blending.
//
//   ScribblePatternNode* painter = ScribblePatternNode::create(Size(256, 256));
//   painter->setPattern("content/DIY/decoration/1a.png");   // at the canvas centre
//   painter->setPatternColor(Color4B(200, 60, 60, 255));     // the region to paint in
//   painter->useTarget(Color4B(255, 0, 0, 255));
//   painter->paint(from, to);
#pragma once

#include "ScribbleNode.h"
#include "ScribblePattern.h"

#include "engine/base/Color.h"

#include <string>

namespace engine {
class Image;
} // namespace engine

class ScribblePatternNode : public ScribbleNode {
public:
    static ScribblePatternNode* create(const engine::Size& size);
    bool init(const engine::Size& size) override;

    // The picture (nearest filtering) becomes the pattern, centred at the position in canvas pixels; its
    // pixels are kept for reading colours. False (logged) when it does not load.
    bool setPattern(const std::string& path, const engine::Vec2& position);
    bool setPattern(const std::string& path);
    void setTolerance(int tolerance);
    void setPatternColor(const engine::Color4B& colour);
    using ScribbleNode::useTarget;
    bool useTarget(const engine::Color4B& colour);
    engine::Image* getPatternImage() const { return _patternImage; }
    ScribblePattern* getScribble() const { return static_cast<ScribblePattern*>(_scribble.get()); }

protected:
    ScribblePatternNode();
    ~ScribblePatternNode() override;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

    engine::Image* _patternImage = nullptr;
};
