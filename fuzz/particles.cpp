// Particle lists, with their embedded or named texture, emitting on stage.
#include "Stage.h"

#include "engine/particles/ParticleSystemQuad.h"
#include "engine/render/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine;
    fuzz::Stage& stage = fuzz::stage();
    const std::string path = fuzz::writeInput("fuzz.plist", data, size);
    if (ParticleSystemQuad* particles = ParticleSystemQuad::create(path))
        stage.show(particles);
    Director::getInstance()->getTextureCache()->removeUnusedTextures();
    stage.step(); // the frame that drains what the input made
    return 0;
}
