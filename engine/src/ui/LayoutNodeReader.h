// Builds the node tree of a layout document's "root" object (engine/docs/layout.md). Throws DocumentFault on
// the first fault; what was built so far is autoreleased and goes with the frame's pool.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class Node;

namespace ui {

Node* readLayoutTree(const nlohmann::json& root);

} // namespace ui
} // namespace engine
