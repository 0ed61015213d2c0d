// What an emitter gives each new particle and how its particles move: the settings of a particle property
// list.
//
// Angles are degrees counter-clockwise from +x, times seconds, lengths points, colours 0..1 with straight
// alpha. Each `...Var` is the half-width of a uniform random spread around its value. Values a particle gets
// at birth change linearly to their end values over its life.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class PropertyList;

enum class ParticleEmitterMode {
    // Particles fly off at a speed and angle and feel gravity, radial and tangential acceleration.
    GRAVITY = 0,
    // Particles circle the emitter while their radius goes from start to end.
    RADIUS = 1,
};

struct ParticleEmitterConfig {
    // endSize with this value: particles keep their start size.
    static constexpr float SIZE_UNCHANGED = -1;

    ParticleEmitterMode mode = ParticleEmitterMode::GRAVITY;
    float life = 1, lifeVar = 0;
    // Direction of flight (gravity mode) or starting angle around the emitter (radius mode).
    float angle = 90, angleVar = 0;
    // Spread of the birth place around the emitter (gravity mode).
    Vec2 posVar;
    float startSize = 16, startSizeVar = 0;
    float endSize = SIZE_UNCHANGED, endSizeVar = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVar;
    Color4F endColor{1, 1, 1, 1}, endColorVar;
    // Turn of each quad, degrees clockwise as for nodes.
    float startSpin = 0, startSpinVar = 0;
    float endSpin = 0, endSpinVar = 0;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    // Away from the birth place (positive) or towards it; tangential turns counter-clockwise.
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;

    // Radius mode.
    float startRadius = 0, startRadiusVar = 0;
    float endRadius = 0, endRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;

    // Reads the usual keys of a particle property list; absent keys keep the defaults above.
    static ParticleEmitterConfig fromPropertyList(const PropertyList& list);
};

} // namespace engine
