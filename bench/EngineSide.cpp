/*
 * Moves pixels between byte vectors and engine objects: into a texture, and back out of a canvas.
 */
#include "EngineSide.h"

#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"

namespace bench {

engine::RefPtr<engine::Texture2D> engineTexture(const std::vector<uint8_t>& rgba, int width, int height) {
    auto* texture = new engine::Texture2D();
    texture->initWithData(rgba.data(), width, height);
    engine::RefPtr<engine::Texture2D> held(texture);
    // Comes after held has taken the texture; the other way round it would be freed.
    texture->release();
    return held;
}

std::vector<uint8_t> canvasPixels(engine::RenderTexture* canvas) {
    engine::Image* image = canvas->newImage(false);
    if (!image)
        return {};
    // Copied out, as the image is released next.
    std::vector<uint8_t> bytes(image->getData(), image->getData() + image->getDataLen());
    image->release();
    return bytes;
}

} // namespace bench
