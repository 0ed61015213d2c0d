// The skeleton node's drawing pass: slots in draw order, their corners, flipped regions and bone sprites.
#include "engine/skeleton/SkeletonRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Slot.h"

#include "ColourBytes.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Blend factors of a slot's blend mode for premultiplied or straight-alpha pages.
BlendFunc blendFor(spBlendMode mode, bool premultiplied) {
    // Additive differs by page: straight colours are multiplied by alpha while blending, whereas
    // premultiplied ones already have been. Multiply and screen use the same factors for both
    // kinds.
    switch (mode) {
    case SP_BLEND_MODE_ADDITIVE:
        return {static_cast<GLenum>(premultiplied ? GL_ONE : GL_SRC_ALPHA), GL_ONE};
    case SP_BLEND_MODE_MULTIPLY:
        return {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA};
    case SP_BLEND_MODE_SCREEN:
        return {GL_ONE, GL_ONE_MINUS_SRC_COLOR};
    default:
        return premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    }
}

} // namespace

void SkeletonRenderer::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (!_skeleton || !renderer)
        return;
    // These members hold for the length of this call only. queueTriangles and
    // queueGatheredTriangles depend on them, so neither may run outside draw.
    _renderer = renderer;
    _drawTransform = transform;
    // A program set on the node replaces the shared default.
    _drawProgram = _glProgram ? _glProgram : GLProgramCache::getInstance()->getTextureColorProgram();
    for (int i = 0; i < _skeleton->slotsCount; ++i) {
        spSlot* slot = _skeleton->drawOrder[i];
        if (slot && slot->attachment)
            drawSlot(slot);
    }
    // Queues the last run of slots, which no later change of texture or blend would push out. It
    // must come before _renderer is cleared.
    queueGatheredTriangles();
    _renderer = nullptr;
    _drawProgram = nullptr;
}

void SkeletonRenderer::drawSlot(spSlot* slot) {
    bool drawable = computeSlotDrawData(slot, _drawData);
    // Corners are kept for region attachments only, and even when there is nothing to draw.
    if (slot->attachment->type == SP_ATTACHMENT_REGION) {
        if (!drawable) {
            // Without an atlas region the quad still has its place, so the corners stay true.
            _drawData.vertices.resize(8);
            spRegionAttachment_computeWorldVertices(static_cast<spRegionAttachment*>(slot->attachment),
                                                    slot->bone, _drawData.vertices.data());
        }
        // Runs before the flip, so the stored corners describe the region as posed, not as
        // mirrored.
        setSlotScreenPos(slot);
        if (slot->flipY)
            flipWorldVertices_Y();
    }
    // A slot that shows nothing (no colour left, or a blank picture) costs no fill.
    float a = _drawData.a * getDisplayedOpacity() / 255.f;
    auto* texture = static_cast<Texture2D*>(_drawData.texture);
    // Alpha here runs from 0 to 1: a slot alpha of 0.5 at opacity 102 gives 0.5 * 102 / 255 = 0.2.
    // For a premultiplied texture the colour is multiplied by it too, so full red also becomes
    // 0.2; otherwise red stays at 1.
    if (drawable && texture && a > 0 && !texture->isFullyTransparent()) {
        bool premultiplied = texture->hasPremultipliedAlpha();
        const Color3B& tint = getDisplayedColor();
        float scale = premultiplied ? a : 1.f;
        Color4B colour(colourByte(_drawData.r * tint.r / 255.f * scale),
                       colourByte(_drawData.g * tint.g / 255.f * scale),
                       colourByte(_drawData.b * tint.b / 255.f * scale), colourByte(a));
        queueTriangles(texture->getName(), blendFor(_drawData.blendMode, premultiplied),
                       _drawData.vertices.data(), _drawData.uvs.data(),
                       static_cast<int>(_drawData.vertices.size() / 2), _drawData.triangles.data(),
                       static_cast<int>(_drawData.triangles.size()), colour);
    }
    // Reached even when the slot itself draws nothing, so a sprite on the bone does not depend on
    // the attachment being visible.
    drawBoneSprite(slot);
}

// Adds the node's position to the four corners. The draw transform is not applied, so parents'
// transforms are not included. Eight floats are four x, y pairs; with fewer, the old corners stay.
void SkeletonRenderer::setSlotScreenPos(spSlot* slot) {
    if (_drawData.vertices.size() < 8)
        return;
    const float* v = _drawData.vertices.data();
    const Vec2& p = getPosition();
    slot->screenBottomLeft = Vec2(v[SP_VERTEX_X1] + p.x, v[SP_VERTEX_Y1] + p.y);
    slot->screenTopLeft = Vec2(v[SP_VERTEX_X2] + p.x, v[SP_VERTEX_Y2] + p.y);
    slot->screenTopRight = Vec2(v[SP_VERTEX_X3] + p.x, v[SP_VERTEX_Y3] + p.y);
    slot->screenBottomRight = Vec2(v[SP_VERTEX_X4] + p.x, v[SP_VERTEX_Y4] + p.y);
}

