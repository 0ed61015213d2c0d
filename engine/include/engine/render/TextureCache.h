// Textures by key: an image file's resolved full path, or the key given with an image. The cache holds one
// reference to each; removeUnusedTextures drops those nobody else holds.
#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <map>
#include <string>

namespace engine {

class Image;
class Texture2D;

class TextureCache : public Ref {
public:
    TextureCache() = default;
    ~TextureCache() override;

    // The name resolves through FileUtils; the texture is shared by every caller of the same file. Null, with
    // a logged message naming the file, when it is missing or does not decode.
    Texture2D* addImage(const std::string& path);
    // Keyed by `key` as given; an existing texture under the key is returned as it is.
    Texture2D* addImage(Image* image, const std::string& key);
    // By key as given, then by the file the key resolves to; null when neither is cached.
    Texture2D* getTextureForKey(const std::string& key) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Releases every texture whose only reference is the cache's.
    void removeUnusedTextures();
    void removeAllTextures();

    // Bytes of GL storage held by every live texture, cached or not (textures report theirs as it comes and
    // goes), and the most held at once since the process began or the peak was last reset.
    static size_t getLiveTextureBytes();
    static size_t getPeakTextureBytes();
    static void resetPeakTextureBytes();
    static void countTextureBytes(size_t added, size_t removed);

private:
    Texture2D* insert(Image* image, const std::string& key);

    std::map<std::string, Texture2D*> _textures;
};

} // namespace engine
