/*
 * Draws a particle system as textured quads, after creating it from a file or from a particle
 * count. Each draw rebuilds four vertices for every living particle from the state that
 * emitParticle and advanceParticles left behind, then hands them to the renderer in batches. The
 * vertex and index buffers are members, so their storage is reused from one draw to the next.
 */
#include "engine/particles/ParticleSystemQuad.h"

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace engine {

namespace {

// 16-bit indices: 65536 vertices per command.
constexpr size_t kQuadsPerCommand = 16384;
constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

// Clamps first, then rounds to the nearest step: 0.5 becomes 128.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(std::min(1.0f, std::max(0.0f, v)) * 255.0f));
}

} // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    return createAutoreleasedWith(new (std::nothrow) ParticleSystemQuad(), [&](ParticleSystemQuad* system) {
        return system->initWithFile(plistFile);
    });
}

// Only makes room for particles; the emitter settings, emission rate and texture are left for the
// caller to set.
ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int totalParticles) {
    return createAutoreleasedWith(new (std::nothrow) ParticleSystemQuad(), [&](ParticleSystemQuad* system) {
        return system->initWithTotalParticles(totalParticles);
    });
}

void ParticleSystemQuad::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (!_texture || _particles.empty())
        return;
    const bool premultiplied = _texture->hasPremultipliedAlpha();
    BlendFunc blend = _blendFunc;
    // The texture's colours already contain their alpha, and GL_SRC_ALPHA would multiply it in a
    // second time. Only the local copy changes, so _blendFunc still suits a texture of the other
    // kind.
    if (premultiplied && blend.src == GL_SRC_ALPHA)
        blend.src = GL_ONE;
    GLProgram* program = _glProgram ? _glProgram : GLProgramCache::getInstance()->getTextureColorProgram();
    if (!program)
        return;

    // Particles live in their origin's space; seen from here, that space is where the emitter stands now.
    const AffineTransform originToNode = originToNodeTransform();
    const size_t count = _particles.size();
    _vertices.resize(count * 4);
    _indices.resize(std::min(count, kQuadsPerCommand) * 6);
    // Two triangles per quad sharing a diagonal: quad 1 gets 4, 5, 6 and 6, 7, 4. The largest
    // index is 16383 * 4 + 3 = 65535, just within 16 bits.
    for (size_t q = 0; q < _indices.size() / 6; ++q) {
        const uint16_t base = static_cast<uint16_t>(q * 4);
        uint16_t* index = &_indices[q * 6];
        index[0] = base;
        index[1] = static_cast<uint16_t>(base + 1);
        index[2] = static_cast<uint16_t>(base + 2);
        index[3] = static_cast<uint16_t>(base + 2);
        index[4] = static_cast<uint16_t>(base + 3);
        index[5] = base;
    }
    for (size_t i = 0; i < count; ++i) {
        const Particle& p = _particles[i];
        // Only the birth origin goes through the transform; the offset p.pos is added in node
        // space.
        const Vec2 centre = originToNode.apply(p.origin) + p.pos;
        const float half = p.size * 0.5f;
        // Clockwise-positive, as for nodes.
        const float r = -p.rotation * kRadiansPerDegree;
        // Half the size is folded into the sine and cosine, so corner takes plain -1 and 1.
        const float cs = std::cos(r) * half, sn = std::sin(r) * half;
        auto corner = [&](float x, float y) {
            return transform.apply(Vec2(centre.x + x * cs - y * sn, centre.y + x * sn + y * cs));
        };
        const float alpha = std::min(1.0f, std::max(0.0f, p.color.a));
        // Matches the vertex colour to the texture: full red at alpha 0.5 becomes red 128, alpha
        // 128 when premultiplied.
        const float scale = premultiplied ? alpha : 1.0f;
        const Color4B colour(toByte(p.color.r * scale), toByte(p.color.g * scale), toByte(p.color.b * scale),
                             toByte(alpha));
        const Vec2 bl = corner(-1, -1), tl = corner(-1, 1), tr = corner(1, 1), br = corner(1, -1);
        V2F_C4B_T2F* v = &_vertices[i * 4];
        v[0] = {bl.x, bl.y, colour, 0, 1};
        v[1] = {tl.x, tl.y, colour, 0, 0};
        v[2] = {tr.x, tr.y, colour, 1, 0};
        v[3] = {br.x, br.y, colour, 1, 1};
    }
    // Indices count from the start of each batch, so one index list serves them all: 20000
    // particles go out as 16384 and 3616 quads.
    for (size_t first = 0; first < count; first += kQuadsPerCommand) {
        const size_t quads = std::min(kQuadsPerCommand, count - first);
        renderer->addTriangles(_globalZOrder, _texture->getName(), program, blend, &_vertices[first * 4],
                               quads * 4, _indices.data(), quads * 6);
    }
}

} // namespace engine
