/*
 * Feeds touches to the painter through a listener of its own, with separate switches for painting
 * at the start, during and at the end of a touch. The node retains the listener from init until
 * its destructor.
 */
#include "ScribbleTouchNode.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"

#include <new>

using namespace engine;

ScribbleTouchNode* ScribbleTouchNode::create(const Size& size) {
    return engine::createAutoreleasedWith(new (std::nothrow) ScribbleTouchNode(),
                                          [&](ScribbleTouchNode* object) { return object->init(size); });
}

ScribbleTouchNode::~ScribbleTouchNode() {
    if (_touchListener) {
        // The handlers hold a bare pointer to this node, so the listener must leave the dispatcher
        // before the node goes. It is null when init failed early.
        _eventDispatcher->removeEventListener(_touchListener);
        safeRelease(_touchListener);
    }
}

bool ScribbleTouchNode::init(const Size& size) {
    if (!ScribbleNode::init(size))
        return false;
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    if (!listener)
        return false;
    // Only the starting setting: ScribbleSpineNode turns swallowing off through _touchListener
    // once this init has returned.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return touchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { touchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { touchEnded(touch, event); };
    assignRetained(_touchListener, listener);
    _eventDispatcher->addEventListenerWithFixedPriority(_touchListener, 1);
    return true;
}

bool ScribbleTouchNode::touchBegan(Touch* touch, Event*) {
    // Refusing the start also keeps the rest of that touch away. _enabled is not read again later,
    // so clearing it does not stop a stroke under way.
    if (!_enabled)
        return false;
    if (_paintOnBegan)
        paint(touch->getLocation());
    return true;
}

void ScribbleTouchNode::touchMoved(Touch* touch, Event*) {
    if (_paintOnMoved)
        paint(touch->getLocation(), touch->getPreviousLocation());
}

void ScribbleTouchNode::touchEnded(Touch* touch, Event*) {
    if (_paintOnEnded)
        paint(touch->getLocation());
}
