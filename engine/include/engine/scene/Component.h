// A named behaviour carried by a node (layouts attach audio components this way).
#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace engine {

class Node;

class Component : public Ref {
public:
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    Node* getOwner() const { return _owner; }
    // Called by the node when the component is added (owner) or removed (null).
    virtual void setOwner(Node* owner) { _owner = owner; }
    virtual void onEnter() {}
    virtual void onExit() {}

protected:
    Component() = default;

private:
    std::string _name;
    Node* _owner = nullptr;
};

} // namespace engine
