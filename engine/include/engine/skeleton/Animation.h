// Keyed changes of bones and slots over time. Keys between two frames follow that frame's curve: linear,
// stepped, or a cubic Bezier from (0, 0) to (1, 1) with two control points.
#pragma once

namespace engine {

struct spSkeleton;

enum spTimelineType {
    SP_TIMELINE_ROTATE,
    SP_TIMELINE_TRANSLATE,
    SP_TIMELINE_SCALE,
    SP_TIMELINE_ATTACHMENT,
    SP_TIMELINE_COLOR
};

struct spTimeline {
    spTimelineType type;
    explicit spTimeline(spTimelineType t) : type(t) {}
    spTimeline(const spTimeline&) = delete;
    spTimeline& operator=(const spTimeline&) = delete;
    virtual ~spTimeline() = default;
    // Poses the skeleton at `time`; lastTime is the time of the previous application (attachment keys fire
    // only when passed since then).
    virtual void apply(spSkeleton* skeleton, float lastTime, float time) const = 0;
    // Time of the last key.
    virtual float duration() const = 0;
};

struct spAnimation {
    const char* name = nullptr; // owned
    float duration = 0;
    int timelinesCount = 0;
    spTimeline** timelines = nullptr; // owned

    spAnimation() = default;
    spAnimation(const spAnimation&) = delete;
    spAnimation& operator=(const spAnimation&) = delete;
    ~spAnimation();
};

void spAnimation_dispose(spAnimation* self);
// Poses the skeleton at `time`. Looped, both times wrap into the duration; not looped, a time past the end
// holds the last keys. Bones and slots that no timeline keys are left as they are.
void spAnimation_apply(const spAnimation* self, spSkeleton* skeleton, float lastTime, float time, int loop);

} // namespace engine
