// A posed bone. Local values are relative to the parent; the world transform maps the bone's frame into
// skeleton space, y up, angles in degrees counter-clockwise:
//   world point = (m00 x + m01 y + worldX, m10 x + m11 y + worldY).
// The skeleton's own x and y are not in worldX / worldY; vertex computations add them.
#pragma once

namespace engine {

struct spBoneData;
struct spSkeleton;

struct spBone {
    const spBoneData* data = nullptr;
    spSkeleton* skeleton = nullptr;
    spBone* parent = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    float m00 = 1, m01 = 0, worldX = 0;
    float m10 = 0, m11 = 1, worldY = 0;
    float worldRotation = 0, worldScaleX = 1, worldScaleY = 1; // read from the world matrix

    spBone() = default;
    spBone(const spBone&) = delete;
    spBone& operator=(const spBone&) = delete;
};

// In the setup pose; the world transform waits for spBone_updateWorldTransform.
spBone* spBone_create(const spBoneData* data, spSkeleton* skeleton, spBone* parent);
void spBone_dispose(spBone* self);
void spBone_setToSetupPose(spBone* self);
// Needs the parent's world transform to be current. Honours the data's inherit flags and the skeleton's
// flips.
void spBone_updateWorldTransform(spBone* self);

} // namespace engine
