// What a layout document's timeline holds: named animations (frame ranges) and keyframe tracks that change a
// property of a node, found by name when the timeline starts on a tree. Frames run at 60 per second.
#pragma once

#include <string>
#include <vector>

namespace engine {
namespace ui {

enum class TimelineProperty { POSITION, SCALE, ROTATION, OPACITY, VISIBLE };

// The tween of a keyframe rules the stretch from it to the next keyframe.
enum class TimelineTween { LINEAR, CONSTANT };

struct TimelineKeyframe {
    int frame = 0;
    TimelineTween tween = TimelineTween::LINEAR;
    // Position and scale use both; rotation and opacity the first; visibility is value[0] != 0.
    float value[2] = {0, 0};
};

struct TimelineTrack {
    std::string nodeName;
    TimelineProperty property = TimelineProperty::POSITION;
    // Strictly increasing frames.
    std::vector<TimelineKeyframe> keyframes;
};

struct AnimationInfo {
    std::string name;
    int startIndex = 0;
    int endIndex = 0;
};

struct TimelineData {
    static constexpr float FRAMES_PER_SECOND = 60;
    // The last frame of the whole timeline.
    int duration = 0;
    std::vector<AnimationInfo> animations;
    std::vector<TimelineTrack> tracks;
};

} // namespace ui
} // namespace engine
