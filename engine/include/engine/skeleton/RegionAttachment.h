// A textured quad placed in its bone's frame.
//
// Vertex arrays of 8 floats hold the corners in this order: 1 bottom-left, 2 top-left, 3 top-right,
// 4 bottom-right of the image's own unturned frame.
#pragma once

#include "engine/skeleton/Attachment.h"

namespace engine {

struct spBone;

enum spVertexIndex {
    SP_VERTEX_X1 = 0,
    SP_VERTEX_Y1,
    SP_VERTEX_X2,
    SP_VERTEX_Y2,
    SP_VERTEX_X3,
    SP_VERTEX_Y3,
    SP_VERTEX_X4,
    SP_VERTEX_Y4
};

struct spRegionAttachment : spAttachment {
    const char* path = nullptr; // owned; the region's name in the atlas
    float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, width = 0, height = 0;
    float r = 1, g = 1, b = 1, a = 1;
    void* rendererObject = nullptr; // the spAtlasRegion
    float regionOffsetX = 0, regionOffsetY = 0;
    float regionWidth = 0, regionHeight = 0;
    float regionOriginalWidth = 0, regionOriginalHeight = 0;
    float offset[8] = {}; // the quad in the bone's frame
    float uvs[8] = {};

    explicit spRegionAttachment(const char* name);
    ~spRegionAttachment() override;
};

spRegionAttachment* spRegionAttachment_create(const char* name);
// Not turned: bottom-left (u, v2), top-left (u, v), top-right (u2, v), bottom-right (u2, v2). Turned (the
// region was packed 90 degrees counter-clockwise): bottom-left (u2, v2), top-left (u, v2), top-right (u, v),
// bottom-right (u2, v).
void spRegionAttachment_setUVs(spRegionAttachment* self, float u, float v, float u2, float v2, int rotate);
// Recomputes `offset` from the placement and the region's trim: the kept pixels sit inside the untrimmed
// image, which is width x height centred on (x, y), scaled and turned by `rotation` degrees
// counter-clockwise.
void spRegionAttachment_updateOffset(spRegionAttachment* self);
// The quad in skeleton space: the bone's world transform, plus the skeleton's x and y.
void spRegionAttachment_computeWorldVertices(const spRegionAttachment* self, const spBone* bone,
                                             float* vertices);

} // namespace engine
