// A posed slot: which attachment its bone carries now, in which colour, and where the renderer last drew it.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

struct spAttachment;
struct spBone;
struct spSlotData;

struct spSlot {
    const spSlotData* data = nullptr;
    spBone* bone = nullptr;
    float r = 1, g = 1, b = 1, a = 1;
    spAttachment* attachment = nullptr;
    // Mesh deform: when the count matches the mesh, these floats replace (mesh) or offset (skinned mesh) its
    // vertices. Setting an attachment sets the count to 0.
    int attachmentVerticesCapacity = 0;
    int attachmentVerticesCount = 0;
    float* attachmentVertices = nullptr; // owned, new[]
    // Non-zero: the renderer draws this slot's region mirrored vertically.
    int flipY = 0;
    // The region quad's corners as last drawn, in skeleton space plus the node's position; zero until then.
    Vec2 screenTopLeft, screenBottomLeft, screenTopRight, screenBottomRight;
    float attachmentTime = 0; // the skeleton's time when the attachment was set

    spSlot() = default;
    spSlot(const spSlot&) = delete;
    spSlot& operator=(const spSlot&) = delete;
    ~spSlot();
};

// Stores data and bone, then sets the setup pose; the bone must belong to a skeleton.
spSlot* spSlot_create(const spSlotData* data, spBone* bone);
void spSlot_dispose(spSlot* self);
// Stores the attachment (null shows nothing), stamps the attachment time, clears the deform count.
void spSlot_setAttachment(spSlot* self, spAttachment* attachment);
// The attachment then reads as set `time` seconds ago.
void spSlot_setAttachmentTime(spSlot* self, float time);
float spSlot_getAttachmentTime(const spSlot* self);
// Colour from the data; the attachment named by the data, looked up through the skeleton's skins.
void spSlot_setToSetupPose(spSlot* self);

} // namespace engine
