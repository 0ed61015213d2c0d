/*
 * Switches scenes by way of a loading layer. Each entry method passes a scene builder to
 * enterScene, which first gives SceneController a callback and then puts an ads layer on stage.
 * The callback builds the destination and wraps it in a fade. The methods share _sceneInPlay,
 * which changes only once a destination has really been built and otherwise serves as the way
 * back.
 */
#include "manage/GameController.h"

#include "bridge/AdsLayer.h"
#include "manage/QKAudioUtil.h"
#include "manage/SceneController.h"
#include "scene/CrownScene.h"
#include "scene/HairDyeScene.h"
#include "scene/HairSpaScene.h"
#include "scene/HairStyleScene.h"
#include "scene/MakeUpScene.h"
#include "scene/HomeScene.h"
#include "scene/MapScene.h"
#include "scene/ReceptionScene.h"

#include "engine/base/Log.h"
#include "engine/scene/TransitionScene.h"

namespace {
constexpr float kDestinationFade = 0.5f;
} // namespace

GameController::GameController() : _sceneInPlay(&HomeScene::scene) {}

void GameController::enterScene(const std::function<engine::Scene*()>& buildScene, bool showAd) {
    // Copied into the callback, so the way back is the scene in play when the switch began.
    const SceneFactory origin = _sceneInPlay;
    SceneController::getInstance()->setNextScene([this, buildScene, origin]() -> engine::Scene* {
        // The destination's own music then starts from its beginning.
        QKAudioUtil::getInstance()->playBackGroundMusic("");
        // An empty builder is handled like one that returns null; calling it would throw.
        engine::Scene* scene = buildScene ? buildScene() : nullptr;
        if (scene) {
            _sceneInPlay = buildScene;
        } else {
            engine::log("GameController: the destination scene could not be built; back to the scene the "
                        "switch started from");
            // _sceneInPlay is left alone here, since it must go on naming a scene that could be
            // built.
            scene = origin ? origin() : nullptr;
        }
        // Reached with null only when the way back failed as well; no fade is made around a null
        // scene.
        if (!scene)
            return nullptr;
        return engine::TransitionFade::create(kDestinationFade, scene, engine::Color3B::WHITE);
    });
    AdsLayer* layer = AdsLayer::create();
    SceneController::getInstance()->replaceLoaing(layer);
    if (showAd && layer)
        layer->showAd(kTypeCrosspromoAds, false);
}

void GameController::enterHomeScene(bool showAd) {
    enterScene(&HomeScene::scene, showAd);
}

void GameController::enterMainScene(bool showAd) {
    enterScene(&ReceptionScene::scene, showAd);
}

void GameController::enterMapScene(bool showAd) {
    enterScene(&MapScene::scene, showAd);
}

void GameController::enterHairSpaScene(bool showAd) {
    enterScene(&HairSpaScene::scene, showAd);
}

void GameController::enterHairStyleScene(bool showAd) {
    enterScene(&HairStyleScene::scene, showAd);
}

void GameController::enterHairDyeScene(bool showAd) {
    enterScene(&HairDyeScene::scene, showAd);
}

void GameController::enterCrownScene(bool showAd) {
    enterScene(&CrownScene::scene, showAd);
}

void GameController::enterMakeUpScene(bool showAd) {
    enterScene(&MakeUpScene::scene, showAd);
}

void GameController::enterDressupScene(bool showAd) {
    // nullptr becomes an empty builder, so the callback takes its fallback branch.
    enterScene(nullptr, showAd);
}

void GameController::enterPhotoScene(bool /*showAd*/) {
    enterScene(nullptr, false);
}
