// The director runs the frame loop and holds the scene stack and the engine's shared services.
//
// One frame, step(dt):
//   1. functions handed to the engine thread run;
//   2. the scheduler's timers, then the action manager;
//   3. a pending scene change is applied;
//   4. the running scene is visited into the renderer and drawn;
//   5. the autorelease pool is drained.
// While the frame loop is stopped (stopAnimation) step does nothing.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

class Director {
public:
    // Inline: nodes ask for it on every visit.
    static Director* getInstance() { return s_instance ? s_instance : createInstance(); }
    // Ends the scenes and releases every service; the next getInstance starts afresh.
    static void destroyInstance();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return _view; }
    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    // Null until a GL view is set.
    Renderer* getRenderer() const { return _renderer.get(); }
    TextureCache* getTextureCache() const { return _textureCache; }

    // Sizes in design units; without a view, zero.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const;

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Popping the only scene is refused with a logged message.
    void popScene();
    // The scene on stage; while a transition runs, the transition itself.
    Scene* getRunningScene() const { return _runningScene; }
    size_t getSceneCount() const { return _scenes.size(); }
    bool isSendCleanupToScene() const { return _sendCleanupToScene; }

    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }
    void setDisplayStats(bool show) { _displayStats = show; }
    bool isDisplayStats() const { return _displayStats; }
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    // Pauses timers and actions (not drawing).
    void pause();
    void resume();
    bool isPaused() const { return _paused; }
    // Ends the application: the loop stops for good.
    void end();
    bool hasEnded() const { return _ended; }

    void step(float dt);
    float getDeltaTime() const { return _deltaTime; }
    unsigned getTotalFrames() const { return _totalFrames; }
    // Visits the running scene and draws it now (step does this; captures may call it).
    void drawScene();

    // Model-view stack used by Node::visit() without arguments.
    // Inline: a render texture's begin and end use them for every stamp.
    void pushMatrix() { _matrixStack.push_back(_matrixStack.back()); }
    void popMatrix() {
        if (_matrixStack.size() > 1)
            _matrixStack.pop_back();
    }
    void loadMatrix(const AffineTransform& transform) { _matrixStack.back() = transform; }
    const AffineTransform& getMatrix() const { return _matrixStack.back(); }

private:
    static Director* s_instance;
    static Director* createInstance();
    Director();
    ~Director();
    void setNextScene();
    void updateDispatchForRunningScene();

    GLView* _view = nullptr;
    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    std::unique_ptr<Renderer> _renderer;
    TextureCache* _textureCache = nullptr;

    Vector<Scene*> _scenes;
    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    bool _sendCleanupToScene = false;

    double _animationInterval = 1.0 / 60;
    bool _displayStats = false;
    bool _animating = true;
    bool _paused = false;
    bool _ended = false;
    float _deltaTime = 0;
    unsigned _totalFrames = 0;
    std::vector<AffineTransform> _matrixStack{AffineTransform::IDENTITY};
};

} // namespace engine
