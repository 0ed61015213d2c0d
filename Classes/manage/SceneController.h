// Moves the game from one scene to the next through a loading scene. The destination is built by a factory
// once three gates are open: the loading scene's resources are loaded, the minimum time has passed, and no
// full-screen ad is pending. The gates are polled every 0.25 s against the wall clock in whole seconds.
//
//   SceneController::getInstance()->setNextScene([] { return TransitionFade::create(0.5f, Dest::scene()); });
//   SceneController::getInstance()->replaceLoaing(AdsLayer::create());
//
// One switch is pending at a time: a new one replaces the factory and restarts the clock and the gates.
// Engine thread only; the instance is made on first use and kept for the whole run.
#pragma once

#include "engine/base/Ref.h"

#include <functional>

namespace engine {
class Layer;
class Scene;
} // namespace engine

class LoadingScene;

class SceneController : public engine::Ref {
public:
    using SceneFactory = std::function<engine::Scene*()>;

    static SceneController* getInstance();
    ~SceneController() override;

    // Puts a new loading scene holding the layer on stage with a 0.5 s fade through white, pushed on top of
    // the running scene or replacing it.
    virtual void pushLoaing(engine::Layer* layer);
    virtual void replaceLoaing(engine::Layer* layer);
    // Only builds the loading scene holding the layer.
    virtual LoadingScene* getLoadingScene(engine::Layer* layer);
    // Starts a switch: closes the time and ad gates, shows the scene and starts the clock and the poll. The
    // push is refused while a transition or a loading scene is running.
    virtual void pushScene(engine::Scene* scene);
    virtual void replaceScene(engine::Scene* scene);
    // What the factory builds; null when no factory is set.
    virtual engine::Scene* getNextScene();
    virtual void setNextScene(const SceneFactory& factory);
    // The poll: opens the time gates and tries the switch.
    virtual void timeCheckSchedule(float dt);
    virtual float getLoadingMaxTime() { return _loadingMaxTime; }
    virtual void setLoadingMaxTime(float seconds) { _loadingMaxTime = seconds; }
    virtual float getLoadingMinTime() { return _loadingMinTime; }
    virtual void setLoadingMinTime(float seconds) { _loadingMinTime = seconds; }
    // Shows the destination in place of the loading scene; false while a transition is still running.
    virtual bool gotoNextScene();
    // With every gate open, switches and stops the poll; otherwise the next poll tries again.
    virtual void checkGotoNext();

    void enterLoading() { _inLoading = true; }
    void exitLoading() { _inLoading = false; }
    bool isInloading() const { return _inLoading; }
    // Nothing sets the background mark, so this stays false.
    bool isEnterBackground() const { return _enterBackground; }
    void enterForeground() { _enterBackground = false; }
    void resLoading() { _resLoaded = false; }
    void loadingComplete() { _resLoaded = true; }
    // A full-screen ad opened during this switch: the forced opening after the maximum time is off.
    void setAdsShow() { _adsShow = true; }
    void setAdClose(bool closed) { _adClose = closed; }

    // Loading-screen time after which every gate opens, even for an ad that never reported its close or a
    // wall clock that went backwards; counted in poll time, so time spent in the background does not count.
    static constexpr float kLoadingGiveUpTime = 30.0f;

protected:
    SceneController() = default;

private:
    // Closes the time and ad gates, records the start and (re)starts the poll.
    void beginSwitch();

    float _loadingMaxTime = 5.0f;
    float _loadingMinTime = 2.0f;
    SceneFactory _nextScene;
    bool _resLoaded = false;
    bool _minReached = false;
    bool _adClose = false;
    bool _adsShow = false;
    bool _enterBackground = false;
    bool _inLoading = false;
    // Wall-clock seconds at the start of the switch; the poll compares whole seconds only.
    long _startSeconds = 0;
    float _waitedTime = 0;
};
