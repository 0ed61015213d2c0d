/*
 * Adds animation playback to the skeleton renderer node. The base class must load first, because
 * the animation state is built from its skeleton data. After that, each update advances the
 * clocks, writes the animated pose into the skeleton and recomputes the world transforms, in that
 * order.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

#include <new>

namespace engine {

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& skeletonDataFile,
                                                     const std::string& atlasFile, float scale) {
    return createAutoreleasedWith(new (std::nothrow) SkeletonAnimation(), [&](SkeletonAnimation* node) {
        return node->initWithFile(skeletonDataFile, atlasFile, scale);
    });
}

SkeletonAnimation::~SkeletonAnimation() {
    spAnimationState_dispose(_state);
}

// A false result means that either the base load or the creation of the state failed.
bool SkeletonAnimation::initWithFile(const std::string& skeletonDataFile, const std::string& atlasFile,
                                     float scale) {
    if (!SkeletonRenderer::initWithFile(skeletonDataFile, atlasFile, scale))
        return false;
    _state = spAnimationState_create(_skeletonData);
    return _state != nullptr;
}

spTrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    return spAnimationState_setAnimationByName(_state, trackIndex, name.c_str(), loop ? 1 : 0);
}

spTrackEntry* SkeletonAnimation::getCurrent(int trackIndex) const {
    return spAnimationState_getCurrent(_state, trackIndex);
}

void SkeletonAnimation::clearTrack(int trackIndex) {
    spAnimationState_clearTrack(_state, trackIndex);
}

void SkeletonAnimation::clearTracks() {
    spAnimationState_clearTrack(_state, 0);
}

void SkeletonAnimation::update(float dt) {
    // The scaled step drives both the skeleton's time and the tracks: a scale of 0.5 turns 0.1 s
    // into 0.05 s, and 0 freezes both.
    dt *= _timeScale;
    spSkeleton_update(_skeleton, dt);
    spAnimationState_update(_state, dt);
    spAnimationState_apply(_state, _skeleton);
    // Has to follow the apply step, or the world transforms would still show the pose of the
    // previous update.
    spSkeleton_updateWorldTransform(_skeleton);
}

} // namespace engine
