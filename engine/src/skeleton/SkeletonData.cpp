/*
 * Builds and frees the setup data of a skeleton and finds its parts by name. Bones and slots keep
 * their own copies of the names passed in, while a bone's parent and a slot's bone are borrowed
 * pointers. spSkeletonData owns the bones, slots, skins and animations along with the arrays that
 * hold them. Name searches are linear, return the first match, and find nothing in a null
 * skeleton.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/SlotData.h"

#include "OwnedData.h"

#include <new>

namespace engine {

spBoneData::~spBoneData() {
    delete[] name;
}

spBoneData* spBoneData_create(const char* name, spBoneData* parent) {
    spBoneData* data = new (std::nothrow) spBoneData();
    if (!data)
        return nullptr;
    data->name = copyString(name);
    data->parent = parent;
    return data;
}

void spBoneData_dispose(spBoneData* self) {
    delete self;
}

spSlotData::~spSlotData() {
    delete[] name;
    delete[] attachmentName;
}

spSlotData* spSlotData_create(const char* name, const spBoneData* boneData) {
    spSlotData* data = new (std::nothrow) spSlotData();
    if (!data)
        return nullptr;
    data->name = copyString(name);
    data->boneData = boneData;
    return data;
}

void spSlotData_dispose(spSlotData* self) {
    delete self;
}

void spSlotData_setAttachmentName(spSlotData* self, const char* attachmentName) {
    delete[] self->attachmentName;
    self->attachmentName = copyString(attachmentName);
}

// Slots go before bones because they point at them. The counts bound the loops, so they must match
// what the arrays hold. defaultSkin is not deleted here: it is one of the entries of skins.
spSkeletonData::~spSkeletonData() {
    for (int i = 0; i < animationsCount; ++i)
        delete animations[i];
    delete[] animations;
    for (int i = 0; i < skinsCount; ++i)
        delete skins[i];
    delete[] skins;
    for (int i = 0; i < slotsCount; ++i)
        delete slots[i];
    delete[] slots;
    for (int i = 0; i < bonesCount; ++i)
        delete bones[i];
    delete[] bones;
}

void spSkeletonData_dispose(spSkeletonData* self) {
    delete self;
}

int spSkeletonData_findBoneIndex(const spSkeletonData* self, const char* boneName) {
    // The null test sits in the loop condition, so a null skeleton falls straight through to -1.
    // With bones root, hip and arm, "arm" gives 2.
    for (int i = 0; self && i < self->bonesCount; ++i)
        if (sameName(self->bones[i]->name, boneName))
            return i;
    return -1;
}

spBoneData* spSkeletonData_findBone(const spSkeletonData* self, const char* boneName) {
    int index = spSkeletonData_findBoneIndex(self, boneName);
    // self is dereferenced only for a found index, which a null self cannot produce.
    return index < 0 ? nullptr : self->bones[index];
}

int spSkeletonData_findSlotIndex(const spSkeletonData* self, const char* slotName) {
    for (int i = 0; self && i < self->slotsCount; ++i)
        if (sameName(self->slots[i]->name, slotName))
            return i;
    return -1;
}

spSlotData* spSkeletonData_findSlot(const spSkeletonData* self, const char* slotName) {
    int index = spSkeletonData_findSlotIndex(self, slotName);
    return index < 0 ? nullptr : self->slots[index];
}

spSkin* spSkeletonData_findSkin(const spSkeletonData* self, const char* skinName) {
    // When two skins share a name, the earlier one is returned. It still belongs to the skeleton
    // data.
    for (int i = 0; self && i < self->skinsCount; ++i)
        if (sameName(self->skins[i]->name, skinName))
            return self->skins[i];
    return nullptr;
}

spAnimation* spSkeletonData_findAnimation(const spSkeletonData* self, const char* animationName) {
    for (int i = 0; self && i < self->animationsCount; ++i)
        if (sameName(self->animations[i]->name, animationName))
            return self->animations[i];
    return nullptr;
}

} // namespace engine
