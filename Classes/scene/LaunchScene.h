// The first screen of the process: the studio's frame animation on white, a pause on its last frame, then the
// end callback (which leads to the home scene). A plain layer: it takes no part in back-key handling.
//
//   director->runWithScene(LaunchScene::sceneWithCallBack([] { /* to the home scene */ }));
#pragma once

#include "engine/scene/Layer.h"

#include <functional>

namespace engine {
class Animate;
class Scene;
} // namespace engine

class LaunchScene : public engine::Layer {
public:
    using EndCallBack = std::function<void()>;

    static constexpr int kFrameCount = 49;
    static constexpr float kFrameDelay = 0.1f;
    // How long the last frame stays before the end callback runs.
    static constexpr float kPauseAfterAnimation = 3.5f;

    // A new scene holding one launch layer; null when the layer cannot be made.
    static engine::Scene* sceneWithCallBack(const EndCallBack& callback);
    static LaunchScene* createWithCallBack(const EndCallBack& callback);
    ~LaunchScene() override;

    virtual bool initWithCallBack(const EndCallBack& callback);
    virtual EndCallBack getEndCallBack() const { return _endCallBack; }
    virtual void setEndCallBack(const EndCallBack& callback) { _endCallBack = callback; }

    // Shows the first frame 100 points above the centre and runs the animation, the pause and the callback.
    void playAnimation();

protected:
    LaunchScene() = default;

private:
    void runEndCallBack();

    EndCallBack _endCallBack;
    engine::Animate* _animate = nullptr;
};
