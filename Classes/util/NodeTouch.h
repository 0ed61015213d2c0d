// A touch bound to a node, as both utility singletons bind it: a one-by-one listener with the node's scene
// graph priority that claims a touch beginning inside the node's bounding box while the node and all its
// ancestors are visible, drags the node by every move when asked, and reports each phase (0 began, 1 moved,
// 2 ended, 3 cancelled). The listener goes with the node's clean-up, so the node outlives every report.
#pragma once

#include <functional>

namespace engine {
class Event;
class EventDispatcher;
class Node;
class Touch;
} // namespace engine

using NodeTouchReport = std::function<void(engine::Node* node, int phase, engine::Touch*, engine::Event*)>;

// The report must be callable; the node and the dispatcher must not be null.
void bindNodeTouch(engine::Node* node, engine::EventDispatcher* dispatcher, bool move, bool swallow,
                   const NodeTouchReport& report);
