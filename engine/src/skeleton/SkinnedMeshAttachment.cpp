/*
 * Holds a mesh whose vertices are each pulled by several bones, and turns it into world positions
 * for drawing. The arrays are read with three cursors that move together: b through the bone
 * lists, w through the weights and d through the slot's deform offsets. Without a skeleton the
 * output buffer is left untouched.
 */
#include "engine/skeleton/SkinnedMeshAttachment.h"

#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Slot.h"

#include "MeshUVs.h"

#include <new>

namespace engine {

spSkinnedMeshAttachment::spSkinnedMeshAttachment(const char* name_)
    : spAttachment(name_, SP_ATTACHMENT_SKINNED_MESH) {}

spSkinnedMeshAttachment::~spSkinnedMeshAttachment() {
    delete[] path;
    delete[] bones;
    delete[] weights;
    delete[] triangles;
    delete[] regionUVs;
    delete[] uvs;
}

spSkinnedMeshAttachment* spSkinnedMeshAttachment_create(const char* name) {
    return new (std::nothrow) spSkinnedMeshAttachment(name);
}

void spSkinnedMeshAttachment_updateUVs(spSkinnedMeshAttachment* self) {
    computeMeshUVs(self->regionUVs, self->uvsCount, self->regionU, self->regionV, self->regionU2,
                   self->regionV2, self->regionRotate, self->uvs);
}

void spSkinnedMeshAttachment_computeWorldVertices(const spSkinnedMeshAttachment* self, const spSlot* slot,
                                                  float* worldVertices) {
    const spSkeleton* skeleton = slot->bone->skeleton;
    if (!skeleton)
        return;
    const float* deform = nullptr;
    // Each influence has three weights numbers and two offsets, so 12 weights numbers need 8
    // offsets. With another count, such as the 0 a slot has after a new attachment, the mesh is
    // drawn undeformed.
    if (slot->attachmentVerticesCount == self->weightsCount / 3 * 2 && slot->attachmentVertices)
        deform = slot->attachmentVertices;
    int b = 0, w = 0, d = 0;
    for (int v = 0; v + 1 < self->uvsCount && b < self->bonesCount; v += 2) {
        float x = 0, y = 0;
        // Each vertex is a count followed by that many bone indices: 2, 0, 3, 1, 0 means bones 0
        // and 3, then bone 0 alone.
        int influences = self->bones[b++];
        for (int end = b + influences; b < end; ++b, w += 3, d += 2) {
            int index = self->bones[b];
            // A bad index drops that influence, yet the loop still advances w and d, so later ones
            // stay aligned.
            if (index < 0 || index >= skeleton->bonesCount)
                continue;
            const spBone* bone = skeleton->bones[index];
            float localX = self->weights[w], localY = self->weights[w + 1], weight = self->weights[w + 2];
            if (deform) {
                localX += deform[d];
                localY += deform[d + 1];
            }
            x += (localX * bone->m00 + localY * bone->m01 + bone->worldX) * weight;
            y += (localX * bone->m10 + localY * bone->m11 + bone->worldY) * weight;
        }
        worldVertices[v] = x + skeleton->x;
        worldVertices[v + 1] = y + skeleton->y;
    }
}

} // namespace engine
