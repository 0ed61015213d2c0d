// Ready-made animations from the engine's stock actions; each call gives a new autoreleased action for the
// caller to run.
//
//   button->runAction(QKActionManager::getHeartBeats());
//   panel->runAction(QKActionManager::getJellyAction());
#pragma once

namespace engine {
class ActionInterval;
}

class QKActionManager {
public:
    // Forever: fade out over the first time, fade in over the second.
    static engine::ActionInterval* getBreathingEffect(float fadeOutTime, float fadeInTime);
    static engine::ActionInterval* getBreathingEffect(float time);
    // Forever: scale to 1.1 over the first time, then to 0.9 over the second.
    static engine::ActionInterval* getZoomInAndOut(float growTime, float shrinkTime);
    static engine::ActionInterval* getZoomInAndOut(float time);
    // Forever: a quick swell to 1.1 that overshoots, then a slower fall to 0.9.
    static engine::ActionInterval* getHeartBeats();
    // Once: six squashes and stretches, each smaller and quicker than the last.
    static engine::ActionInterval* getJellyAction();
};
