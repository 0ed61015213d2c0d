// A particle emitter node: births particles at an emission rate while it is active, moves them every frame
// and lets them die when their life is over. Drawing is left to subclasses (ParticleSystemQuad).
//
// Life cycle. A system is active from its creation for `duration` seconds (DURATION_INFINITY: for ever), then
// stops emitting; the particles it has live on. With auto-remove on, a stopped system with no live particle
// removes itself from its parent (with cleanup). The update runs while the node is on stage, visible or not.
//
// Randomness. Each system draws from a generator of its own (not lrand48, so particles never shift the game's
// random sequence). Systems get seeds in the order they are made, the same in every run; setRandomSeed
// restarts the sequence, and two systems with the same seed and settings behave identically.
#pragma once

#include "engine/particles/ParticleEmitterConfig.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PropertyList;
class Texture2D;

class ParticleSystem : public Node {
public:
    static constexpr float DURATION_INFINITY = -1;
    // Most particles one system holds; larger counts are cut to it.
    static constexpr int MAX_TOTAL_PARTICLES = 65536;

    enum class PositionType {
        // Live particles stay where they are in the world when the emitter or its parents move.
        FREE,
        // Live particles move with the emitter's parent but not with the emitter.
        RELATIVE,
        // Live particles move with the emitter.
        GROUPED,
    };

    struct Particle {
        // The emitter's position when the particle was born: world space (FREE), the parent's (RELATIVE), or
        // zero (GROUPED).
        Vec2 origin;
        // Offset from the origin, in the emitter's units.
        Vec2 pos;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 velocity;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode; angles in radians.
        float angle = 0, angularVelocity = 0;
        float radius = 0, deltaRadius = 0;
    };

    ~ParticleSystem() override;

    // An empty system for up to `totalParticles` particles, with the default emitter settings, no texture and
    // no emission until an emission rate is set.
    bool initWithTotalParticles(int totalParticles);
    // False, with one logged message naming the file, when it cannot be read or is not a particle list.
    bool initWithFile(const std::string& plistFile);
    // Texture file names are tried in `directory` first, then through the search paths; embedded image data
    // (textureImageData) is used when no file is found. False (logged) when the list holds no particles or
    // names a texture that cannot be loaded; a list that names no texture at all gives a system without one.
    bool initWithDictionary(const PropertyList& dictionary, const std::string& directory = "");

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Stops emitting; live particles go on until they die.
    void stopSystem();
    // Kills every particle and starts emitting again from the beginning of the duration.
    void resetSystem();
    bool isActive() const { return _active; }
    bool isFull() const { return static_cast<int>(_particles.size()) >= _totalParticles; }
    int getParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& getParticles() const { return _particles; }

    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    // Seconds of emission, or DURATION_INFINITY.
    void setDuration(float duration) { _duration = duration; }
    float getDuration() const { return _duration; }
    // Particles per second; 0 or less emits nothing. A list sets it to maxParticles / particleLifespan.
    void setEmissionRate(float rate) { _emissionRate = rate; }
    float getEmissionRate() const { return _emissionRate; }
    // At least 1 (smaller values are logged and ignored), at most MAX_TOTAL_PARTICLES. Particles beyond a
    // smaller total die at once.
    void setTotalParticles(int totalParticles);
    int getTotalParticles() const { return _totalParticles; }
    // Applies to particles born from now on.
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }
    void setEmitterConfig(const ParticleEmitterConfig& config) { _config = config; }
    const ParticleEmitterConfig& getEmitterConfig() const { return _config; }
    void setRandomSeed(uint32_t seed) { _randomState = seed; }

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    // As given. With a premultiplied texture a SRC_ALPHA source factor is drawn as ONE, since the particle
    // colours are then premultiplied too: (SRC_ALPHA, ONE) from a list made for straight alpha stays
    // additive.
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

protected:
    ParticleSystem();
    // Maps a particle's origin into the emitter's own space as the emitter and its parents stand now.
    AffineTransform originToNodeTransform() const;

    std::vector<Particle> _particles;
    Texture2D* _texture = nullptr;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;

private:
    bool initWithList(const PropertyList& list, const std::string& directory, const std::string& source);
    bool loadTexture(const PropertyList& list, const std::string& directory, const std::string& source);
    // `origin` is the emitter's place in the space the position type keeps particles in.
    void emitParticle(const Vec2& origin);
    void advanceParticles(float dt);
    // Uniform in [-1, 1].
    float randomMinus1To1();

    ParticleEmitterConfig _config;
    PositionType _positionType = PositionType::FREE;
    int _totalParticles = 0;
    float _emissionRate = 0;
    float _emitCounter = 0;
    float _duration = DURATION_INFINITY;
    float _elapsed = 0;
    bool _active = true;
    bool _autoRemoveOnFinish = false;
    uint32_t _randomState;
};

} // namespace engine
