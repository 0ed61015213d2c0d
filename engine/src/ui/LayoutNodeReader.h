// Builds the node tree of a layout document's "root" object (engine/docs/layout.md). Throws JsonFault on
// the first fault; what was built so far is autoreleased and goes with the frame's pool.
#pragma once

#include "../base/JsonReader.h"

namespace engine {

class Node;

namespace ui {

Node* readLayoutTree(const Json& root);

} // namespace ui
} // namespace engine
