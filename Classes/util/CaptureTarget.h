// What the utility singletons' captures share: a render target that is refused with a message when there is
// nothing to draw into, and the node list without its nulls.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/RenderTexture.h"

#include <vector>

// A render target of the size, or null (logged under the caller's name) when there is no renderer or the
// size holds no pixel.
engine::RenderTexture* makeCaptureTarget(const engine::Size& size, engine::RenderTexture::PixelFormat format,
                                         GLenum depthStencil, const char* caller);
// The nodes without nulls; each null is reported, not drawn.
std::vector<engine::Node*> drawableNodes(const std::vector<engine::Node*>& nodes, const char* caller);
