// What an armature file (".ExportJson", engine/docs/armature.md) defines, as read: armatures with their
// bones, each bone's displays, and the armature's animations ("movements"). The records are shared by the
// armatures made from them and live as long as the last of those, whatever happens to the file's entry in
// the data manager.
#pragma once

#include "engine/render/BlendFunc.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::armature {

// A placement: position, the turns of the x axis (skewY) and of the y axis (skewX) in radians,
// counter-clockwise (a plain rotation turns both alike), and the scale along each axis.
struct BaseData {
    float x = 0, y = 0;
    float skewX = 0, skewY = 0;
    float scaleX = 1, scaleY = 1;
};

// One display of a bone: an image (a path the texture cache resolves; empty for an empty display) placed in
// the bone's frame.
struct DisplayData {
    std::string image;
    BaseData placement;
};

struct BoneData : BaseData {
    std::string name;
    std::string parentName; // empty for a bone of the armature itself
    int zOrder = 0;         // drawing order, lowest first; ties keep file order
    BlendFunc blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    std::vector<DisplayData> displays;
    int displayIndex = -1; // shown at first; -1 shows nothing
};

// A key of one bone in a movement. Placement values are offsets from the bone's setup: x, y and the skews
// are added, the scales multiply.
struct FrameData : BaseData {
    int frame = 0;
    bool tween = true; // false: the values hold until the next key
    bool hasDisplay = false;
    int displayIndex = -1; // with hasDisplay: the display the bone switches to from this key on
};

struct MovementData {
    std::string name;
    int duration = 0;   // frames
    int durationTo = 0; // frames of blending from the pose before, when play() is not told otherwise
    bool loop = false;
    std::map<std::string, std::vector<FrameData>> bones; // keys by bone name, in frame order
};

struct ArmatureData {
    std::string name;
    float frameRate = 60;
    std::vector<BoneData> bones; // parents before children
    std::map<std::string, MovementData> movements;
};

} // namespace engine::armature
