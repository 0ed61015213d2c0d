// Nodes drawn into a render texture for a capture, as both utility singletons draw them.
#pragma once

#include "engine/base/Geometry.h"

#include <vector>

namespace engine {
class Node;
class RenderTexture;
} // namespace engine

// Draws the nodes into the target, each scaled by `scale` and centred at `centre` (the anchor in the middle,
// not ignored), on a cleared target or over what it holds; the picture is there when the call returns and
// every node is put back as it was, also one listed twice. The nodes must not be null.
void renderNodesCentred(engine::RenderTexture* target, const std::vector<engine::Node*>& nodes, float scale,
                        const engine::Vec2& centre, bool clear);
