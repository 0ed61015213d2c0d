/*
 * Maps full paths or caller-chosen keys to textures, so each image is uploaded once and later
 * requests get the same object. The cache holds one reference to each texture and returns plain
 * pointers, so a caller that needs one beyond its removal has to retain it. Separate static
 * counters track texture memory for all caches together.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace engine {

namespace {
size_t gLiveTextureBytes = 0, gPeakTextureBytes = 0;
} // namespace

size_t TextureCache::getLiveTextureBytes() {
    return gLiveTextureBytes;
}

size_t TextureCache::getPeakTextureBytes() {
    return gPeakTextureBytes;
}

void TextureCache::resetPeakTextureBytes() {
    gPeakTextureBytes = gLiveTextureBytes;
}

// Replacing 100 bytes by 64 with 100 live gives 64, and the peak sees only that result. Removing
// more than is live stops at zero, where the unsigned value would otherwise wrap round.
void TextureCache::countTextureBytes(size_t added, size_t removed) {
    gLiveTextureBytes = gLiveTextureBytes + added - std::min(removed, gLiveTextureBytes + added);
    gPeakTextureBytes = std::max(gPeakTextureBytes, gLiveTextureBytes);
}

TextureCache::~TextureCache() {
    removeAllTextures();
}

Texture2D* TextureCache::addImage(const std::string& path) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) {
        log("TextureCache: no image file \"%s\"", path.c_str());
        return nullptr;
    }
    // The full path is the key, so different names for one file share a texture.
    auto it = _textures.find(fullPath);
    if (it != _textures.end())
        return it->second;
    Image* image = new Image();
    Texture2D* texture = nullptr;
    if (image->initWithImageFile(fullPath))
        texture = insert(image, fullPath);
    else
        log("TextureCache: cannot load \"%s\"", path.c_str());
    // The image was only needed for the upload and is released whether or not that worked.
    image->release();
    return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    // The key is looked up before the image is checked, so a null image is fine when the key is
    // already cached.
    auto it = _textures.find(key);
    if (it != _textures.end())
        return it->second;
    if (!image) {
        log("TextureCache: no image for \"%s\"", key.c_str());
        return nullptr;
    }
    return insert(image, key);
}

Texture2D* TextureCache::insert(Image* image, const std::string& key) {
    Texture2D* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        log("TextureCache: cannot make a texture for \"%s\"", key.c_str());
        // A failed texture is never stored, so a later request for the key tries again.
        texture->release();
        return nullptr;
    }
    // The reference from new passes to the map; the returned pointer carries none of its own.
    _textures.emplace(key, texture);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    if (it != _textures.end())
        return it->second;
    // The key wasn't found as given, so it is tried as a file name, because files are stored under
    // their full path.
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(key))
        return nullptr;
    it = _textures.find(files->fullPathForFilename(key));
    return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture)
        return;
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second == texture) {
            // This may destroy the texture; afterwards the pointer is only compared, not followed.
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    Texture2D* texture = getTextureForKey(key);
    removeTexture(texture);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 means only the cache still holds it.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture2D*> old;
    // The map is emptied before anything is released, so a lookup made during a release can't find
    // a texture that is already gone.
    old.swap(_textures);
    for (auto& entry : old)
        entry.second->release();
}

} // namespace engine
