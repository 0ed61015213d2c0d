// The scene that screen-wide overlays (locks) go on: the running scene, or during a transition the incoming
// one. Transition handlers run while the transition is still the running scene; an overlay made there must
// stay with the scene that remains, and every helper must choose the same scene so that one removes the
// other's lock.
#pragma once

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"

#include <functional>
#include <string>

inline engine::Node* sceneForOverlays() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(running))
        return transition->getInScene();
    return running;
}

// Takes the overlay with the tag off the scene of overlays, if it is there.
inline void removeOverlay(int tag) {
    engine::Node* scene = sceneForOverlays();
    if (!scene)
        return;
    if (engine::Node* overlay = scene->getChildByTag(tag))
        overlay->removeFromParentAndCleanup(true);
}

// A one-shot call after the delay, held by the scene of overlays so that it goes with that scene instead of
// running on a scene that is gone. False (logged under the caller's name) without a callback or a scene.
inline bool scheduleOnOverlayScene(const std::function<void(float)>& callback, float delay,
                                   const std::string& key, const char* caller) {
    if (!callback) {
        engine::log("%s: no callback; nothing scheduled", caller);
        return false;
    }
    engine::Node* scene = sceneForOverlays();
    if (!scene) {
        engine::log("%s: no running scene to hold the call; nothing scheduled", caller);
        return false;
    }
    scene->scheduleOnce(callback, delay, key);
    return true;
}
