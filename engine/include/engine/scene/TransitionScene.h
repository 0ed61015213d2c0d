// Scene transitions. While one runs it is the director's running scene and both scenes are on stage:
// at the start the incoming scene enters and the outgoing one is told its exit has started; at the end the
// outgoing scene exits and the incoming one is told its entry has finished.
#pragma once

#include "engine/scene/Scene.h"

namespace engine {

class LayerColor;

class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* scene);
    ~TransitionScene() override;
    bool initWithDuration(float duration, Scene* scene);

    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }
    float getDuration() const { return _duration; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

protected:
    TransitionScene() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);
    // Hands the stage to the incoming scene.
    void finish();

    Scene* _inScene = nullptr;
    Scene* _outScene = nullptr;
    float _duration = 0;
};

// Fades the outgoing scene into a colour, then the colour out to the incoming scene.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);
    void onEnter() override;
    void onExit() override;

protected:
    TransitionFade() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);

private:
    Color3B _fadeColor = Color3B::BLACK;
    LayerColor* _curtain = nullptr;
};

} // namespace engine
