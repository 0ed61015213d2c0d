// A touch listener bound to a node by its scene-graph priority and held by the object that made it, which
// takes it off the dispatcher when it goes: a node destroyed without a clean-up would otherwise leave a
// listener behind that calls into freed memory.
//
//   auto* listener = engine::EventListenerTouchOneByOne::create();
//   listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return ...; };
//   _touchListener.bind(this, listener);   // a member: removed with its owner, or by reset()
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerTouchOneByOne.h"

namespace engine {
class Node;
}

class NodeTouchListener {
public:
    NodeTouchListener() = default;
    ~NodeTouchListener() { reset(); }
    NodeTouchListener(const NodeTouchListener&) = delete;
    NodeTouchListener& operator=(const NodeTouchListener&) = delete;

    // Holds the listener (its handlers set) and adds it for the node, in place of the one held before.
    void bind(engine::Node* node, engine::EventListenerTouchOneByOne* listener);
    // Off the dispatcher and forgotten.
    void reset();

    engine::EventListenerTouchOneByOne* get() const { return _listener.get(); }
    explicit operator bool() const { return static_cast<bool>(_listener); }

private:
    engine::RefPtr<engine::EventListenerTouchOneByOne> _listener;
};
