// What a capture changes on a node (scale, anchor handling, position, anchor), saved to be put back after.
#pragma once

#include "engine/scene/Node.h"

struct NodePlacement {
    float scaleX, scaleY;
    bool ignoreAnchor;
    engine::Vec2 position, anchor;

    static NodePlacement of(const engine::Node* node) {
        return {node->getScaleX(), node->getScaleY(), node->isIgnoreAnchorPointForPosition(),
                node->getPosition(), node->getAnchorPoint()};
    }

    void restore(engine::Node* node) const {
        node->setScale(scaleX, scaleY);
        node->setIgnoreAnchorPointForPosition(ignoreAnchor);
        node->setPosition(position);
        node->setAnchorPoint(anchor);
    }
};
