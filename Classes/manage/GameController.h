// The way into every scene after the home scene: a switch through the loading scene, with or without a
// full-screen cross-promotion ad. Each destination has one entry operation that names its scene:
//
//   void enterMapScene(bool showAd) { enterScene(&MapScene::scene, showAd); }
//
// It remembers only how to build the scene the player stands in, so that a destination that cannot be built
// (no scene yet, or files that do not load) brings the player back there instead of ending on the loading
// screen.
#pragma once

#include "manage/SingleTon.h"

#include <functional>

namespace engine {
class Scene;
}

class GameController : public SingleTon<GameController> {
public:
    // Sets the destination (built only when the switch is made, with the music stopped first, and shown with
    // a 0.5 s fade through white), puts a new loading layer on stage and, with `showAd`, asks it for a
    // cross-promotion ad.
    void enterScene(const std::function<engine::Scene*()>& buildScene, bool showAd);
    void enterHomeScene(bool showAd);
    void enterMainScene(bool showAd);
    void enterMapScene(bool showAd);
    // The activities; a switch to one whose scene is not in the game yet comes back to where it started.
    void enterHairSpaScene(bool showAd);
    void enterHairStyleScene(bool showAd);
    void enterHairDyeScene(bool showAd);
    void enterCrownScene(bool showAd);
    void enterMakeUpScene(bool showAd);
    // Neither has a scene: the switch comes back. The photo switch never asks for an ad.
    void enterDressupScene(bool showAd);
    void enterPhotoScene(bool showAd);

private:
    using SceneFactory = std::function<engine::Scene*()>;

    friend class SingleTon<GameController>;
    GameController();

    // The scene the player stands in: the last destination built, at first the home scene (the launch goes
    // there without a switch).
    SceneFactory _sceneInPlay;
};
