/*
 * Asks the director's shared texture cache and stores the result either way, so a failed load also
 * clears the previous picture from the slot.
 */
#include "TextureLoad.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {
namespace ui {

bool loadPicture(Texture2D*& slot, const std::string& path) {
    Texture2D* texture = path.empty() ? nullptr : Director::getInstance()->getTextureCache()->addImage(path);
    assignRetained(slot, texture);
    return texture != nullptr;
}

} // namespace ui
} // namespace engine
