// Making a system from a particle property list.
#include "engine/particles/ParticleSystem.h"

#include "EmbeddedImage.h"
#include "engine/base/Log.h"
#include "engine/particles/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

#include <functional>

namespace engine {

namespace {

// The number comes straight from a file, and OpenGL refuses a blend factor it does not know, so it
// is checked before it reaches _blendFunc.
bool isBlendFactor(int factor) {
    switch (factor) {
    case GL_ZERO:
    case GL_ONE:
    case GL_SRC_COLOR:
    case GL_ONE_MINUS_SRC_COLOR:
    case GL_SRC_ALPHA:
    case GL_ONE_MINUS_SRC_ALPHA:
    case GL_DST_ALPHA:
    case GL_ONE_MINUS_DST_ALPHA:
    case GL_DST_COLOR:
    case GL_ONE_MINUS_DST_COLOR:
    case GL_SRC_ALPHA_SATURATE:
    case GL_CONSTANT_COLOR:
    case GL_ONE_MINUS_CONSTANT_COLOR:
    case GL_CONSTANT_ALPHA:
    case GL_ONE_MINUS_CONSTANT_ALPHA:
        return true;
    default:
        return false;
    }
}

} // namespace

// Reads and parses the file, then leaves the setup to initWithList. The quoted name is carried
// along as source for the log messages.
bool ParticleSystem::initWithFile(const std::string& plistFile) {
    FileUtils* files = FileUtils::getInstance();
    const std::string source = "\"" + plistFile + "\"";
    if (plistFile.empty() || !files->isFileExist(plistFile)) {
        log("ParticleSystem: cannot read the particle file %s", source.c_str());
        return false;
    }
    const std::string fullPath = files->fullPathForFilename(plistFile);
    PropertyList list;
    std::string error;
    if (!list.parse(files->getStringFromFile(fullPath), error)) {
        log("ParticleSystem: %s is not a property list: %s", source.c_str(), error.c_str());
        return false;
    }
    // Keeps the trailing slash: "fx/fire.plist" gives "fx/". Without a slash, rfind returns npos,
    // adding 1 wraps to 0, and the directory is empty.
    return initWithList(list, fullPath.substr(0, fullPath.rfind('/') + 1), source);
}

// The directory must end in a slash when it is not empty, since loadTexture puts the texture name
// directly behind it.
bool ParticleSystem::initWithDictionary(const PropertyList& dictionary, const std::string& directory) {
    return initWithList(dictionary, directory, "a particle dictionary");
}

// Common end of both init paths. A false return can come after the particle settings were already
// stored, so a system that failed here is not in its earlier state.
bool ParticleSystem::initWithList(const PropertyList& list, const std::string& directory,
                                  const std::string& source) {
    const int total = list.getInt("maxParticles", 0);
    if (total < 1) {
        log("ParticleSystem: %s holds no particles (maxParticles %d)", source.c_str(), total);
        return false;
    }
    // Must come before the emission rate is worked out, because it sets _totalParticles and may
    // cut the requested number to MAX_TOTAL_PARTICLES.
    if (!initWithTotalParticles(total))
        return false;
    _config = ParticleEmitterConfig::fromPropertyList(list);
    // update compares the elapsed time only with a duration of 0 or more, so a negative number in
    // the file also means endless emission.
    _duration = list.getFloat("duration", DURATION_INFINITY);
    if (_config.life > 0) {
        // At this rate births balance deaths when the system is full: 100 particles living 2
        // seconds need 50 per second. The capped total is used, not the number in the file.
        _emissionRate = static_cast<float>(_totalParticles) / _config.life;
    } else {
        log("ParticleSystem: %s has a particle lifespan of %g; nothing is emitted", source.c_str(),
            static_cast<double>(_config.life));
        // update skips emission altogether at a rate of 0, which also avoids the division by it.
        _emissionRate = 0;
    }
    switch (list.getInt("positionType", 0)) {
    case 1:
        _positionType = PositionType::RELATIVE;
        break;
    case 2:
        _positionType = PositionType::GROUPED;
        break;
    default:
        _positionType = PositionType::FREE;
        break;
    }
    // With neither key present _blendFunc is left alone. With one present, the other takes the
    // premultiplied-alpha default given here.
    if (list.has("blendFuncSource") || list.has("blendFuncDestination")) {
        const int src = list.getInt("blendFuncSource", GL_ONE);
        const int dst = list.getInt("blendFuncDestination", GL_ONE_MINUS_SRC_ALPHA);
        // The pair is taken whole or not at all, so a valid factor is never combined with a
        // rejected one.
        if (isBlendFactor(src) && isBlendFactor(dst))
            _blendFunc = BlendFunc{static_cast<GLenum>(src), static_cast<GLenum>(dst)};
        else
            log("ParticleSystem: %s has the blend factors %d, %d; the default blend is used", source.c_str(),
                src, dst);
    }
    return loadTexture(list, directory, source);
}

bool ParticleSystem::loadTexture(const PropertyList& list, const std::string& directory,
                                 const std::string& source) {
    const std::string name = list.getString("textureFileName");
    const std::string data = list.getString("textureImageData");
    // A list without a texture is still valid; draw shows nothing until setTexture supplies one.
    if (name.empty() && data.empty())
        return true;
    TextureCache* cache = Director::getInstance()->getTextureCache();
    if (!cache) {
        log("ParticleSystem: no texture cache for the texture of %s", source.c_str());
        return false;
    }
    if (!name.empty()) {
        FileUtils* files = FileUtils::getInstance();
        // Beside the list first: editors save the texture next to it.
        const std::string candidates[2] = {name[0] == '/' ? std::string() : directory + name, name};
        // An absolute name skips the first candidate and is tried only as written.
        for (const std::string& candidate : candidates) {
            if (candidate.empty() || !files->isFileExist(candidate))
                continue;
            if (Texture2D* texture = cache->addImage(candidate)) {
                setTexture(texture);
                return true;
            }
            // The first file that exists settles the search. If it does not load, the second
            // candidate is not tried and the embedded data is next.
            break;
        }
    }
    if (data.empty()) {
        log("ParticleSystem: the texture \"%s\" of %s cannot be loaded", name.c_str(), source.c_str());
        return false;
    }
    // Keyed by the data itself: two lists may embed different pictures under one file name.
    const std::string key =
        "particle-embedded:" + name + ":" + std::to_string(std::hash<std::string>()(data));
    // A hit spares decoding the text again when several systems use the same list.
    Texture2D* texture = cache->getTextureForKey(key);
    if (!texture) {
        std::vector<unsigned char> bytes;
        std::string error;
        if (!decodeEmbeddedImage(data, bytes, error)) {
            log("ParticleSystem: the embedded texture of %s does not decode: %s", source.c_str(),
                error.c_str());
            return false;
        }
        Image* image = new Image();
        if (image->initWithImageData(bytes.data(), bytes.size()))
            texture = cache->addImage(image, key);
        // Gives up the reference that came with new, before the check below can return. A picture
        // that failed to load and one the cache refused both leave texture null.
        image->release();
        if (!texture) {
            log("ParticleSystem: the embedded texture of %s is not a picture", source.c_str());
            return false;
        }
    }
    setTexture(texture);
    return true;
}

} // namespace engine
