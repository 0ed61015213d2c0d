// The scene of every switch between scenes: it carries the loading layer. Its creation opens the scene
// controller's resource gate, and once its fade-in is over it drops the textures nothing uses any more, so
// the previous scene's pictures go while the loading screen shows.
#pragma once

#include "engine/scene/Scene.h"

class LoadingScene : public engine::Scene {
public:
    static LoadingScene* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;

    // Adds the layer only when it has no parent yet.
    virtual void addLoadingLayer(engine::Node* layer);

protected:
    LoadingScene() = default;
};
