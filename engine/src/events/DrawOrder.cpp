/*
 * Numbers the nodes of a tree in draw order: a depth-first walk lists them by local z, then a sort
 * moves them by global z.
 */
#include "DrawOrder.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

void walk(Node* node, std::vector<Node*>& order) {
    node->sortAllChildren();
    const Vector<Node*>& children = node->getChildren();
    size_t i = 0;
    // Needs the children sorted: with z of -2, 0 and 3, one is walked before the node and two
    // after.
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i)
        walk(children.at(i), order);
    order.push_back(node);
    for (; i < children.size(); ++i)
        walk(children.at(i), order);
}

} // namespace

std::unordered_map<const Node*, size_t> drawOrderOf(Node* root) {
    std::unordered_map<const Node*, size_t> places;
    if (!root)
        return places;
    std::vector<Node*> order;
    walk(root, order);
    // Stable, so equal global z keeps the walk's order.
    std::stable_sort(order.begin(), order.end(), [](const Node* a, const Node* b) {
        return a->getGlobalZOrder() < b->getGlobalZOrder();
    });
    places.reserve(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        places[order[i]] = i;
    return places;
}

} // namespace engine
