/*
 * Builds a touch listener from four small handlers and hands it to the dispatcher. The began
 * handler decides by its return value whether the touch is claimed, and the later handlers run
 * only for a claimed touch. Each handler keeps its own copy of the report, so the caller's object
 * may go after the call.
 */
#include "util/NodeTouch.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"

using engine::Node;
using engine::Vec2;

void bindNodeTouch(Node* node, engine::EventDispatcher* dispatcher, bool move, bool swallow,
                   const NodeTouchReport& report) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [node, report](engine::Touch* touch, engine::Event* event) {
        if (!node->isVisibleWithAncestors())
            return false;
        Node* parent = node->getParent();
        // The bounding box is in the parent's coordinates, so the touch is converted there; a node
        // without a parent is tested against the location as it is.
        const Vec2 point = parent ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
        if (!node->getBoundingBox().containsPoint(point))
            return false;
        report(node, 0, touch, event);
        return true;
    };
    listener->onTouchMoved = [node, move, report](engine::Touch* touch, engine::Event* event) {
        if (move)
            node->setPosition(node->getPosition() + touch->getDelta());
        report(node, 1, touch, event);
    };
    listener->onTouchEnded = [node, report](engine::Touch* touch, engine::Event* event) {
        report(node, 2, touch, event);
    };
    listener->onTouchCancelled = [node, report](engine::Touch* touch, engine::Event* event) {
        report(node, 3, touch, event);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
}
