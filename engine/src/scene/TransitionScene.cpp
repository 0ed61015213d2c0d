/*
 * Stands in as the running scene while one scene gives way to another. initWithDuration retains
 * both scenes, onEnter enters the incoming one while the outgoing one is still on stage, and
 * finish hands the incoming scene to the director. onExit then exits the outgoing scene and tells
 * the incoming one that the transition is over. TransitionFade drives this with a coloured curtain
 * whose action sequence ends in finish.
 */
#include "engine/scene/TransitionScene.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    return createAutoreleasedWith(new (std::nothrow) TransitionScene(), [&](TransitionScene* transition) {
        return transition->initWithDuration(duration, scene);
    });
}

TransitionScene::~TransitionScene() {
    safeRelease(_inScene);
    safeRelease(_outScene);
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene) {
        log("TransitionScene: no incoming scene");
        return false;
    }
    if (!Scene::init())
        return false;
    Scene* running = Director::getInstance()->getRunningScene();
    // One scene cannot play both parts: it would be entered a second time in onEnter and then
    // exited in onExit.
    if (scene == running) {
        log("TransitionScene: the incoming scene is already running");
        return false;
    }
    _duration = duration;
    assignRetained(_inScene, scene);
    // With nothing on stage the transition fades in from an empty scene.
    assignRetained(_outScene, running ? running : Scene::create());
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    _outScene->onExit();
    // The incoming scene was already entered in onEnter, so it gets only the closing notice here.
    _inScene->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // Only the outgoing scene is cleaned up, and only when the director asks for it; the incoming
    // scene goes on running.
    if (Director::getInstance()->isSendCleanupToScene())
        _outScene->cleanup();
}

void TransitionScene::visit(Renderer* renderer, const AffineTransform& parentTransform,
                            uint32_t parentFlags) {
    // The transition's own children are visited last, after both scenes, which puts the curtain
    // behind neither of them in visiting order.
    _outScene->visit(renderer, parentTransform, parentFlags);
    _inScene->visit(renderer, parentTransform, parentFlags);
    Scene::visit(renderer, parentTransform, parentFlags);
}

void TransitionScene::finish() {
    // Undoes the hiding done during the fade, so that neither scene keeps an invisible state
    // afterwards.
    _inScene->setVisible(true);
    _outScene->setVisible(true);
    Director::getInstance()->replaceScene(_inScene);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createAutoreleasedWith(new (std::nothrow) TransitionFade(), [&](TransitionFade* transition) {
        return transition->initWithDuration(duration, scene, color);
    });
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene))
        return false;
    _fadeColor = color;
    return true;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    // Hidden only after the base call has entered it; it shows again at the midpoint.
    _inScene->setVisible(false);
    _curtain = LayerColor::create(Color4B(_fadeColor, 0));
    addChild(_curtain, 1);
    // With a duration of 1 the curtain is opaque at 0.5, the scenes swap behind it, and it is
    // clear again at 1, when finish runs.
    const float half = _duration / 2;
    _curtain->runAction(Sequence::create(FadeIn::create(half), CallFunc::create([this] {
                                             _outScene->setVisible(false);
                                             _inScene->setVisible(true);
                                         }),
                                         FadeOut::create(half), CallFunc::create([this] { finish(); }),
                                         nullptr));
}

void TransitionFade::onExit() {
    TransitionScene::onExit();
    // No curtain exists if onEnter never ran, and clearing the pointer keeps a repeated exit from
    // removing it twice.
    if (_curtain) {
        _curtain->removeFromParent();
        _curtain = nullptr;
    }
}

} // namespace engine
