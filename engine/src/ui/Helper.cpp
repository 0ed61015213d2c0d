/*
 * Walks node trees recursively, to find a node by name and to apply layout parameters from the top
 * down.
 */
#include "engine/ui/Helper.h"

#include "engine/scene/Node.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// Depth-first with the parent before its children; the first match in that order wins.
Node* findNodeByName(Node* root, const std::string& name) {
    if (!root)
        return nullptr;
    if (root->getName() == name)
        return root;
    for (Node* child : root->getChildren())
        if (Node* found = findNodeByName(child, name))
            return found;
    return nullptr;
}

Widget* Helper::seekWidgetByName(Node* root, const std::string& name) {
    return dynamic_cast<Widget*>(findNodeByName(root, name));
}

namespace {
void layoutChildren(Node* parent) {
    for (Node* child : parent->getChildren()) {
        if (LayoutParameter* parameter = LayoutParameter::find(child))
            parameter->apply(parent->getContentSize());
        // Recursion comes after apply, because the grandchildren are measured against the size the
        // child has just received. The root itself keeps its own size and position.
        layoutChildren(child);
    }
}
} // namespace

void Helper::doLayout(Node* root) {
    if (root)
        layoutChildren(root);
}

} // namespace ui
} // namespace engine
