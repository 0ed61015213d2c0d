// The static `scene()` of a screen: a new scene holding one new screen layer.
//
//   engine::Scene* MapScene::scene() { return sceneWith<MapScene>("MapScene"); }
#pragma once

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

// Null, with a logged line naming the screen, when the layer cannot be made.
template <typename Screen> engine::Scene* sceneWith(const char* name) {
    Screen* layer = Screen::create();
    if (!layer) {
        engine::log("%s: the screen could not be made", name);
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::create();
    if (scene)
        scene->addChild(layer);
    return scene;
}
