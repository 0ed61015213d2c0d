// The part of CommonHelper the scenes use: the lock, delayed calls, touch binding and layer placement.
#include "util/CommonHelper.h"
#include "util/NodeTouch.h"
#include "util/OverlayScene.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/scheduler/Scheduler.h"

#include <cstdlib>

using engine::Director;
using engine::Node;
using engine::Vec2;

CommonHelper* CommonHelper::getInstance() {
    // Never destroyed: scheduler keys and listeners may still name it at exit.
    static CommonHelper* instance = new CommonHelper();
    return instance;
}

// Locks are not counted: the tagged layer on the scene is the whole state, so a second call
// returns early and a single unlockScreen undoes both.
void CommonHelper::lockScreen() {
    Node* scene = sceneForOverlays();
    if (!scene || scene->getChildByTag(kLockTag))
        return;
    const engine::Size visible = Director::getInstance()->getVisibleSize();
    // Alpha 0 hides the layer instead of setVisible(false), because the touch binding takes
    // touches only on visible nodes.
    engine::LayerColor* layer =
        createLayerColor(engine::Rect(0, 0, visible.width, visible.height), engine::Color4B(255, 0, 0, 0));
    if (!layer)
        return;
    // createLayerColor centres the layer on the rectangle's origin. At 960x640 that would cover
    // -480 to 480 across; the zero anchor makes it span 0 to 960.
    layer->setAnchorPoint(Vec2::ZERO);
    layer->setGlobalZOrder(65534.0f);
    layer->setLocalZOrder(65534);
    layer->setTag(kLockTag);
    scene->addChild(layer);
    addNodeEvent(layer, nullptr, true);
}

void CommonHelper::unlockScreen() {
    removeOverlay(kLockTag);
}

std::string CommonHelper::delayInvoked(float delay, const std::function<void()>& callback, Node* node) {
    if (!callback) {
        engine::log("CommonHelper::delayInvoked: no callback; nothing scheduled");
        return "";
    }
    // Scheduler entries share this object as their target, so a fresh key keeps simultaneous calls
    // apart. A call bound to a node is not registered under the key and is stopped through the
    // node's actions.
    const std::string key = randomUUID(false);
    if (node) {
        node->runAction(
            engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(callback)));
    } else {
        Director* director = Director::getInstance();
        // The lambda holds its own copy of the callback, but whatever that refers to must still be
        // alive when the delay ends.
        director->getScheduler()->schedule([callback](float) { callback(); }, this, 0.0f, 0, delay,
                                           director->isPaused(), key);
    }
    return key;
}

void CommonHelper::setLayerColorCenterOfScreen(engine::LayerColor* layer) {
    if (!layer)
        return;
    const engine::Size visible = Director::getInstance()->getVisibleSize();
    layer->setPosition(Vec2(visible.width / 2, visible.height / 2));
    layer->setContentSize(visible);
    layer->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // The anchor counts for placement only with this flag off; a 960x640 layer at (480, 320) then
    // covers exactly 0 to 960 and 0 to 640.
    layer->setIgnoreAnchorPointForPosition(false);
}

bool CommonHelper::isAncestorsVisible(Node* node) {
    return !node || node->isVisibleWithAncestors();
}

// An origin of (100, 50) with size 200x80 gives a layer over 0 to 200 across and 10 to 90 up. A
// caller who means the origin as the lower-left corner must zero the anchor afterwards, as
// lockScreen does.
engine::LayerColor* CommonHelper::createLayerColor(const engine::Rect& rect, const engine::Color4B& color) {
    engine::LayerColor* layer = engine::LayerColor::create(color);
    if (!layer)
        return nullptr;
    layer->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setPosition(rect.origin);
    layer->setContentSize(rect.size);
    return layer;
}

void CommonHelper::setNodeEvent(Node* node, bool move, const EventCallback& callback, bool swallow) {
    if (!node) {
        engine::log("CommonHelper::setNodeEvent: no node to bind");
        return;
    }
    bindNodeTouch(node, Director::getInstance()->getEventDispatcher(), move, swallow,
                  [callback](Node* touched, int phase, engine::Touch* touch, engine::Event* event) {
                      // The braces fill _EventParams by position, so this list must follow the
                      // order of its fields.
                      if (callback)
                          callback({touched, phase, touch, event});
                  });
}

void CommonHelper::addNodeEvent(Node* node, const EventCallback& callback, bool swallow) {
    setNodeEvent(node, false, callback, swallow);
}

void CommonHelper::addNodeMoveEvent(Node* node, const EventCallback& callback) {
    setNodeEvent(node, true, callback, true);
}

std::string CommonHelper::randomUUID(bool lowerCase) {
    const char base = lowerCase ? 'a' : 'A';
    std::string uuid(36, '-');
    for (size_t i = 0; i < uuid.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            continue;
        // lrand48 is never negative, so the remainder stays within 0 to 25: 27 gives 1, hence 'B'
        // or 'b'. The skipped positions keep the dash from the initial fill.
        uuid[i] = static_cast<char>(base + lrand48() % 26);
    }
    return uuid;
}

void CommonHelper::setPositionBy(Node* node, float dx, float dy) {
    if (node)
        node->setPosition(node->getPosition() + Vec2(dx, dy));
}

engine::Rect CommonHelper::getNodeRect(Node* node) {
    if (!node)
        return engine::Rect();
    return engine::Rect(node->convertToWorldSpace(Vec2::ZERO), node->getContentSize());
}

bool CommonHelper::isPointInNode(const Vec2& point, Node* node) {
    // The point must be in world space, like the rectangle it is tested against.
    return node && getNodeRect(node).containsPoint(point);
}
