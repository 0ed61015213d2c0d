// The base of every listener. A listener is registered with one dispatcher at a time, either bound to a node
// (scene-graph priority: paused while the node is off stage) or at a fixed priority; the dispatcher retains
// it while it is registered.
#pragma once

#include "engine/base/Ref.h"

#include <cstdint>

namespace engine {

class EventDispatcher;
class Node;

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, CUSTOM };

    Type getType() const { return _type; }
    // A disabled listener stays registered but receives nothing.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool isPaused() const { return _paused; }
    bool isRegistered() const { return _registration != 0; }
    // The node a scene-graph listener is bound to; null at a fixed priority or when not registered.
    Node* getAssociatedNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }

    // Whether the listener has what it needs to be registered (its required callbacks).
    virtual bool checkAvailable() const = 0;
    // A fresh, unregistered, autoreleased copy with the same callbacks and settings.
    virtual EventListener* clone() const = 0;

protected:
    explicit EventListener(Type type) : _type(type) {}
    // Only the dispatcher pauses: it follows the bound node's stage entry and exit.
    void setPaused(bool paused) { _paused = paused; }

private:
    friend class EventDispatcher;

    Type _type;
    bool _enabled = true;
    bool _paused = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    // Non-zero while registered: the number of the registration that holds it (also its order of adding).
    uint64_t _registration = 0;
};

} // namespace engine
