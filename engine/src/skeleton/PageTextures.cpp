/*
 * Gives an atlas the pair of callbacks that fetch and let go of its page textures. The retain in
 * createTexture is balanced by the release in disposeTexture, which expects the returned pointer
 * in the page's rendererObject.
 */
#include "PageTextures.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

bool usesMipmaps(spAtlasFilter filter) {
    return filter == SP_ATLAS_MIPMAP || filter == SP_ATLAS_MIPMAP_NEAREST_NEAREST ||
           filter == SP_ATLAS_MIPMAP_LINEAR_NEAREST || filter == SP_ATLAS_MIPMAP_NEAREST_LINEAR ||
           filter == SP_ATLAS_MIPMAP_LINEAR_LINEAR;
}

// Hard pixel edges are used only when both filters are nearest; other combinations get smoothing.
// Mipmaps are built only if the texture has none, since a cached texture may serve several pages.
void applyFilters(Texture2D* texture, const spAtlasPage* page) {
    if (page->magFilter == SP_ATLAS_NEAREST && page->minFilter == SP_ATLAS_NEAREST)
        texture->setAliasTexParameters();
    else
        texture->setAntiAliasTexParameters();
    if (usesMipmaps(page->minFilter) && !texture->hasMipmaps())
        texture->generateMipmap();
}

} // namespace

spAtlasTextureLoader pageTexturesFromCache() {
    spAtlasTextureLoader loader;
    loader.createTexture = [](spAtlasPage* page, const std::string& path) -> void* {
        TextureCache* cache = Director::getInstance()->getTextureCache();
        Texture2D* texture = cache ? cache->addImage(path) : nullptr;
        if (!texture)
            return nullptr;
        texture->retain();
        applyFilters(texture, page);
        // If either size is missing, both are taken from the texture in pixels.
        if (page->width <= 0 || page->height <= 0) {
            page->width = texture->getPixelsWide();
            page->height = texture->getPixelsHigh();
        }
        return texture;
    };
    loader.disposeTexture = [](spAtlasPage* page) {
        static_cast<Texture2D*>(page->rendererObject)->release();
    };
    return loader;
}

} // namespace engine
