/*
 * Owns the shared services and the scene stack, and drives each frame. The scene calls only edit
 * the stack and set _nextScene; setNextScene() makes the switch later, inside step(), once timers
 * and actions have run. _sendCleanupToScene carries the latest call's choice over to that moment:
 * whether the outgoing scene is cleaned up or merely leaves the stage.
 */
#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/EngineThreadQueue.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/scheduler/Scheduler.h"

#include <GLES2/gl2.h>

namespace engine {

Director* Director::s_instance = nullptr;

Director* Director::createInstance() {
    s_instance = new Director();
    return s_instance;
}

void Director::destroyInstance() {
    // s_instance still points to the director while its destructor takes the scenes off stage.
    delete s_instance;
    s_instance = nullptr;
}

Director::Director() {
    _scheduler = new Scheduler();
    _actionManager = new ActionManager();
    _eventDispatcher = new EventDispatcher();
    _textureCache = new TextureCache();
    // The dispatcher asks for the scene each time, because _runningScene changes during its life.
    _eventDispatcher->setSceneRootProvider([this]() -> Node* { return _runningScene; });
}

// Scenes go first, since their nodes call the scheduler, action manager and dispatcher as they
// exit and are destroyed. The pool is emptied next, so that nodes held only by it also go before
// the services are released.
Director::~Director() {
    if (_runningScene) {
        _runningScene->onExitTransitionDidStart();
        _runningScene->onExit();
        _runningScene->cleanup();
        safeRelease(_runningScene);
    }
    safeRelease(_nextScene);
    _scenes.clear();
    AutoreleasePool::getInstance()->clear();
    safeRelease(_textureCache);
    _renderer.reset();
    safeRelease(_view);
    safeRelease(_eventDispatcher);
    // A node that runs an action but never entered the stage holds the manager as the manager holds it.
    if (_actionManager)
        _actionManager->removeAllActions();
    safeRelease(_actionManager);
    safeRelease(_scheduler);
}

void Director::setOpenGLView(GLView* view) {
    if (view == _view)
        return;
    assignRetained(_view, view);
    // The renderer comes with the first view and is kept when the view changes; until then
    // drawScene() does nothing.
    if (_view && !_renderer)
        _renderer = std::make_unique<Renderer>();
}

Size Director::getVisibleSize() const {
    return _view ? _view->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const {
    return _view ? _view->getVisibleOrigin() : Vec2::ZERO;
}

Size Director::getWinSize() const {
    return _view ? _view->getDesignResolutionSize() : Size::ZERO;
}

// ---- scenes

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: scene is null");
        return;
    }
    if (_runningScene || !_scenes.empty()) {
        log("Director::runWithScene: a scene is already running; replacing it");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: scene is null");
        return;
    }
    if (_scenes.empty()) {
        pushScene(scene);
        return;
    }
    // Only the top of the stack is exchanged: with scenes A and B, replacing by C leaves A and C.
    _sendCleanupToScene = true;
    _scenes.erase(_scenes.size() - 1);
    _scenes.pushBack(scene);
    assignRetained(_nextScene, scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log("Director::pushScene: scene is null");
        return;
    }
    // The covered scene stays in _scenes without cleanup, so its paused actions and timers can go
    // on when it returns.
    _sendCleanupToScene = false;
    _scenes.pushBack(scene);
    assignRetained(_nextScene, scene);
}

void Director::popScene() {
    if (_scenes.size() <= 1) {
        log("Director::popScene: the only scene stays on stage");
        return;
    }
    // With scenes A and B, B leaves the list here and A becomes the next scene. If B is running,
    // _runningScene keeps it alive until the switch, which cleans it up.
    _scenes.erase(_scenes.size() - 1);
    _sendCleanupToScene = true;
    assignRetained(_nextScene, _scenes.back());
}

void Director::setNextScene() {
    Scene* next = _nextScene;
    // The retained reference moves from _nextScene to _runningScene without a further retain.
    // Clearing the field before the handlers run means that a scene change requested by one of
    // them is kept for the next step.
    _nextScene = nullptr;
    bool runningIsTransition = dynamic_cast<TransitionScene*>(_runningScene) != nullptr;
    bool nextIsTransition = dynamic_cast<TransitionScene*>(next) != nullptr;
    // A transition takes the outgoing scene with it; otherwise the outgoing scene leaves now.
    if (!nextIsTransition && _runningScene) {
        _runningScene->onExitTransitionDidStart();
        _runningScene->onExit();
        if (_sendCleanupToScene)
            _runningScene->cleanup();
    }
    safeRelease(_runningScene);
    _runningScene = next;
    // A scene that takes over from a transition gets no enter calls here; this relies on the
    // transition having entered it.
    if (!runningIsTransition && _runningScene) {
        _runningScene->onEnter();
        _runningScene->onEnterTransitionDidFinish();
    }
    updateDispatchForRunningScene();
}

void Director::updateDispatchForRunningScene() {
    // No touch or key reaches either scene while a transition plays.
    _eventDispatcher->setEnabled(dynamic_cast<TransitionScene*>(_runningScene) == nullptr);
}

// ---- frame loop

void Director::pause() {
    // Stops timers and actions only; step() goes on drawing, switching scenes and running queued
    // thread work.
    _paused = true;
}

void Director::resume() {
    _paused = false;
}

void Director::end() {
    _ended = true;
    _animating = false;
}

// Timers and actions run before the switch, so a scene change they ask for shows in the same
// frame. The pool is cleared last, so autoreleased objects last until the frame has been drawn.
void Director::step(float dt) {
    if (!_animating || _ended)
        return;
    _deltaTime = dt;
    EngineThreadQueue::getInstance()->runPending();
    if (!_paused) {
        _scheduler->update(dt);
        _actionManager->update(dt);
    }
    if (_nextScene)
        setNextScene();
    drawScene();
    AutoreleasePool::getInstance()->clear();
    ++_totalFrames;
}

void Director::drawScene() {
    if (!_view || !_renderer)
        return;
    _view->makeCurrent();
    Size frame = _view->getFrameSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(frame.width), static_cast<GLsizei>(frame.height));
    glClearColor(0, 0, 0, 0);
    // Only colour: nothing tests depth, and a clipping node clears its own stencil bit before it draws.
    glClear(GL_COLOR_BUFFER_BIT);
    Vec2 origin = getVisibleOrigin();
    Size visible = getVisibleSize();
    // Maps the visible rectangle onto the viewport: an origin of (0, 40) with a size of 960 by 560
    // covers x from 0 to 960 and y from 40 to 600.
    _renderer->pushProjection(
        Mat4::orthographic(origin.x, origin.x + visible.width, origin.y, origin.y + visible.height));
    if (_runningScene)
        _runningScene->visit(_renderer.get(), AffineTransform::IDENTITY, 0);
    _renderer->render();
    _renderer->popProjection();
    _view->swapBuffers();
}

} // namespace engine
