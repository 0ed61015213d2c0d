/*
 * Prepares what a capture needs: a texture to draw into and a node list that can be walked without
 * null checks. Both helpers log a problem under the caller's name and carry on. A null target
 * means there is nothing to draw into, so callers must test for it first.
 */
#include "util/CaptureTarget.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

using engine::RenderTexture;

RenderTexture* makeCaptureTarget(const engine::Size& size, RenderTexture::PixelFormat format,
                                 GLenum depthStencil, const char* caller) {
    if (!engine::Director::getInstance()->getRenderer()) {
        engine::log("%s: no GL view; nothing captured", caller);
        return nullptr;
    }
    // The test uses the truncated sizes that create receives: 0.9 becomes 0 and is refused, 1.9
    // becomes 1 and passes.
    if (static_cast<int>(size.width) <= 0 || static_cast<int>(size.height) <= 0) {
        engine::log("%s: size %gx%g holds no pixel; nothing captured", caller, size.width, size.height);
        return nullptr;
    }
    RenderTexture* target = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height),
                                                  format, depthStencil);
    if (!target)
        engine::log("%s: no render texture of %gx%g", caller, size.width, size.height);
    return target;
}

std::vector<engine::Node*> drawableNodes(const std::vector<engine::Node*>& nodes, const char* caller) {
    std::vector<engine::Node*> kept;
    for (engine::Node* node : nodes) {
        if (node)
            kept.push_back(node);
        else
            engine::log("%s: a null node in the list is skipped", caller);
    }
    return kept;
}
