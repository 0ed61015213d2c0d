/*
 * Frees an animation with the timelines and name it owns, and applies it by passing the times,
 * wrapped when looping, to each timeline in order.
 */
#include "engine/skeleton/Animation.h"

#include <cmath>

namespace engine {

spAnimation::~spAnimation() {
    for (int i = 0; i < timelinesCount; ++i)
        delete timelines[i];
    delete[] timelines;
    delete[] name;
}

void spAnimation_dispose(spAnimation* self) {
    delete self;
}

void spAnimation_apply(const spAnimation* self, spSkeleton* skeleton, float lastTime, float time, int loop) {
    if (!self || !skeleton)
        return;
    if (loop && self->duration > 0) {
        // With duration 2, lastTime 1.9 and time 2.1 become 1.9 and 0.1, so lastTime can exceed
        // time.
        time = std::fmod(time, self->duration);
        if (lastTime > 0)
            lastTime = std::fmod(lastTime, self->duration);
    }
    for (int i = 0; i < self->timelinesCount; ++i)
        self->timelines[i]->apply(skeleton, lastTime, time);
}

} // namespace engine
