/*
 * Implements a sprite that can be attached to a bone. setSkinData turns a display's placement into
 * the node's own position, rotation and scale, and getNodeToParentTransform then adds the bone's
 * and the armature's transforms while a bone is set.
 */
#include "engine/armature/Skin.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/Bone.h"

#include <new>

namespace engine::armature {

Skin* Skin::create() {
    return createAutoreleasedWith(new (std::nothrow) Skin(), [](Skin* skin) { return skin->init(); });
}

Skin* Skin::create(const std::string& imagePath) {
    return createAutoreleasedWith(new (std::nothrow) Skin(),
                                  [&](Skin* skin) { return skin->initWithFile(imagePath); });
}

bool Skin::init() {
    return Sprite::init();
}

void Skin::setSkinData(const DisplayData& data) {
    // Only skewY sets the rotation; the armature reader gives both skews the same angle.
    const BaseData& p = data.placement;
    setPosition(p.x, p.y);
    // Placements turn counter-clockwise; a node's rotation is clockwise.
    setRotation(-p.skewY * kRadiansToDegrees);
    setScale(p.scaleX, p.scaleY);
}

AffineTransform Skin::getNodeToParentTransform() const {
    AffineTransform own = Sprite::getNodeToParentTransform();
    if (!_bone)
        return own;
    // Factors apply from right to left: own placement, bone, armature. With an armature the result
    // therefore reaches world space, not just the parent's space.
    AffineTransform t = _bone->getNodeToArmatureAffine() * own;
    if (const Armature* armature = _bone->getArmature())
        t = armature->getNodeToWorldTransform() * t;
    return t;
}

} // namespace engine::armature
