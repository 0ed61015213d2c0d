/*
 * Builds a texture from raw pixels and returns it in a counting pointer, dropping the reference
 * from new.
 */
#include "EngineTextures.h"

namespace bench {

engine::RefPtr<engine::Texture2D> engineTexture(const std::vector<uint8_t>& rgba, int width, int height) {
    auto* texture = new engine::Texture2D();
    texture->initWithData(rgba.data(), width, height);
    engine::RefPtr<engine::Texture2D> held(texture);
    texture->release();
    return held;
}

} // namespace bench
