/*
 * Places a textured quad relative to a bone. spRegionAttachment_updateOffset folds size, trim,
 * scale, rotation and position into eight stored offsets, and
 * spRegionAttachment_computeWorldVertices then only applies the bone's matrix to them. The offsets
 * therefore have to be updated again after a change to one of those fields.
 */
#include "engine/skeleton/RegionAttachment.h"

#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skeleton.h"

#include "OwnedData.h"

#include <cmath>
#include <new>

namespace engine {

spRegionAttachment::spRegionAttachment(const char* name_) : spAttachment(name_, SP_ATTACHMENT_REGION) {}

spRegionAttachment::~spRegionAttachment() {
    delete[] path;
}

spRegionAttachment* spRegionAttachment_create(const char* name) {
    return new (std::nothrow) spRegionAttachment(name);
}

void spRegionAttachment_setUVs(spRegionAttachment* self, float u, float v, float u2, float v2, int rotate) {
    float* uvs = self->uvs;
    // Corners run bottom-left, top-left, top-right, bottom-right. For a turned region the image's
    // left edge lies along the range's bottom, so the bottom-left corner takes (u2, v2) and the
    // top-left one (u, v2).
    if (rotate) {
        uvs[SP_VERTEX_X1] = u2;
        uvs[SP_VERTEX_Y1] = v2;
        uvs[SP_VERTEX_X2] = u;
        uvs[SP_VERTEX_Y2] = v2;
        uvs[SP_VERTEX_X3] = u;
        uvs[SP_VERTEX_Y3] = v;
        uvs[SP_VERTEX_X4] = u2;
        uvs[SP_VERTEX_Y4] = v;
    } else {
        uvs[SP_VERTEX_X1] = u;
        uvs[SP_VERTEX_Y1] = v2;
        uvs[SP_VERTEX_X2] = u;
        uvs[SP_VERTEX_Y2] = v;
        uvs[SP_VERTEX_X3] = u2;
        uvs[SP_VERTEX_Y3] = v;
        uvs[SP_VERTEX_X4] = u2;
        uvs[SP_VERTEX_Y4] = v2;
    }
}

void spRegionAttachment_updateOffset(spRegionAttachment* self) {
    // Pixels of the untrimmed image to attachment units; an unknown original size means no trim.
    float originalWidth = self->regionOriginalWidth > 0 ? self->regionOriginalWidth : self->regionWidth;
    float originalHeight = self->regionOriginalHeight > 0 ? self->regionOriginalHeight : self->regionHeight;
    // With width 100, an original width of 50 and scale 1, a pixel is 2 units; a trim offset of 5
    // and a region width of 40 then give left -40 and right 40. The zero test avoids a division by
    // zero.
    float pixelX = originalWidth > 0 ? self->width / originalWidth * self->scaleX : 0;
    float pixelY = originalHeight > 0 ? self->height / originalHeight * self->scaleY : 0;
    float left = -self->width / 2 * self->scaleX + self->regionOffsetX * pixelX;
    float bottom = -self->height / 2 * self->scaleY + self->regionOffsetY * pixelY;
    float right = left + self->regionWidth * pixelX;
    float top = bottom + self->regionHeight * pixelY;
    float radians = self->rotation * static_cast<float>(M_PI / 180);
    float c = std::cos(radians), s = std::sin(radians);
    const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
    for (int i = 0; i < 8; i += 2) {
        float x = corners[i], y = corners[i + 1];
        // Rotation turns the scaled quad about its own centre before the attachment's position is
        // added.
        self->offset[i] = x * c - y * s + self->x;
        self->offset[i + 1] = x * s + y * c + self->y;
    }
}

void spRegionAttachment_computeWorldVertices(const spRegionAttachment* self, const spBone* bone,
                                             float* vertices) {
    float originX = bone->worldX, originY = bone->worldY;
    // The bone's world position is relative to the skeleton, so the skeleton's own position is
    // added here.
    if (bone->skeleton) {
        originX += bone->skeleton->x;
        originY += bone->skeleton->y;
    }
    for (int i = 0; i < 8; i += 2) {
        float x = self->offset[i], y = self->offset[i + 1];
        vertices[i] = x * bone->m00 + y * bone->m01 + originX;
        vertices[i + 1] = x * bone->m10 + y * bone->m11 + originY;
    }
}

} // namespace engine
