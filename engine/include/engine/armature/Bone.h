// A bone of an armature: its setup data, its place in the armature and its displays by index. One display
// at a time shows; displays are not children of any node (the armature draws them).
#pragma once

#include "engine/armature/ArmatureData.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/BlendFunc.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace engine::armature {

class Armature;

class Bone : public Ref {
public:
    ~Bone() override;

    const std::string& getName() const { return _data->name; }
    const BoneData* getBoneData() const { return _data; }
    Armature* getArmature() const { return _armature; }
    Bone* getParentBone() const { return _parent; }

    // Puts the node (retained) at the index, replacing what was there; an index outside the list appends.
    // Any node will do: an armature Skin, a sprite, a CustomDisplay node.
    void addDisplay(Node* display, int index);
    // Shows the display at the index (-1: none). A forced switch also stops the armature's animations from
    // switching this bone's display. An index the bone does not have is logged and ignored.
    void changeDisplayWithIndex(int index, bool force);
    int getDisplayIndex() const { return _displayIndex; }
    // The display shown now, or null.
    Node* getDisplayRenderNode() const;
    const std::vector<Node*>& getDisplays() const { return _displays; }

    // Maps the bone's frame into the armature's, as of the last update.
    Mat4 getNodeToArmatureTransform() const { return Mat4::fromAffine(_nodeToArmature); }
    const AffineTransform& getNodeToArmatureAffine() const { return _nodeToArmature; }

    // Applies to every sprite display of the bone now, and to image displays made later.
    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

private:
    friend class Armature;
    friend class ArmatureAnimation;
    Bone(Armature* armature, const BoneData* data, Bone* parent);
    // From the setup and the animation's offsets; the parent must be updated first. Then hands a custom
    // display its transform.
    void updateTransform();
    void notifyCustomDisplay();
    // The animation's switch, which a forced switch overrides.
    void animateDisplay(int index);

    Armature* _armature;
    const BoneData* _data;
    Bone* _parent;
    BaseData _offset; // the animation's, added to the setup (scales multiply)
    AffineTransform _nodeToArmature;
    std::vector<Node*> _displays; // retained
    int _displayIndex = -1;
    bool _forcedDisplay = false;
    BlendFunc _blendFunc;
};

} // namespace engine::armature
