// Layers: a plain layer sized to the visible area, and a layer filled with one colour.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Placed at (0, 0) with the visible size; the position places its origin (the anchor is only a pivot).
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);
};

// The colour's alpha is the layer's opacity; opacity 0 draws nothing but the layer still takes touches.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    LayerColor() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);
};

} // namespace engine
