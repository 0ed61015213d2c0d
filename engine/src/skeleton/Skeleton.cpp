/*
 * Builds a posable skeleton from skeleton data and handles its poses, skins and attachments.
 * Creation makes a bone and a slot for each data record, in the same order, so an index is valid
 * in both. The skeleton deletes its bones and slots but not the data or the skin, which must
 * outlive it. Attachments are looked up in the current skin first and then in the default one.
 */
#include "engine/skeleton/Skeleton.h"

#include "engine/base/Log.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/Slot.h"
#include "engine/skeleton/SlotData.h"

#include "OwnedData.h"

#include <new>
#include <unordered_map>

namespace engine {

// drawOrder holds the same slot pointers as slots, so only its array is freed; deleting its
// elements would free each slot twice.
spSkeleton::~spSkeleton() {
    for (int i = 0; i < slotsCount; ++i)
        delete slots[i];
    delete[] slots;
    delete[] drawOrder;
    for (int i = 0; i < bonesCount; ++i)
        delete bones[i];
    delete[] bones;
}

spSkeleton* spSkeleton_create(const spSkeletonData* data) {
    if (!data)
        return nullptr;
    spSkeleton* self = new (std::nothrow) spSkeleton();
    if (!self)
        return nullptr;
    self->data = data;

    // Maps data records to the bones made so far. A parent is found only if it stands earlier in
    // the list; a root's null parent finds nothing and is passed on as null.
    std::unordered_map<const spBoneData*, spBone*> boneOf;
    self->bonesCount = data->bonesCount;
    self->bones = new spBone*[data->bonesCount > 0 ? data->bonesCount : 1];
    for (int i = 0; i < data->bonesCount; ++i) {
        const spBoneData* boneData = data->bones[i];
        auto parent = boneOf.find(boneData->parent);
        self->bones[i] = spBone_create(boneData, self, parent == boneOf.end() ? nullptr : parent->second);
        boneOf[boneData] = self->bones[i];
    }
    self->root = self->bonesCount > 0 ? self->bones[0] : nullptr;

    self->slotsCount = data->slotsCount;
    self->slots = new spSlot*[data->slotsCount > 0 ? data->slotsCount : 1];
    self->drawOrder = new spSlot*[data->slotsCount > 0 ? data->slotsCount : 1];
    for (int i = 0; i < data->slotsCount; ++i) {
        const spSlotData* slotData = data->slots[i];
        auto bone = boneOf.find(slotData->boneData);
        if (bone == boneOf.end()) {
            log("skeleton: slot \"%s\" has a bone that is not in its skeleton data", slotData->name);
            // The count is cut to the slots already made, because the destructor would otherwise
            // delete uninitialised pointers. A failure at index 2 deletes slots 0 and 1 only.
            self->slotsCount = i;
            spSkeleton_dispose(self);
            return nullptr;
        }
        self->slots[i] = spSlot_create(slotData, bone->second);
        self->drawOrder[i] = self->slots[i];
    }
    // Gives the bones valid world transforms before the first update.
    spSkeleton_updateWorldTransform(self);
    return self;
}

void spSkeleton_dispose(spSkeleton* self) {
    delete self;
}

// Array order is enough here: creation links a bone only to a parent that comes before it, so the
// parent is already up to date when its child is reached.
void spSkeleton_updateWorldTransform(const spSkeleton* self) {
    for (int i = 0; i < self->bonesCount; ++i)
        spBone_updateWorldTransform(self->bones[i]);
}

void spSkeleton_setToSetupPose(const spSkeleton* self) {
    spSkeleton_setBonesToSetupPose(self);
    spSkeleton_setSlotsToSetupPose(self);
}

void spSkeleton_setBonesToSetupPose(const spSkeleton* self) {
    for (int i = 0; i < self->bonesCount; ++i)
        spBone_setToSetupPose(self->bones[i]);
}

void spSkeleton_setSlotsToSetupPose(const spSkeleton* self) {
    for (int i = 0; i < self->slotsCount; ++i) {
        // Animations can reorder drawing, so the setup pose also restores the order of the data.
        self->drawOrder[i] = self->slots[i];
        spSlot_setToSetupPose(self->slots[i]);
    }
}

int spSkeleton_findBoneIndex(const spSkeleton* self, const char* boneName) {
    for (int i = 0; i < self->bonesCount; ++i)
        if (sameName(self->bones[i]->data->name, boneName))
            return i;
    return -1;
}

spBone* spSkeleton_findBone(const spSkeleton* self, const char* boneName) {
    int index = spSkeleton_findBoneIndex(self, boneName);
    return index < 0 ? nullptr : self->bones[index];
}

int spSkeleton_findSlotIndex(const spSkeleton* self, const char* slotName) {
    for (int i = 0; i < self->slotsCount; ++i)
        if (sameName(self->slots[i]->data->name, slotName))
            return i;
    return -1;
}

spSlot* spSkeleton_findSlot(const spSkeleton* self, const char* slotName) {
    int index = spSkeleton_findSlotIndex(self, slotName);
    return index < 0 ? nullptr : self->slots[index];
}

// When a skin is replaced, spSkin_attachAll gets the old one to work out what to exchange. With no
// earlier skin, each slot takes its setup attachment from the new skin if it is there, and
// otherwise keeps what it shows. A null skin only clears the pointer; the attachments on the slots
// stay.
void spSkeleton_setSkin(spSkeleton* self, spSkin* skin) {
    if (skin) {
        if (self->skin) {
            spSkin_attachAll(skin, self, self->skin);
        } else {
            for (int i = 0; i < self->slotsCount; ++i) {
                spSlot* slot = self->slots[i];
                spAttachment* attachment = spSkin_getAttachment(skin, i, slot->data->attachmentName);
                if (attachment)
                    spSlot_setAttachment(slot, attachment);
            }
        }
    }
    self->skin = skin;
}

// A null name removes the skin and counts as success. An unknown name returns 0 and leaves the
// current skin in place.
int spSkeleton_setSkinByName(spSkeleton* self, const char* skinName) {
    if (!skinName) {
        spSkeleton_setSkin(self, nullptr);
        return 1;
    }
    spSkin* skin = spSkeletonData_findSkin(self->data, skinName);
    if (!skin) {
        log("skeleton: no skin named \"%s\"", skinName);
        return 0;
    }
    spSkeleton_setSkin(self, skin);
    return 1;
}

spAttachment* spSkeleton_getAttachmentForSlotIndex(const spSkeleton* self, int slotIndex,
                                                   const char* attachmentName) {
    if (!attachmentName)
        return nullptr;
    spAttachment* attachment = spSkin_getAttachment(self->skin, slotIndex, attachmentName);
    // The second search is skipped when the default skin is the current one, as it would only
    // repeat the first.
    if (!attachment && self->data->defaultSkin != self->skin)
        attachment = spSkin_getAttachment(self->data->defaultSkin, slotIndex, attachmentName);
    return attachment;
}

spAttachment* spSkeleton_getAttachmentForSlotName(const spSkeleton* self, const char* slotName,
                                                  const char* attachmentName) {
    // The index comes from the data but fits the live slots too, since both lists have the same
    // order.
    int slotIndex = spSkeletonData_findSlotIndex(self->data, slotName);
    return slotIndex < 0 ? nullptr : spSkeleton_getAttachmentForSlotIndex(self, slotIndex, attachmentName);
}

int spSkeleton_setAttachment(spSkeleton* self, const char* slotName, const char* attachmentName) {
    int slotIndex = spSkeleton_findSlotIndex(self, slotName);
    if (slotIndex < 0) {
        log("skeleton: no slot named \"%s\"", slotName ? slotName : "(null)");
        return 0;
    }
    // A null attachment name empties the slot and returns 1, while a name that cannot be found
    // returns 0 and leaves the slot as it was.
    spAttachment* attachment = nullptr;
    if (attachmentName) {
        attachment = spSkeleton_getAttachmentForSlotIndex(self, slotIndex, attachmentName);
        if (!attachment) {
            log("skeleton: slot \"%s\" has no attachment named \"%s\"", slotName, attachmentName);
            return 0;
        }
    }
    spSlot_setAttachment(self->slots[slotIndex], attachment);
    return 1;
}

void spSkeleton_update(spSkeleton* self, float deltaTime) {
    self->time += deltaTime;
}

} // namespace engine
