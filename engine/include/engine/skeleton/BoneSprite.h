// A sprite that the skeleton node draws on a bone (bone mode) or over a slot's region quad (slot mode). The
// sprite is not a child of any node: the skeleton node draws its texture with the quad below.
#pragma once

namespace engine {

class Sprite;
struct spBone;

struct BoneSprite {
    spBone* bone = nullptr;   // the bone followed (slot mode: the slot's bone)
    Sprite* sprite = nullptr; // retained while the record is in the node's map
    float uvs[8] = {};        // bottom-left, top-left, top-right, bottom-right
    float quad[8] = {};       // the same corners in the bone's frame, fixed when added
    float angle = 0;          // the bone's world rotation when added, radians
    int mode = 0;             // 0: follows the bone; 1: drawn over the slot's region quad
    int flip = 0;             // slot mode: non-zero draws the sprite mirrored vertically
};

} // namespace engine