// Swaps the bottom and top corner on each side. The texture coordinates stay in place, so the
// picture appears upside down within the same quad.
void SkeletonRenderer::flipWorldVertices_Y() {
    if (_drawData.vertices.size() < 8)
        return;
    float* v = _drawData.vertices.data();
    std::swap(v[SP_VERTEX_X1], v[SP_VERTEX_X2]);
    std::swap(v[SP_VERTEX_Y1], v[SP_VERTEX_Y2]);
    std::swap(v[SP_VERTEX_X3], v[SP_VERTEX_X4]);
    std::swap(v[SP_VERTEX_Y3], v[SP_VERTEX_Y4]);
}

// Slots in a row that share a page texture and a blend are gathered into one command: the renderer would draw
// them in one call anyway, and one command costs less than one a slot.
void SkeletonRenderer::queueTriangles(unsigned textureId, const BlendFunc& blend, const float* positions,
                                      const float* uvs, int vertexCount, const int* triangles, int indexCount,
                                      Color4B colour) {
    // Indices are stored in 16 bits, so the highest usable vertex number is 65535.
    constexpr size_t kMaxVertices = 65536;
    if (vertexCount <= 0 || indexCount <= 0)
        return;
    if (static_cast<size_t>(vertexCount) > kMaxVertices) {
        log("skeleton node: a mesh of %d vertices is more than one draw takes; skipped", vertexCount);
        return;
    }
    // All indices are checked before anything is appended, so a rejected mesh leaves the gathered
    // batch as it was.
    for (int i = 0; i < indexCount; ++i) {
        // One unsigned compare also catches a negative index.
        if (static_cast<unsigned>(triangles[i]) >= static_cast<unsigned>(vertexCount)) {
            log("skeleton node: triangle index %d is outside the %d vertices; skipped", triangles[i],
                vertexCount);
            return;
        }
    }
    // Draws out the batch when the new mesh cannot join it. With 65000 vertices held, 600 more
    // would make 65600, over the limit, so the held ones go first. Colour is not compared because
    // each vertex carries its own.
    if (!_vertexScratch.empty() && (textureId != _gatheredTexture || blend != _gatheredBlend ||
                                    _vertexScratch.size() + static_cast<size_t>(vertexCount) > kMaxVertices))
        queueGatheredTriangles();
    _gatheredTexture = textureId;
    _gatheredBlend = blend;
    const size_t base = _vertexScratch.size();
    _vertexScratch.resize(base + static_cast<size_t>(vertexCount));
    V2F_C4B_T2F* vertex = _vertexScratch.data() + base;
    for (int i = 0; i < vertexCount; ++i) {
        // Positions are transformed here, one by one, so slots can share a command without a
        // matrix of their own.
        Vec2 p = _drawTransform.apply(Vec2(positions[2 * i], positions[2 * i + 1]));
        vertex[i] = {p.x, p.y, colour, uvs[2 * i], uvs[2 * i + 1]};
    }
    const size_t first = _indexScratch.size();
    _indexScratch.resize(first + static_cast<size_t>(indexCount));
    uint16_t* index = _indexScratch.data() + first;
    // A mesh counts its vertices from 0, so its indices are shifted to where it starts in the
    // batch: at base 4, the triangle 0, 1, 2 becomes 4, 5, 6. The limit above keeps the sum within
    // 16 bits.
    for (int i = 0; i < indexCount; ++i)
        index[i] = static_cast<uint16_t>(base + static_cast<size_t>(triangles[i]));
}

void SkeletonRenderer::queueGatheredTriangles() {
    // Nothing is gathered when no slot was drawable, and then no command is added.
    if (!_vertexScratch.empty())
        _renderer->addTriangles(_globalZOrder, _gatheredTexture, _drawProgram, _gatheredBlend,
                                _vertexScratch.data(), _vertexScratch.size(), _indexScratch.data(),
                                _indexScratch.size());
    // Both arrays are emptied together because indices refer to this batch's vertices. Clearing
    // keeps their memory for the next batch.
    _vertexScratch.clear();
    _indexScratch.clear();
}

} // namespace engine
