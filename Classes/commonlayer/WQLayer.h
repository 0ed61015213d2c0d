// The base of every screen and popup: a layer with three sub-layers (background z 0, content z 50, UI z 100)
// that is offered the back key while it is on stage.
#pragma once

#include "commonlayer/KeypadDelegate.h"
#include "engine/scene/Layer.h"

#include <functional>

class WQLayer : public engine::Layer, public KeypadDelegate {
public:
    CREATE_FUNC(WQLayer);
    bool init() override;

    // Registers with the back-key dispatch before the children enter, so a parent is offered the key after
    // the layers inside it; unregisters after they have left.
    void onEnter() override;
    void onExit() override;

    // The back functor's answer; false when none is set.
    bool onBackKeyDown() override;
    virtual void setBackFunc(const std::function<bool()>& backFunc) { _backFunc = backFunc; }

    void addToBgLayer(engine::Node* node, int zOrder = 0, int tag = engine::Node::INVALID_TAG);
    void addToContentLayer(engine::Node* node, int zOrder = 0, int tag = engine::Node::INVALID_TAG);
    void addToUILayer(engine::Node* node, int zOrder = 0, int tag = engine::Node::INVALID_TAG);
    engine::Layer* getBgLayer() const { return _bgLayer; }
    engine::Layer* getContentLayer() const { return _contentLayer; }
    engine::Layer* getUILayer() const { return _uiLayer; }

    // True when the node and every ancestor up to the root are visible.
    bool isNodeVisiable(engine::Node* node) const;

protected:
    WQLayer() = default;

    engine::Layer* _bgLayer = nullptr;
    engine::Layer* _contentLayer = nullptr;
    engine::Layer* _uiLayer = nullptr;
    std::function<bool()> _backFunc;
};
