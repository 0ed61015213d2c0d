/*
 * Keeps at most one listener registered, with the held reference telling whether there is one to
 * remove.
 */
#include "util/NodeTouchListener.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

void NodeTouchListener::bind(engine::Node* node, engine::EventListenerTouchOneByOne* listener) {
    // Runs before the argument check, so a call with a null node or listener still removes the
    // earlier one.
    reset();
    if (!node || !listener) {
        engine::log("NodeTouchListener: a node and a listener are needed; nothing bound");
        return;
    }
    _listener = listener;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  node);
}

void NodeTouchListener::reset() {
    if (!_listener)
        return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
    _listener.reset();
}
