/*
 * Plays one animation at a time on a single track. Setting an animation installs a fresh entry,
 * update advances its time, and apply poses the skeleton for the span since the previous apply.
 * The state owns the entry, so a returned pointer is valid only until the next set, clear or
 * dispose; animations and skeleton data are not freed here.
 */
#include "engine/skeleton/AnimationState.h"

#include "engine/base/Log.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonData.h"

#include <new>

namespace engine {

spAnimationState::~spAnimationState() {
    delete track;
}

spAnimationState* spAnimationState_create(const spSkeletonData* data) {
    spAnimationState* state = new (std::nothrow) spAnimationState();
    if (state)
        state->data = data;
    return state;
}

void spAnimationState_dispose(spAnimationState* self) {
    delete self;
}

void spAnimationState_update(spAnimationState* self, float delta) {
    // The two scales multiply: a delta of 0.1 with scales 2 and 0.5 advances the track by 0.1.
    if (self->track)
        self->track->time += delta * self->timeScale * self->track->timeScale;
}

void spAnimationState_apply(spAnimationState* self, spSkeleton* skeleton) {
    spTrackEntry* entry = self->track;
    if (!entry)
        return;
    spAnimation_apply(entry->animation, skeleton, entry->lastTime, entry->time, entry->loop);
    // Moved only after applying, so several updates before one apply are covered as a single span.
    entry->lastTime = entry->time;
}

spTrackEntry* spAnimationState_setAnimation(spAnimationState* self, int trackIndex, spAnimation* animation,
                                            int loop) {
    if (trackIndex != 0) {
        log("animation state: only track 0 plays, track %d ignored", trackIndex);
        return nullptr;
    }
    if (!animation)
        return nullptr;
    // Allocated before the old entry is deleted, so a failure leaves the current animation
    // playing.
    spTrackEntry* entry = new (std::nothrow) spTrackEntry();
    if (!entry)
        return nullptr;
    entry->animation = animation;
    entry->loop = loop;
    delete self->track;
    self->track = entry;
    return entry;
}

spTrackEntry* spAnimationState_setAnimationByName(spAnimationState* self, int trackIndex,
                                                  const char* animationName, int loop) {
    spAnimation* animation = spSkeletonData_findAnimation(self->data, animationName);
    if (!animation) {
        log("animation state: no animation named \"%s\"", animationName ? animationName : "(null)");
        return nullptr;
    }
    return spAnimationState_setAnimation(self, trackIndex, animation, loop);
}

void spAnimationState_clearTrack(spAnimationState* self, int trackIndex) {
    if (trackIndex != 0)
        return;
    delete self->track;
    // Null makes update and apply do nothing and keeps the destructor from deleting the entry
    // again.
    self->track = nullptr;
}

spTrackEntry* spAnimationState_getCurrent(const spAnimationState* self, int trackIndex) {
    return trackIndex == 0 ? self->track : nullptr;
}

} // namespace engine
