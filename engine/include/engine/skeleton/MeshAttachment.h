// A textured triangle mesh whose vertices sit in one bone's frame.
#pragma once

#include "engine/skeleton/Attachment.h"

namespace engine {

struct spSlot;

struct spMeshAttachment : spAttachment {
    const char* path = nullptr; // owned; the region's name in the atlas
    int verticesCount = 0;      // vertex coordinates (two per vertex)
    float* vertices = nullptr;  // x, y pairs in the bone's frame
    int hullLength = 0;         // coordinates of the hull vertices, which come first
    float* regionUVs = nullptr; // verticesCount floats, 0..1 across the image, v downward
    float* uvs = nullptr;       // verticesCount floats, on the page
    int trianglesCount = 0;     // indices (three per triangle)
    int* triangles = nullptr;
    float r = 1, g = 1, b = 1, a = 1;
    void* rendererObject = nullptr; // the spAtlasRegion
    float regionOffsetX = 0, regionOffsetY = 0;
    float regionWidth = 0, regionHeight = 0;
    float regionOriginalWidth = 0, regionOriginalHeight = 0;
    float regionU = 0, regionV = 0, regionU2 = 0, regionV2 = 0;
    int regionRotate = 0;
    float width = 0, height = 0;

    explicit spMeshAttachment(const char* name);
    ~spMeshAttachment() override;
};

spMeshAttachment* spMeshAttachment_create(const char* name);
// uvs from regionUVs and the region range: u = U + ru (U2 - U), v = V + rv (V2 - V); with regionRotate
// u = U + rv (U2 - U), v = V + (1 - ru) (V2 - V).
void spMeshAttachment_updateUVs(spMeshAttachment* self);
// verticesCount floats in skeleton space. When the slot's attachmentVerticesCount equals verticesCount, the
// slot's attachmentVertices stand in for the mesh's own vertices.
void spMeshAttachment_computeWorldVertices(const spMeshAttachment* self, const spSlot* slot,
                                           float* worldVertices);

} // namespace engine
