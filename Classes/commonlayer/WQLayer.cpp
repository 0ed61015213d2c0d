/*
 * Splits a screen into background, content and UI sub-layers and connects it to the back key while
 * it is on the scene. init has to succeed before the addTo functions are used, since they only log
 * and drop the node when a sub-layer is missing. onEnter and onExit pair the registration with the
 * key dispatcher, so an override of either must call the one here.
 */
#include "commonlayer/WQLayer.h"

#include "commonlayer/KeypadDispatchCenter.h"
#include "engine/base/Log.h"

namespace {
void addTo(engine::Layer* layer, engine::Node* node, int zOrder, int tag, const char* where) {
    if (!layer || !node) {
        engine::log("WQLayer::%s: %s", where, layer ? "no node" : "layer not initialised");
        return;
    }
    layer->addChild(node, zOrder, tag);
}

engine::Layer* makeSubLayer(engine::Layer* parent, int zOrder) {
    engine::Layer* layer = engine::Layer::create();
    if (layer) {
        layer->setPosition(engine::Vec2::ZERO);
        parent->addChild(layer, zOrder);
    }
    return layer;
}
} // namespace

bool WQLayer::init() {
    if (!engine::Layer::init())
        return false;
    _backFunc = nullptr;
    // A node's z order counts only within its sub-layer: a background node at 1000 still lies
    // below a content node at 0, because their parents are at 0 and 50.
    _bgLayer = makeSubLayer(this, 0);
    _contentLayer = makeSubLayer(this, 50);
    _uiLayer = makeSubLayer(this, 100);
    return _bgLayer && _contentLayer && _uiLayer;
}

void WQLayer::onEnter() {
    KeypadDispatchCenter::getInstance()->addDelegate(this);
    engine::Layer::onEnter();
}

void WQLayer::onExit() {
    engine::Layer::onExit();
    KeypadDispatchCenter::getInstance()->removeDelegate(this);
}

bool WQLayer::onBackKeyDown() {
    // Without a functor the answer is false; otherwise the functor's own result is passed on.
    return _backFunc ? _backFunc() : false;
}

void WQLayer::addToBgLayer(engine::Node* node, int zOrder, int tag) {
    addTo(_bgLayer, node, zOrder, tag, "addToBgLayer");
}

void WQLayer::addToContentLayer(engine::Node* node, int zOrder, int tag) {
    addTo(_contentLayer, node, zOrder, tag, "addToContentLayer");
}

void WQLayer::addToUILayer(engine::Node* node, int zOrder, int tag) {
    addTo(_uiLayer, node, zOrder, tag, "addToUILayer");
}

bool WQLayer::isNodeVisiable(engine::Node* node) const {
    return node && node->isVisibleWithAncestors();
}
