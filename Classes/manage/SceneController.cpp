/*
 * Runs a scene switch as a chain of scheduled checks. A push or replace closes the time and ad
 * gates, hands the scene to the director and calls beginSwitch, which starts a repeating poll.
 * timeCheckSchedule opens gates by elapsed time and passes on to checkGotoNext, which asks
 * gotoNextScene for the change and ends the poll only once that succeeds. The factory given to
 * setNextScene must be in place before the gates open, because a loading scene without one is
 * simply popped.
 */
#include "manage/SceneController.h"

#include "manage/LoadingScene.h"

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TransitionScene.h"
#include "engine/scheduler/Scheduler.h"

using engine::Director;
using engine::Scene;

namespace {
constexpr float kPollInterval = 0.25f;
constexpr float kLoadingFade = 0.5f;

bool isTransition(Scene* scene) {
    return dynamic_cast<engine::TransitionScene*>(scene) != nullptr;
}
} // namespace

SceneController* SceneController::getInstance() {
    // Never released: the scheduler holds it as a plain target.
    static SceneController* instance = new SceneController();
    return instance;
}

SceneController::~SceneController() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

LoadingScene* SceneController::getLoadingScene(engine::Layer* layer) {
    LoadingScene* loading = LoadingScene::create();
    if (loading)
        loading->addLoadingLayer(layer);
    return loading;
}

void SceneController::pushLoaing(engine::Layer* layer) {
    LoadingScene* loading = getLoadingScene(layer);
    if (!loading)
        return;
    pushScene(engine::TransitionFade::create(kLoadingFade, loading, engine::Color3B::WHITE));
}

void SceneController::replaceLoaing(engine::Layer* layer) {
    LoadingScene* loading = getLoadingScene(layer);
    if (!loading)
        return;
    replaceScene(engine::TransitionFade::create(kLoadingFade, loading, engine::Color3B::WHITE));
}

void SceneController::pushScene(Scene* scene) {
    if (!scene) {
        engine::log("SceneController::pushScene: no scene; nothing changes");
        return;
    }
    Scene* running = Director::getInstance()->getRunningScene();
    // A refused push returns before the gates or the clock are touched, so a switch already under
    // way keeps both. With no scene running the casts give null and the push goes through.
    if (isTransition(running) || dynamic_cast<LoadingScene*>(running))
        return;
    _minReached = false;
    _adsShow = false;
    setAdClose(false);
    Director::getInstance()->pushScene(scene);
    beginSwitch();
}

void SceneController::replaceScene(Scene* scene) {
    if (!scene) {
        engine::log("SceneController::replaceScene: no scene; nothing changes");
        return;
    }
    // The resource gate is left alone: the new loading scene has just opened it.
    _minReached = false;
    _adsShow = false;
    setAdClose(false);
    Director::getInstance()->replaceScene(scene);
    beginSwitch();
}

void SceneController::beginSwitch() {
    long microseconds = 0;
    engine::Clock::getInstance()->now(_startSeconds, microseconds);
    _waitedTime = 0;
    // Scheduling again only updates the running poll, so a second switch never adds a second timer.
    Director::getInstance()->getScheduler()->schedule(schedule_selector(SceneController::timeCheckSchedule),
                                                      this, kPollInterval, engine::Scheduler::REPEAT_FOREVER,
                                                      0, false);
}

Scene* SceneController::getNextScene() {
    return _nextScene ? _nextScene() : nullptr;
}

void SceneController::setNextScene(const SceneFactory& factory) {
    _nextScene = factory;
}

void SceneController::timeCheckSchedule(float dt) {
    long seconds = 0;
    long microseconds = 0;
    engine::Clock::getInstance()->now(seconds, microseconds);
    // Both readings are whole seconds: a start at 10.9 s is kept as 10, so a minimum of 2 is met
    // as soon as the clock shows 12.
    const float elapsed = static_cast<float>(seconds - _startSeconds);
    if (elapsed >= _loadingMinTime)
        _minReached = true;
    // Once an ad was shown this shortcut is off, and the ad gate waits for setAdClose(true) or the
    // give-up time. The minimum-time gate is not forced here, so a minimum set above the maximum
    // still holds.
    if (elapsed >= _loadingMaxTime && !_adsShow) {
        _resLoaded = true;
        _adClose = true;
    }
    _waitedTime += dt;
    if (_waitedTime >= kLoadingGiveUpTime && !(_minReached && _resLoaded && _adClose)) {
        engine::log(
            "SceneController: still loading after %.0f s (ad open %d, clock %.0f s); opening every gate",
            _waitedTime, _adsShow ? 1 : 0, elapsed);
        _minReached = true;
        _resLoaded = true;
        _adClose = true;
    }
    checkGotoNext();
}

void SceneController::checkGotoNext() {
    if (!(_minReached && _resLoaded && _adClose))
        return;
    // False means a transition, such as the fade into the loading scene, is still running. The
    // gates and the poll stay as they are, so the next poll asks again.
    if (!gotoNextScene())
        return;
    // Closing one gate keeps a further direct call of checkGotoNext from switching a second time.
    _adClose = false;
    Director::getInstance()->getScheduler()->unschedule(schedule_selector(SceneController::timeCheckSchedule),
                                                        this);
}

bool SceneController::gotoNextScene() {
    Director* director = Director::getInstance();
    Scene* running = director->getRunningScene();
    if (isTransition(running))
        return false;
    exitLoading();
    if (dynamic_cast<LoadingScene*>(running)) {
        // getNextScene runs the factory anew on each call, so it is called once and its result
        // kept. The factory is cleared below so that a later switch cannot reuse it.
        Scene* next = getNextScene();
        if (next)
            director->replaceScene(next);
        else
            director->popScene();
        _nextScene = nullptr;
    } else {
        engine::log("当前场景不是LoadingScene类,直接调用popScene弹出");
        director->popScene();
    }
    return true;
}
