/*
 * Lays the listed nodes over one another at one point and draws them into a texture, in list
 * order. Saved placements pair with the nodes by index, so the list must stay unchanged during the
 * call.
 */
#include "util/NodeCapture.h"
#include "util/NodePlacement.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

void renderNodesCentred(engine::RenderTexture* target, const std::vector<engine::Node*>& nodes, float scale,
                        const engine::Vec2& centre, bool clear) {
    std::vector<NodePlacement> saved;
    saved.reserve(nodes.size());
    // Everything is saved before anything changes, so a node listed twice still comes back as it was.
    for (engine::Node* node : nodes)
        saved.push_back(NodePlacement::of(node));
    for (engine::Node* node : nodes) {
        node->setIgnoreAnchorPointForPosition(false);
        node->setScale(scale);
        node->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        node->setPosition(centre);
    }
    if (clear)
        target->beginWithClear(0, 0, 0, 0);
    else
        target->begin();
    for (engine::Node* node : nodes)
        node->visit();
    target->end();
    // Drawn at once, while the nodes still have their capture placement; the loop below then puts
    // the old one back.
    engine::Director::getInstance()->getRenderer()->render();
    for (size_t i = 0; i < nodes.size(); ++i)
        saved[i].restore(nodes[i]);
}
