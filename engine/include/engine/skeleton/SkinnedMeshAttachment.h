// A textured triangle mesh whose vertices are weighted over several bones.
#pragma once

#include "engine/skeleton/Attachment.h"

namespace engine {

struct spSlot;

struct spSkinnedMeshAttachment : spAttachment {
    const char* path = nullptr; // owned; the region's name in the atlas
    int bonesCount = 0;
    int* bones = nullptr; // per vertex: a count n, then n indices into the skeleton's bones
    int weightsCount = 0;
    float* weights = nullptr; // per influence: x, y in that bone's frame, then the weight
    int trianglesCount = 0;
    int* triangles = nullptr;
    int uvsCount = 0;           // texture coordinates = world vertex coordinates (two per vertex)
    float* regionUVs = nullptr; // 0..1 across the image, v downward
    float* uvs = nullptr;       // on the page
    int hullLength = 0;
    float r = 1, g = 1, b = 1, a = 1;
    void* rendererObject = nullptr; // the spAtlasRegion
    float regionOffsetX = 0, regionOffsetY = 0;
    float regionWidth = 0, regionHeight = 0;
    float regionOriginalWidth = 0, regionOriginalHeight = 0;
    float regionU = 0, regionV = 0, regionU2 = 0, regionV2 = 0;
    int regionRotate = 0;
    float width = 0, height = 0;

    explicit spSkinnedMeshAttachment(const char* name);
    ~spSkinnedMeshAttachment() override;
};

spSkinnedMeshAttachment* spSkinnedMeshAttachment_create(const char* name);
// As spMeshAttachment_updateUVs.
void spSkinnedMeshAttachment_updateUVs(spSkinnedMeshAttachment* self);
// uvsCount floats in skeleton space: each vertex is the weighted sum of its influences placed by their bones.
// When the slot's attachmentVerticesCount equals two per influence, those floats offset each influence's x,
// y.
void spSkinnedMeshAttachment_computeWorldVertices(const spSkinnedMeshAttachment* self, const spSlot* slot,
                                                  float* worldVertices);

} // namespace engine
