// Plays one animation at a time on track 0: setting an animation replaces the current one at once (no
// mixing).
#pragma once

namespace engine {

struct spAnimation;
struct spSkeleton;
struct spSkeletonData;

struct spTrackEntry {
    spAnimation* animation = nullptr;
    int loop = 0;
    float time = 0;
    float lastTime = -1; // before the start, so keys at time 0 fire on the first application
    float timeScale = 1;
};

struct spAnimationState {
    const spSkeletonData* data = nullptr;
    float timeScale = 1;
    spTrackEntry* track = nullptr; // track 0; null when nothing plays

    spAnimationState() = default;
    spAnimationState(const spAnimationState&) = delete;
    spAnimationState& operator=(const spAnimationState&) = delete;
    ~spAnimationState();
};

spAnimationState* spAnimationState_create(const spSkeletonData* data);
void spAnimationState_dispose(spAnimationState* self);
// Advances the current track's time.
void spAnimationState_update(spAnimationState* self, float delta);
// Poses the skeleton from the current track; the caller then updates the world transform.
void spAnimationState_apply(spAnimationState* self, spSkeleton* skeleton);
// Starts the animation from time 0. Only track 0 exists: another index, like an unknown name, is logged and
// gives null, leaving the current track as it was.
spTrackEntry* spAnimationState_setAnimation(spAnimationState* self, int trackIndex, spAnimation* animation,
                                            int loop);
spTrackEntry* spAnimationState_setAnimationByName(spAnimationState* self, int trackIndex,
                                                  const char* animationName, int loop);
void spAnimationState_clearTrack(spAnimationState* self, int trackIndex);
spTrackEntry* spAnimationState_getCurrent(const spAnimationState* self, int trackIndex);

} // namespace engine
