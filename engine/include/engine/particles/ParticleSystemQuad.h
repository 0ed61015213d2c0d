// A particle system drawn as one textured quad per live particle, centred on the particle, sized and turned
// by it, all in one batch. Without a texture nothing is drawn (the particles still live).
//
//   ParticleSystemQuad* puff = ParticleSystemQuad::create("particle/dress.plist");
//   if (puff) {
//       puff->setAutoRemoveOnFinish(true);
//       puff->setPosition(centre);
//       layer->addChild(puff, 32767);
//   }
#pragma once

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Vertex.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ParticleSystemQuad : public ParticleSystem {
public:
    // Null, with one logged message naming the file, when it cannot be read or parsed or holds no particles.
    static ParticleSystemQuad* create(const std::string& plistFile);
    // An empty system; see ParticleSystem::initWithTotalParticles.
    static ParticleSystemQuad* createWithTotalParticles(int totalParticles);

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    ParticleSystemQuad() = default;

private:
    std::vector<V2F_C4B_T2F> _vertices;
    std::vector<uint16_t> _indices;
};

} // namespace engine
