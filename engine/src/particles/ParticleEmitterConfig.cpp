/*
 * Turns the flat keys of a particle property list into a ParticleEmitterConfig. Where a field's
 * own default is passed as the fallback, a missing or unreadable key leaves that default in place.
 * The gravity and the radius settings are both read whatever the mode is, and emitParticle later
 * uses the set that applies. Values keep the file's units, so angles stay in degrees until
 * emitParticle converts them.
 */
#include "engine/particles/ParticleEmitterConfig.h"

#include "engine/particles/PropertyList.h"

#include <string>

namespace engine {

namespace {

// Builds the four keys from one prefix: "startColor" reads "startColorRed", "startColorGreen" and
// so on, and each channel falls back separately.
Color4F readColour(const PropertyList& list, const std::string& prefix, const Color4F& fallback) {
    return {list.getFloat(prefix + "Red", fallback.r), list.getFloat(prefix + "Green", fallback.g),
            list.getFloat(prefix + "Blue", fallback.b), list.getFloat(prefix + "Alpha", fallback.a)};
}

// Editors write "radialAccelVariance"; the long spelling is accepted as well.
float readVariance(const PropertyList& list, const std::string& shortKey, const std::string& longKey) {
    // Presence decides, not validity: if the short key is there but is not a number, the long one
    // is not tried.
    return list.has(shortKey) ? list.getFloat(shortKey) : list.getFloat(longKey);
}

} // namespace

ParticleEmitterConfig ParticleEmitterConfig::fromPropertyList(const PropertyList& list) {
    ParticleEmitterConfig c;
    // Only the value 1 selects radius mode; a missing key or another number means gravity.
    c.mode = list.getInt("emitterType", 0) == 1 ? ParticleEmitterMode::RADIUS : ParticleEmitterMode::GRAVITY;
    c.life = list.getFloat("particleLifespan", c.life);
    c.lifeVar = list.getFloat("particleLifespanVariance", c.lifeVar);
    c.angle = list.getFloat("angle", c.angle);
    c.angleVar = list.getFloat("angleVariance", c.angleVar);
    c.posVar = Vec2(list.getFloat("sourcePositionVariancex"), list.getFloat("sourcePositionVariancey"));
    c.startSize = list.getFloat("startParticleSize", c.startSize);
    c.startSizeVar = list.getFloat("startParticleSizeVariance", c.startSizeVar);
    c.endSize = list.getFloat("finishParticleSize", c.endSize);
    c.endSizeVar = list.getFloat("finishParticleSizeVariance", c.endSizeVar);
    c.startColor = readColour(list, "startColor", c.startColor);
    c.startColorVar = readColour(list, "startColorVariance", c.startColorVar);
    c.endColor = readColour(list, "finishColor", c.endColor);
    c.endColorVar = readColour(list, "finishColorVariance", c.endColorVar);
    c.startSpin = list.getFloat("rotationStart", c.startSpin);
    c.startSpinVar = list.getFloat("rotationStartVariance", c.startSpinVar);
    c.endSpin = list.getFloat("rotationEnd", c.endSpin);
    c.endSpinVar = list.getFloat("rotationEndVariance", c.endSpinVar);

    c.gravity = Vec2(list.getFloat("gravityx"), list.getFloat("gravityy"));
    c.speed = list.getFloat("speed", c.speed);
    c.speedVar = list.getFloat("speedVariance", c.speedVar);
    c.radialAccel = list.getFloat("radialAcceleration", c.radialAccel);
    c.radialAccelVar = readVariance(list, "radialAccelVariance", "radialAccelerationVariance");
    c.tangentialAccel = list.getFloat("tangentialAcceleration", c.tangentialAccel);
    c.tangentialAccelVar = readVariance(list, "tangentialAccelVariance", "tangentialAccelerationVariance");

    // Radius particles start at the maximum and travel to the minimum, hence maxRadius feeds
    // startRadius and minRadius feeds endRadius.
    c.startRadius = list.getFloat("maxRadius", c.startRadius);
    c.startRadiusVar = list.getFloat("maxRadiusVariance", c.startRadiusVar);
    c.endRadius = list.getFloat("minRadius", c.endRadius);
    c.endRadiusVar = list.getFloat("minRadiusVariance", c.endRadiusVar);
    c.rotatePerSecond = list.getFloat("rotatePerSecond", c.rotatePerSecond);
    c.rotatePerSecondVar = list.getFloat("rotatePerSecondVariance", c.rotatePerSecondVar);
    return c;
}

} // namespace engine
