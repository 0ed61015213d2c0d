/*
 * Turns a bone's local pose into its place, matrix, rotation and scale in the world. A new bone
 * starts in the setup pose of its data, and its world values are computed only by
 * spBone_updateWorldTransform(). That call reads the parent's world values as they stand, so
 * parents must be updated before their children.
 */
#include "engine/skeleton/Bone.h"

#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/Skeleton.h"

#include <cmath>
#include <new>

namespace engine {

namespace {

const float kRadians = static_cast<float>(M_PI / 180);

struct Matrix {
    float m00, m01, m10, m11;
    Matrix operator*(const Matrix& o) const {
        return {m00 * o.m00 + m01 * o.m10, m00 * o.m01 + m01 * o.m11, m10 * o.m00 + m11 * o.m10,
                m10 * o.m01 + m11 * o.m11};
    }
};

// Rotation, then shear as the turns of the x and y axes, then scale.
Matrix localMatrix(const spBone* bone) {
    float xAxis = (bone->rotation + bone->shearX) * kRadians;
    float cosX = std::cos(xAxis), sinX = std::sin(xAxis);
    // Without a difference in shear the y axis is the x axis turned a quarter: one sine and cosine serve
    // both.
    float cosY = -sinX, sinY = cosX;
    if (bone->shearY != bone->shearX) {
        float yAxis = (bone->rotation + 90 + bone->shearY) * kRadians;
        cosY = std::cos(yAxis);
        sinY = std::sin(yAxis);
    }
    // The columns are the bone's x and y axes. Rotation 90 with scale 2, 1 and no shear gives the
    // rows 0, -1 and 2, 0: the x axis points up with length 2.
    return {cosX * bone->scaleX, cosY * bone->scaleY, sinX * bone->scaleX, sinY * bone->scaleY};
}

} // namespace

spBone* spBone_create(const spBoneData* data, spSkeleton* skeleton, spBone* parent) {
    spBone* bone = new (std::nothrow) spBone();
    if (!bone)
        return nullptr;
    bone->data = data;
    bone->skeleton = skeleton;
    bone->parent = parent;
    spBone_setToSetupPose(bone);
    return bone;
}

void spBone_dispose(spBone* self) {
    delete self;
}

void spBone_setToSetupPose(spBone* self) {
    const spBoneData* data = self->data;
    self->x = data->x;
    self->y = data->y;
    self->rotation = data->rotation;
    self->scaleX = data->scaleX;
    self->scaleY = data->scaleY;
    self->shearX = data->shearX;
    self->shearY = data->shearY;
}

void spBone_updateWorldTransform(spBone* self) {
    float flipX = self->skeleton && self->skeleton->flipX ? -1.f : 1.f;
    float flipY = self->skeleton && self->skeleton->flipY ? -1.f : 1.f;
    Matrix local = localMatrix(self);
    Matrix world;
    const spBone* parent = self->parent;
    // Only a root applies the flips to its position.
    if (!parent) {
        world = local;
        self->worldX = flipX * self->x;
        self->worldY = flipY * self->y;
    } else {
        // The parent's matrix already holds the flips: position through it directly, and take the flips back
        // out before reading its turn or scale.
        self->worldX = parent->m00 * self->x + parent->m01 * self->y + parent->worldX;
        self->worldY = parent->m10 * self->x + parent->m11 * self->y + parent->worldY;
        // A flip is 1 or -1, so multiplying by it again undoes it.
        Matrix unflipped = {flipX * parent->m00, flipX * parent->m01, flipY * parent->m10,
                            flipY * parent->m11};
        bool rotation = self->data->inheritRotation, scale = self->data->inheritScale;
        if (rotation && scale) {
            world = unflipped * local;
        } else if (scale) {
            // Column lengths are never negative, so a mirrored parent passes on its size but not
            // its mirroring.
            float parentScaleX = std::sqrt(unflipped.m00 * unflipped.m00 + unflipped.m10 * unflipped.m10);
            float parentScaleY = std::sqrt(unflipped.m01 * unflipped.m01 + unflipped.m11 * unflipped.m11);
            // The scale stands on the right so that it stretches the bone along its own axes,
            // without adding skew.
            world = local * Matrix{parentScaleX, 0, 0, parentScaleY};
        } else if (rotation) {
            // The parent's turn is read from its x axis alone, which leaves its scale out.
            float turn = std::atan2(unflipped.m10, unflipped.m00);
            world = Matrix{std::cos(turn), -std::sin(turn), std::sin(turn), std::cos(turn)} * local;
        } else {
            world = local;
        }
    }
    // The flips go on last, and by row, so they mirror world x and y whichever way the parent was
    // inherited.
    self->m00 = flipX * world.m00;
    self->m01 = flipX * world.m01;
    self->m10 = flipY * world.m10;
    self->m11 = flipY * world.m11;
    // Taken from the flipped matrix, in degrees: a root at rotation 30 under flipX reports 150.
    self->worldRotation = std::atan2(self->m10, self->m00) / kRadians;
    self->worldScaleX = std::sqrt(self->m00 * self->m00 + self->m10 * self->m10);
    self->worldScaleY = std::sqrt(self->m01 * self->m01 + self->m11 * self->m11);
}

} // namespace engine
