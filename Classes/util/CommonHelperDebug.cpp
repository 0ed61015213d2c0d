// CommonHelper's debugging aids: yellow handles that move, tap and scale nodes and log the results. They
// do nothing unless debug mode is on.
#include "util/CommonHelper.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {
const engine::Color4B kHandleColour(255, 255, 0, 160);
// A high z order keeps the handles above siblings with lower values.
constexpr int kHandleZ = 65534;

// The running scene stands in for a null node. The result can still be null when no scene runs,
// which is why the callers test it.
Node* hostOrScene(Node* node) {
    return node ? node : engine::Director::getInstance()->getRunningScene();
}
} // namespace

void CommonHelper::debugRect(const Rect& rect, Node* node) {
    Node* host = hostOrScene(node);
    if (!_debugModel || !host)
        return;
    engine::LayerColor* handle = createLayerColor(rect, kHandleColour);
    // With a zero anchor, the position read in the callback is the rectangle's corner in the
    // host's coordinates, so the logged line can go back into code as a Rect.
    handle->setAnchorPoint(Vec2::ZERO);
    host->addChild(handle, kHandleZ);
    addNodeMoveEvent(handle, [handle](const _EventParams& params) {
        if (params.phase != 2)
            return;
        const Vec2 at = handle->getPosition();
        const engine::Size size = handle->getContentSize();
        engine::log("Rect(%.01f, %.01f, %.01f, %.01f);", at.x, at.y, size.width, size.height);
    });
}

void CommonHelper::debugEnter(const Vec2& point, Node* node, const std::function<void()>& callback) {
    Node* host = hostOrScene(node);
    if (!_debugModel || !host)
        return;
    engine::LayerColor* handle = createLayerColor(Rect(point.x, point.y, 100, 100), kHandleColour);
    host->addChild(handle, kHandleZ);
    addNodeEvent(handle, [callback](const _EventParams& params) {
        if (params.phase == 2 && callback)
            callback();
    });
}

void CommonHelper::debugPosition(Node* node, const Vec2& offset) {
    if (!_debugModel || !node)
        return;
    addNodeMoveEvent(node, [node, offset](const _EventParams& params) {
        if (params.phase != 2)
            return;
        // The offset is taken off before logging: a node at (300, 200) with offset (100, 50) logs
        // Vec2(200.00f, 150.00f).
        const Vec2 at = node->getPosition() - offset;
        engine::log("%s: Vec2(%.2ff, %.2ff)", node->getName().c_str(), at.x, at.y);
    });
}

void CommonHelper::debugScale(Node* node, float step) {
    if (!_debugModel || !node)
        return;
    const engine::Size size = node->getContentSize();
    // One handle per sign: the first lowers the scale by a step, the second raises it. From 1.0
    // with step 0.1, one tap gives 0.9 or 1.1.
    const float signs[] = {-1.0f, 1.0f};
    for (const float sign : signs) {
        // For a 200x100 node the two rectangles start at x 65 and 135. That distance of 70 exceeds
        // their width of 50, so they do not overlap. As children of the node they grow and shrink
        // with it.
        engine::LayerColor* handle =
            createLayerColor(Rect(size.width / 2 + sign * 35, size.height / 2, 50, 50), kHandleColour);
        node->addChild(handle, kHandleZ);
        addNodeEvent(handle, [node, step, sign](const _EventParams& params) {
            if (params.phase != 2)
                return;
            node->setScale(node->getScale() + sign * step);
            engine::log("scaleX:%f, scaleY:%f", node->getScaleX(), node->getScaleY());
        });
    }
}
