/*
 * Keeps the state a slot has while a skeleton runs: its colour, its current attachment and when
 * that was set. Attachment changes here go through one setter, which stamps the time and drops the
 * old deform. The attachment itself is not freed with the slot.
 */
#include "engine/skeleton/Slot.h"

#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SlotData.h"

#include <new>

namespace engine {

namespace {
float skeletonTime(const spSlot* slot) {
    return slot->bone && slot->bone->skeleton ? slot->bone->skeleton->time : 0;
}
} // namespace

spSlot::~spSlot() {
    delete[] attachmentVertices;
}

spSlot* spSlot_create(const spSlotData* data, spBone* bone) {
    spSlot* slot = new (std::nothrow) spSlot();
    if (!slot)
        return nullptr;
    slot->data = data;
    slot->bone = bone;
    // The pose reads both data and bone, so they are set first.
    spSlot_setToSetupPose(slot);
    return slot;
}

void spSlot_dispose(spSlot* self) {
    delete self;
}

void spSlot_setAttachment(spSlot* self, spAttachment* attachment) {
    self->attachment = attachment;
    self->attachmentTime = skeletonTime(self);
    // Offsets made for the former attachment must not bend the new one; the buffer itself is kept.
    self->attachmentVerticesCount = 0;
}

void spSlot_setAttachmentTime(spSlot* self, float time) {
    // Stores a start moment, not an age: at skeleton time 10, passing 3 stores 7, and at time 12
    // the getter gives 5.
    self->attachmentTime = skeletonTime(self) - time;
}

float spSlot_getAttachmentTime(const spSlot* self) {
    return skeletonTime(self) - self->attachmentTime;
}

void spSlot_setToSetupPose(spSlot* self) {
    const spSlotData* data = self->data;
    self->r = data->r;
    self->g = data->g;
    self->b = data->b;
    self->a = data->a;
    const spSkeleton* skeleton = self->bone ? self->bone->skeleton : nullptr;
    spAttachment* attachment = nullptr;
    if (skeleton && data->attachmentName)
        attachment = spSkeleton_getAttachmentForSlotIndex(skeleton, data->index, data->attachmentName);
    spSlot_setAttachment(self, attachment);
}

} // namespace engine
