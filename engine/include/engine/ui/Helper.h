// Looking nodes up by name, and the layout pass.
#pragma once

#include <string>

namespace engine {

class Node;

namespace ui {

class Widget;

// The first node of that name in the subtree, the root included, depth first, each node before its children
// and children in their order; null when there is none (or the root is null).
Node* findNodeByName(Node* root, const std::string& name);

class Helper {
public:
    // The first node of that name (as findNodeByName) when it is a widget; null otherwise.
    static Widget* seekWidgetByName(Node* root, const std::string& name);
    // Re-applies the layout parameters of every node under the root (the root itself keeps its place), each
    // against its parent's size, parents before their children; run it after the root's size changes.
    static void doLayout(Node* root);
};

} // namespace ui
} // namespace engine
