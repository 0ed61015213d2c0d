// A full-screen colour layer for pop-up panels that swallows every touch while it is shown, comes in by
// growing from the centre or by sliding up from below the screen, and leaves the same way before it
// removes itself.
//
//   PopLayer* panel = PopLayer::create(Color4B(0, 0, 0, 120));
//   scene->addChild(panel);
//   panel->showWithMove(0.3f);
//   ...
//   panel->HideWithMove(0.3f);   // slides down, then leaves its parent
//
// A hidden layer (or one under a hidden parent) lets touches through. Engine thread only.
#pragma once

#include "util/NodeTouchListener.h"

#include "engine/scene/Layer.h"

#include <functional>

class PopLayer : public engine::LayerColor {
public:
    using TouchBeganCallback = std::function<void(PopLayer* layer)>;

    static PopLayer* create(const engine::Color4B& color);
    virtual bool init(const engine::Color4B& color);

    // Told of every touch that reaches the layer, shown or not.
    void setTouchBeganCallback(const TouchBeganCallback& callback) { _touchBeganCallback = callback; }

    // Grows from nothing at the centre of the screen.
    void showWithScale(float duration);
    // Shrinks to nothing, then hides and leaves its parent.
    void HideWithScale(float duration);
    // Slides up from just below the screen; ignored while a slide-in is under way or shown.
    void showWithMove(float duration);
    // Slides down off the screen, then hides and leaves its parent.
    void HideWithMove(float duration);

    bool canShowByMove() const { return _canShowByMove; }

protected:
    PopLayer() = default;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

    bool touchBegan();

    NodeTouchListener _touchListener;
    engine::Size _layerSize;
    bool _canShowByMove = true;
    TouchBeganCallback _touchBeganCallback;
};
