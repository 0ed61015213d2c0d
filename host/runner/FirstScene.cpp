/*
 * Puts up a plain scene of three coloured layers, one of them turning, to show that the view, the
 * scene graph and the actions work. The design size is set first, because the visible origin that
 * places the background depends on it.
 */
#include "FirstScene.h"

#include "engine/actions/Rotate.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace engine;

bool FirstSceneApp::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    director->getOpenGLView()->setDesignResolutionSize(640, 960, ResolutionPolicy::NO_BORDER);
    Scene* scene = Scene::create();
    LayerColor* background = LayerColor::create(Color4B(251, 187, 184, 255));
    background->setPosition(director->getVisibleOrigin());
    scene->addChild(background);
    // Centred on the 640 by 960 design: 120 + 400 / 2 = 320 and 330 + 300 / 2 = 480. The badge
    // shares that centre, 260 + 60 and 420 + 60.
    LayerColor* card = LayerColor::create(Color4B(255, 255, 255, 255), 400, 300);
    card->setPosition(120, 330);
    scene->addChild(card);
    LayerColor* badge = LayerColor::create(Color4B(200, 60, 120, 255), 120, 120);
    badge->setPosition(260, 420);
    badge->runAction(RotateBy::create(1.0f, 45));
    scene->addChild(badge);
    director->runWithScene(scene);
    return true;
}

void FirstSceneApp::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void FirstSceneApp::applicationWillEnterForeground() { Director::getInstance()->startAnimation(); }
