/*
 * Manages the memory of a mesh attachment, derives its page texture coordinates and places its
 * vertices in the world through a single bone. The region range and regionUVs must be set before
 * spMeshAttachment_updateUVs runs, and uvs must already have room for verticesCount floats,
 * because nothing is allocated there.
 */
#include "engine/skeleton/MeshAttachment.h"

#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Slot.h"

#include "MeshUVs.h"

#include <new>

namespace engine {

spMeshAttachment::spMeshAttachment(const char* name_) : spAttachment(name_, SP_ATTACHMENT_MESH) {}

// The attachment owns these arrays, so each must come from new[], as copyString and copyArray
// provide.
spMeshAttachment::~spMeshAttachment() {
    delete[] path;
    delete[] vertices;
    delete[] regionUVs;
    delete[] uvs;
    delete[] triangles;
}

spMeshAttachment* spMeshAttachment_create(const char* name) {
    return new (std::nothrow) spMeshAttachment(name);
}

void spMeshAttachment_updateUVs(spMeshAttachment* self) {
    computeMeshUVs(self->regionUVs, self->verticesCount, self->regionU, self->regionV, self->regionU2,
                   self->regionV2, self->regionRotate, self->uvs);
}

void spMeshAttachment_computeWorldVertices(const spMeshAttachment* self, const spSlot* slot,
                                           float* worldVertices) {
    const spBone* bone = slot->bone;
    float originX = bone->worldX, originY = bone->worldY;
    if (bone->skeleton) {
        originX += bone->skeleton->x;
        originY += bone->skeleton->y;
    }
    const float* local = self->vertices;
    // The slot's own vertices replace the mesh's only when their count matches, which keeps the
    // loop within the array.
    if (slot->attachmentVerticesCount == self->verticesCount && slot->attachmentVertices)
        local = slot->attachmentVertices;
    // verticesCount counts floats, not points: 8 means four vertices.
    for (int i = 0; i + 1 < self->verticesCount; i += 2) {
        float x = local[i], y = local[i + 1];
        worldVertices[i] = x * bone->m00 + y * bone->m01 + originX;
        worldVertices[i + 1] = x * bone->m10 + y * bone->m11 + originY;
    }
}

} // namespace engine
