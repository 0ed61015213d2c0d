// The order in which a scene is drawn, which the touch and key listeners bound to nodes follow (reversed).
#pragma once

#include <cstddef>
#include <unordered_map>

namespace engine {

class Node;

// Each node of the tree under root with its place in the draw order (0 first). Children with a negative local
// z are drawn before their parent and the rest after it; then a higher global z draws after every lower one.
std::unordered_map<const Node*, size_t> drawOrderOf(Node* root);

} // namespace engine
