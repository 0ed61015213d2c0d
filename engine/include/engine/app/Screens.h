// Finding the screen that stands on stage: a scene's layer of a given type, once no transition runs. Used by
// whatever drives the game from outside (the harness's tests, the headless runner).
#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

// The running scene when no transition runs, else null.
inline Scene* settledScene() {
    Scene* scene = Director::getInstance()->getRunningScene();
    return dynamic_cast<TransitionScene*>(scene) ? nullptr : scene;
}

// The scene itself when it is a T, else its first child that is one; null for a null scene.
template <typename T> T* screenIn(Scene* scene) {
    if (!scene)
        return nullptr;
    if (auto* itself = dynamic_cast<T*>(scene))
        return itself;
    for (Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<T*>(child))
            return layer;
    }
    return nullptr;
}

// The settled scene's T; null while a transition runs.
template <typename T> T* settledScreen() {
    return screenIn<T>(settledScene());
}

} // namespace engine
