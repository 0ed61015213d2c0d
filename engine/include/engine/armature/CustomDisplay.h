// A display node that places itself: the armature hands it its bone's node-to-armature transform whenever
// it updates that bone (every frame while the armature runs, and when the bone switches to it). Derive a
// node from this as well to use it with Bone::addDisplay; the armature then draws it with the armature's
// own transform as its parent's, so its node-to-parent transform should be the one it was handed.
#pragma once

#include "engine/base/Geometry.h"

namespace engine::armature {

class CustomDisplay {
public:
    virtual ~CustomDisplay() = default;
    virtual void updateDisplayTransform(const Mat4& nodeToArmature) = 0;
};

} // namespace engine::armature
