// A posed instance of skeleton data: its bones, its slots, the draw order and the current skin.
#pragma once

namespace engine {

struct spAttachment;
struct spBone;
struct spSkeletonData;
struct spSkin;
struct spSlot;

struct spSkeleton {
    const spSkeletonData* data = nullptr;
    int bonesCount = 0;
    spBone** bones = nullptr; // owned, in the data's order
    spBone* root = nullptr;
    int slotsCount = 0;
    spSlot** slots = nullptr;     // owned, in the data's order
    spSlot** drawOrder = nullptr; // the same slots, back to front
    spSkin* skin = nullptr;
    float r = 1, g = 1, b = 1, a = 1;
    float time = 0;
    int flipX = 0, flipY = 0;
    float x = 0, y = 0; // added to every world vertex

    spSkeleton() = default;
    spSkeleton(const spSkeleton&) = delete;
    spSkeleton& operator=(const spSkeleton&) = delete;
    ~spSkeleton();
};

// In the setup pose with its world transform computed. Null for null data.
spSkeleton* spSkeleton_create(const spSkeletonData* data);
void spSkeleton_dispose(spSkeleton* self);
void spSkeleton_updateWorldTransform(const spSkeleton* self);
void spSkeleton_setToSetupPose(const spSkeleton* self);
void spSkeleton_setBonesToSetupPose(const spSkeleton* self);
// Also restores the setup draw order.
void spSkeleton_setSlotsToSetupPose(const spSkeleton* self);
spBone* spSkeleton_findBone(const spSkeleton* self, const char* boneName);
int spSkeleton_findBoneIndex(const spSkeleton* self, const char* boneName);
spSlot* spSkeleton_findSlot(const spSkeleton* self, const char* slotName);
int spSkeleton_findSlotIndex(const spSkeleton* self, const char* slotName);
// With a skin already set, slots showing its attachments switch to the new skin's attachments of the same
// name; with none, every slot's setup attachment is looked up in the new skin. Null leaves the default skin
// alone.
void spSkeleton_setSkin(spSkeleton* self, spSkin* skin);
// 1 when the skin was found (a null name sets no skin), else 0 with a logged message.
int spSkeleton_setSkinByName(spSkeleton* self, const char* skinName);
// Through the current skin, then the default skin; null when neither has it.
spAttachment* spSkeleton_getAttachmentForSlotName(const spSkeleton* self, const char* slotName,
                                                  const char* attachmentName);
spAttachment* spSkeleton_getAttachmentForSlotIndex(const spSkeleton* self, int slotIndex,
                                                   const char* attachmentName);
// A null attachment name clears the slot. 1 on success; 0, with a logged message, when the slot or the
// attachment is not found.
int spSkeleton_setAttachment(spSkeleton* self, const char* slotName, const char* attachmentName);
// Advances the skeleton's time (attachment times are measured against it).
void spSkeleton_update(spSkeleton* self, float deltaTime);

} // namespace engine
