// The sprite an armature makes for an image display. Its own position, rotation and scale (set from the
// display's placement) are taken in its bone's frame, so its node-to-parent transform, with no parent, is
// its place in the world: world conversions and bounding boxes of a skin are screen values.
#pragma once

#include "engine/scene/Sprite.h"

#include <string>

namespace engine::armature {

class Bone;
struct DisplayData;

class Skin : public Sprite {
public:
    static Skin* create();
    // Null when the image does not load.
    static Skin* create(const std::string& imagePath);
    bool init() override;

    // Takes the display's placement as the sprite's position, rotation and scale.
    void setSkinData(const DisplayData& data);
    // Not retained; the armature clears it when it goes.
    void setBone(Bone* bone) { _bone = bone; }
    Bone* getBone() const { return _bone; }

    AffineTransform getNodeToParentTransform() const override;
    // Its own placement only, in the bone's frame.
    AffineTransform getSkinTransform() const { return Sprite::getNodeToParentTransform(); }

protected:
    Skin() = default;

private:
    Bone* _bone = nullptr;
};

} // namespace engine::armature
