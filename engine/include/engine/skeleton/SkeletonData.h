// Everything a skeleton file defines: bones (parents before children), slots (in setup draw order), skins and
// animations. It owns all of it; skeletons made from it only point into it.
#pragma once

namespace engine {

struct spAnimation;
struct spBoneData;
struct spSkin;
struct spSlotData;

struct spSkeletonData {
    int bonesCount = 0;
    spBoneData** bones = nullptr;
    int slotsCount = 0;
    spSlotData** slots = nullptr;
    int skinsCount = 0;
    spSkin** skins = nullptr;
    spSkin* defaultSkin = nullptr; // also listed in skins
    int animationsCount = 0;
    spAnimation** animations = nullptr;

    spSkeletonData() = default;
    spSkeletonData(const spSkeletonData&) = delete;
    spSkeletonData& operator=(const spSkeletonData&) = delete;
    ~spSkeletonData();
};

void spSkeletonData_dispose(spSkeletonData* self);
spBoneData* spSkeletonData_findBone(const spSkeletonData* self, const char* boneName);
int spSkeletonData_findBoneIndex(const spSkeletonData* self, const char* boneName); // -1 when absent
spSlotData* spSkeletonData_findSlot(const spSkeletonData* self, const char* slotName);
int spSkeletonData_findSlotIndex(const spSkeletonData* self, const char* slotName); // -1 when absent
spSkin* spSkeletonData_findSkin(const spSkeletonData* self, const char* skinName);
spAnimation* spSkeletonData_findAnimation(const spSkeletonData* self, const char* animationName);

} // namespace engine
