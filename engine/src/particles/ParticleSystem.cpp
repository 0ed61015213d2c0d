// The emitter's life cycle and settings.
#include "engine/particles/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace engine {

namespace {
// Seeds in creation order: every run of the game sees the same particles.
uint32_t gSystemsMade = 0;
} // namespace

ParticleSystem::ParticleSystem() : _randomState(0x9E3779B9u * ++gSystemsMade) {}

ParticleSystem::~ParticleSystem() {
    safeRelease(_texture);
}

bool ParticleSystem::initWithTotalParticles(int totalParticles) {
    if (!Node::init())
        return false;
    if (totalParticles < 1) {
        log("ParticleSystem: a system needs room for at least one particle (asked for %d)", totalParticles);
        return false;
    }
    _particles.clear();
    _totalParticles = 0;
    setTotalParticles(totalParticles);
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt) {
    advanceParticles(dt);
    if (_active) {
        if (_emissionRate > 0) {
            // An infinite rate gives an interval of 0: as many as there is room for.
            const float interval = 1.0f / _emissionRate;
            _emitCounter += dt;
            if (!isFull() && _emitCounter >= interval) {
                const Vec2 origin = originToNodeTransform().inverse().apply(Vec2::ZERO);
                while (!isFull() && _emitCounter >= interval) {
                    emitParticle(origin);
                    _emitCounter -= interval;
                }
            }
            // A full system does not save up a burst for when room comes.
            if (isFull())
                _emitCounter = std::min(_emitCounter, interval);
        }
        _elapsed += dt;
        if (_duration >= 0 && _elapsed >= _duration)
            stopSystem();
    }
    if (!_active && _particles.empty() && _autoRemoveOnFinish && _parent) {
        unscheduleUpdate();
        // The parent may hold the last reference: nothing of this object is used after the call.
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::stopSystem() {
    _active = false;
    _elapsed = _duration;
    _emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

void ParticleSystem::setTotalParticles(int totalParticles) {
    if (totalParticles < 1) {
        log("ParticleSystem: a total of %d particles ignored", totalParticles);
        return;
    }
    if (totalParticles > MAX_TOTAL_PARTICLES) {
        log("ParticleSystem: %d particles cut to %d", totalParticles, MAX_TOTAL_PARTICLES);
        totalParticles = MAX_TOTAL_PARTICLES;
    }
    _totalParticles = totalParticles;
    if (_particles.size() > static_cast<size_t>(totalParticles))
        _particles.resize(static_cast<size_t>(totalParticles));
}

void ParticleSystem::setTexture(Texture2D* texture) {
    assignRetained(_texture, texture);
}

AffineTransform ParticleSystem::originToNodeTransform() const {
    switch (_positionType) {
    case PositionType::FREE:
        return getWorldToNodeTransform();
    case PositionType::RELATIVE:
        return getParentToNodeTransform();
    case PositionType::GROUPED:
        break;
    }
    return AffineTransform::IDENTITY;
}

} // namespace engine
