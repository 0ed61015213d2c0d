// The scene that screen-wide overlays (locks) go on: the running scene, or during a transition the incoming
// one. Transition handlers run while the transition is still the running scene; an overlay made there must
// stay with the scene that remains, and every helper must choose the same scene so that one removes the
// other's lock.
#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"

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
