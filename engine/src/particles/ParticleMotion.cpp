// Birth and movement of particles.
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

// Applied to both ends of the colour change, so that the values in between stay within 0..1 too.
float clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}

} // namespace

// Each call advances _randomState, so adding, dropping or reordering a draw changes all later
// particles of this system. The shifted state runs from 0, which gives -1, to 16777215, which
// gives 1.
float ParticleSystem::randomMinus1To1() {
    // Numerical Recipes' LCG; the high 24 bits are the well-mixed ones.
    _randomState = _randomState * 1664525u + 1013904223u;
    return static_cast<float>(_randomState >> 8) * (2.0f / 16777215.0f) - 1.0f;
}

// Does not check for room; update tests isFull before each call. As update runs advanceParticles
// before emitting, a new particle keeps its birth state until the next update.
void ParticleSystem::emitParticle(const Vec2& origin) {
    const ParticleEmitterConfig& c = _config;
    Particle p;
    p.origin = origin;
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * randomMinus1To1());
    // Deltas spread the change over the whole life; a particle born dead never changes.
    const float perSecond = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;

    // One statement per channel fixes the order of the draws; as arguments of a single call their
    // order would be unspecified.
    auto spreadColour = [this](const Color4F& base, const Color4F& var) {
        const float r = clamp01(base.r + var.r * randomMinus1To1());
        const float g = clamp01(base.g + var.g * randomMinus1To1());
        const float b = clamp01(base.b + var.b * randomMinus1To1());
        const float a = clamp01(base.a + var.a * randomMinus1To1());
        return Color4F(r, g, b, a);
    };
    const Color4F start = spreadColour(c.startColor, c.startColorVar);
    const Color4F end = spreadColour(c.endColor, c.endColorVar);
    p.color = start;
    // Change per second: red going from 1 to 0 over a life of 2 seconds gives -0.5.
    p.deltaColor = Color4F((end.r - start.r) * perSecond, (end.g - start.g) * perSecond,
                           (end.b - start.b) * perSecond, (end.a - start.a) * perSecond);

    p.size = std::max(0.0f, c.startSize + c.startSizeVar * randomMinus1To1());
    // With SIZE_UNCHANGED no end size is drawn and deltaSize is left as the Particle was
    // constructed.
    if (c.endSize != ParticleEmitterConfig::SIZE_UNCHANGED) {
        const float endSize = std::max(0.0f, c.endSize + c.endSizeVar * randomMinus1To1());
        p.deltaSize = (endSize - p.size) * perSecond;
    }
    p.rotation = c.startSpin + c.startSpinVar * randomMinus1To1();
    const float endSpin = c.endSpin + c.endSpinVar * randomMinus1To1();
    p.deltaRotation = (endSpin - p.rotation) * perSecond;

    const float angle = (c.angle + c.angleVar * randomMinus1To1()) * kRadiansPerDegree;
    if (c.mode == ParticleEmitterMode::GRAVITY) {
        // The position is an offset from origin, not a point in the node's space; draw adds the
        // two.
        p.pos = Vec2(c.posVar.x * randomMinus1To1(), c.posVar.y * randomMinus1To1());
        const float speed = c.speed + c.speedVar * randomMinus1To1();
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * randomMinus1To1();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * randomMinus1To1();
    } else {
        p.angle = angle;
        p.radius = c.startRadius + c.startRadiusVar * randomMinus1To1();
        const float endRadius = c.endRadius + c.endRadiusVar * randomMinus1To1();
        p.deltaRadius = (endRadius - p.radius) * perSecond;
        p.angularVelocity =
            (c.rotatePerSecond + c.rotatePerSecondVar * randomMinus1To1()) * kRadiansPerDegree;
        // Set here as well as in advanceParticles, so the particle has its place on the circle
        // before its first step.
        p.pos = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    _particles.push_back(p);
}

void ParticleSystem::advanceParticles(float dt) {
    // The mode is not stored per particle. emitParticle fills only the fields of the current mode,
    // so changing it while particles live moves them by fields their birth did not set.
    const bool gravityMode = _config.mode == ParticleEmitterMode::GRAVITY;
    size_t i = 0;
    while (i < _particles.size()) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Order among particles does not matter: the last one takes the dead one's place.
            if (i + 1 < _particles.size())
                p = _particles.back();
            _particles.pop_back();
            // The index stays put, because the particle moved into this slot has not been stepped
            // yet. With three particles and the first one dead, the third is copied to index 0 and
            // handled next.
            continue;
        }
        if (gravityMode) {
            // Radial and tangential acceleration are taken about the birth place.
            const Vec2 radial = p.pos.getNormalized();
            // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
            const Vec2 tangential(-radial.y, radial.x);
            const Vec2 acceleration =
                radial * p.radialAccel + tangential * p.tangentialAccel + _config.gravity;
            // Velocity is updated before position: from rest, an acceleration of 10 and a dt of
            // 0.1 give velocity 1 and a move of 0.1.
            p.velocity += acceleration * dt;
            p.pos += p.velocity * dt;
        } else {
            p.angle += p.angularVelocity * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
}

} // namespace engine
