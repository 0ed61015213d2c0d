// A bone's setup pose as the skeleton file gives it.
#pragma once

namespace engine {

struct spBoneData {
    const char* name = nullptr; // owned
    spBoneData* parent = nullptr;
    float length = 0;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    int inheritRotation = 1, inheritScale = 1;

    spBoneData() = default;
    spBoneData(const spBoneData&) = delete;
    spBoneData& operator=(const spBoneData&) = delete;
    ~spBoneData();
};

spBoneData* spBoneData_create(const char* name, spBoneData* parent);
void spBoneData_dispose(spBoneData* self);

} // namespace engine
