// A slot's setup: its bone, colour, the attachment it shows first and how it blends.
#pragma once

namespace engine {

struct spBoneData;

enum spBlendMode {
    SP_BLEND_MODE_NORMAL,
    SP_BLEND_MODE_ADDITIVE,
    SP_BLEND_MODE_MULTIPLY,
    SP_BLEND_MODE_SCREEN
};

struct spSlotData {
    const char* name = nullptr; // owned
    const spBoneData* boneData = nullptr;
    const char* attachmentName = nullptr; // owned; null: shows nothing in the setup pose
    float r = 1, g = 1, b = 1, a = 1;
    spBlendMode blendMode = SP_BLEND_MODE_NORMAL;
    int index = 0; // position in the skeleton data's slot list, the key of skin look-ups

    spSlotData() = default;
    spSlotData(const spSlotData&) = delete;
    spSlotData& operator=(const spSlotData&) = delete;
    ~spSlotData();
};

spSlotData* spSlotData_create(const char* name, const spBoneData* boneData);
void spSlotData_dispose(spSlotData* self);
void spSlotData_setAttachmentName(spSlotData* self, const char* attachmentName);

} // namespace engine
