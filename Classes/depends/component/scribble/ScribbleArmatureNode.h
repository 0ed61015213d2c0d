// A bone painter: a touch painter shown as a bone's custom display, so what is painted follows the bone.
// World points are taken into the armature's space (its translation and axis scales removed, as captured by
// setArmatureTransform) and then through the bone's transform into canvas pixels.
//
//   ScribbleArmatureNode* painter = ScribbleArmatureNode::create(target->getContentSize());
//   painter->setBone(bone);
//   bone->addDisplay(painter, 0);
//   bone->changeDisplayWithIndex(0, true);
//   painter->setArmatureTransform(armature->getNodeToWorldTransform());
#pragma once

#include "ScribbleTouchNode.h"

#include "engine/armature/ArmatureData.h"
#include "engine/armature/CustomDisplay.h"

namespace engine::armature {
class Bone;
}

class ScribbleArmatureNode : public ScribbleTouchNode, public engine::armature::CustomDisplay {
public:
    static ScribbleArmatureNode* create(const engine::Size& size);

    // The armature's node-to-world transform; taken once (the armature's later moves are not followed).
    void setArmatureTransform(const engine::AffineTransform& transform) { _armatureTransform = transform; }
    const engine::AffineTransform& getArmatureTransform() const { return _armatureTransform; }
    // ((p.x - tx) / a, (p.y - ty) / d): the armature's rotation terms are not used.
    engine::Vec2 positionInArmature(const engine::Vec2& worldPoint) const;

    // The display's own placement within the bone.
    virtual void setSkinData(const engine::armature::BaseData& data);
    virtual const engine::armature::BaseData& getSkinData() const { return _skinData; }
    // Not retained; null is refused.
    virtual void setBone(engine::armature::Bone* bone);
    virtual engine::armature::Bone* getBone() const { return _bone; }

    // The painter's node-to-parent transform becomes the bone's node-to-armature transform followed by the
    // skin transform; it stays so until the bone hands a new one.
    void updateArmatureTransform();
    // The bone's hook; the matrix it hands is the bone's own transform, read again from the bone.
    void updateDisplayTransform(const engine::Mat4& nodeToArmature) override;
    // Mirrors the transform in position and rotation while visible; scale 0 while invisible.
    void updateTransform();

    engine::AffineTransform getNodeToParentTransform() const override;
    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
               uint32_t parentFlags) override;

    using ScribbleTouchNode::paint;
    void paint(const engine::Vec2& point) override;
    void paint(const engine::Vec2& a, const engine::Vec2& b) override;
    void paint(const std::vector<engine::Vec2>& points) override;

    bool init(const engine::Size& size) override;

protected:
    ScribbleArmatureNode() = default;
    ~ScribbleArmatureNode() override = default;

    engine::AffineTransform _armatureTransform;
    engine::armature::BaseData _skinData;
    engine::armature::Bone* _bone = nullptr;
    engine::AffineTransform _skinTransform;
    // Set from the bone: the node's own position, rotation and scale no longer place it.
    engine::AffineTransform _boneTransform;
    bool _placedByBone = false;
};
