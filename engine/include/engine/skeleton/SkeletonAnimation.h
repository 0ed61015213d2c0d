// The skeleton node that plays animations on track 0 while it is on stage:
//
//   SkeletonAnimation* model = SkeletonAnimation::createWithFile("animation/home/skeleton.json",
//                                                                "animation/home/skeleton.atlas", 1.0f);
//   model->setAnimation(0, "animation", true);
//   scene->addChild(model);
//
// Each frame: the skeleton's time and the track advance by dt x the time scale, the track poses the
// skeleton and the world transform is updated. A non-looped animation holds its last pose.
#pragma once

#include "engine/skeleton/SkeletonRenderer.h"

namespace engine {

struct spAnimationState;
struct spTrackEntry;

class SkeletonAnimation : public SkeletonRenderer {
public:
    static SkeletonAnimation* createWithFile(const std::string& skeletonDataFile,
                                             const std::string& atlasFile, float scale = 1);
    ~SkeletonAnimation() override;
    bool initWithFile(const std::string& skeletonDataFile, const std::string& atlasFile,
                      float scale) override;

    // Starts the named animation from its beginning, replacing what plays. Null (logged) for another track
    // or an unknown name; what plays then stays.
    spTrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    spTrackEntry* getCurrent(int trackIndex = 0) const;
    void clearTrack(int trackIndex = 0);
    void clearTracks();
    spAnimationState* getState() const { return _state; }

    void update(float dt) override;

protected:
    SkeletonAnimation() = default;

private:
    spAnimationState* _state = nullptr;
};

} // namespace engine
