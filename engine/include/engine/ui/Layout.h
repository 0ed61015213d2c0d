// A panel: a widget that holds others, with an optional background colour and picture (stretched over its
// size) and, when clipping is on, nothing of its children drawn or touched outside its rectangle. The clip is
// the box around the rectangle in world space. Touch is off from the start; anchor (0, 0).
#pragma once

#include "engine/ui/Widget.h"

#include <string>

namespace engine {

class Texture2D;

namespace ui {

class Layout : public Widget {
public:
    static Layout* create();
    bool init() override;
    ~Layout() override;

    // An alpha of 0 (the default) draws no colour.
    void setBackgroundColor(const Color4B& color) { _backgroundColor = color; }
    const Color4B& getBackgroundColor() const { return _backgroundColor; }
    // An empty name removes the picture; one that does not load is logged and none is shown.
    void setBackgroundImage(const std::string& path);
    Texture2D* getBackgroundImage() const { return _backgroundImage; }

    void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const { return _clippingEnabled; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    Layout() = default;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);
    bool isClippingChildren() const override { return _clippingEnabled; }

private:
    Color4B _backgroundColor = Color4B::TRANSPARENT;
    Texture2D* _backgroundImage = nullptr;
    bool _clippingEnabled = false;
};

} // namespace ui
} // namespace engine
