// What the play-through's steps share: the frame step, the longest scene switch, the settled screen of a type
// and the world centre of a node.
#pragma once

#include "engine/app/Screens.h"
#include "engine/scene/Node.h"

namespace runner {
constexpr double kFrame = 1.0 / 60;
// Long enough for a switch that waits out its forced opening (5 s) and both fades.
constexpr double kSwitchLimit = 12.0;

template <typename T> T* screen() {
    return engine::settledScreen<T>();
}

inline engine::Vec2 worldCentre(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}
} // namespace runner
