/*
 * Reports to the scene controller while the scene is being initialised, and sweeps the texture
 * cache only after the transition to it has ended.
 */
#include "manage/LoadingScene.h"

#include "manage/SceneController.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

LoadingScene* LoadingScene::create() {
    return engine::createAutoreleasedWith(new (std::nothrow) LoadingScene(),
                                          [&](LoadingScene* object) { return object->init(); });
}

bool LoadingScene::init() {
    // The controller is told only after the base scene is ready, so a failed init reports nothing.
    if (!Scene::init())
        return false;
    SceneController::getInstance()->loadingComplete();
    return true;
}

void LoadingScene::onEnterTransitionDidFinish() {
    Scene::onEnterTransitionDidFinish();
    engine::Director::getInstance()->getTextureCache()->removeUnusedTextures();
}

void LoadingScene::addLoadingLayer(engine::Node* layer) {
    if (!layer) {
        engine::log("LoadingScene::addLoadingLayer: no layer; the loading scene stays empty");
        return;
    }
    // A layer that already has a parent stays where it is.
    if (!layer->getParent())
        addChild(layer);
}
