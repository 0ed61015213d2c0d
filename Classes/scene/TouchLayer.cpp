/*
 * Puts a visibility test in front of the caller's touch handler and ties the listener to a new
 * layer in the owner's UI.
 */
#include "scene/TouchLayer.h"

#include "commonlayer/WQLayer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "util/CommonHelper.h"

engine::LayerColor* addTouchLayer(WQLayer* owner, engine::EventListenerTouchOneByOne* listener) {
    engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(255, 0, 0, 0));
    if (!layer || !owner || !listener)
        return nullptr;
    CommonHelper::getInstance()->setLayerColorCenterOfScreen(layer);
    owner->addToUILayer(layer, 0, 0);
    listener->setSwallowTouches(false);
    // Copied before the field is overwritten, so the wrapper can still reach the caller's handler.
    // When none was set, as in the reception, each touch is accepted while the layer is visible.
    const auto claim = listener->onTouchBegan;
    listener->onTouchBegan = [layer, claim](engine::Touch* touch, engine::Event* event) {
        if (!CommonHelper::getInstance()->isAncestorsVisible(layer))
            return false;
        return claim ? claim(touch, event) : true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  layer);
    return layer;
}
