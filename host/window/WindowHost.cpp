/*
 * Runs the game in an SDL window. open() builds the window, GLES 2 context, sound, JVM and harness
 * in that order and launches the game; frame() turns waiting SDL events into touches, keys and
 * background changes, updates the ad sheet and steps the game by the measured time; close() takes
 * everything down again. A held mouse button is one touch, tracked in _fingerDown so that each
 * touch begun is ended or cancelled. Positions pass through three spaces: window points, drawable
 * pixels and the engine's design points.
 */
#include "WindowHost.h"

#include "DesktopJava.h"
#include "MixerAudioBackend.h"

#include "GameApp.h"
#include "bridge/AdsManager.h"
#include "engine/app/Harness.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/events/EventKeyboard.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <filesystem>

namespace {
const double kFramePeriod = 1.0 / 60;
// A stall (a breakpoint, a slow load) is not replayed as one long frame.
const double kLongestFrame = 0.25;
const int kBackKey = static_cast<int>(engine::EventKeyboard::KeyCode::KEY_BACK);

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}
} // namespace

WindowHost::WindowHost(const WindowOptions& options) : _options(options) {}

// close() can run twice, since run() calls it as well; it checks or clears what it releases.
WindowHost::~WindowHost() {
    close();
}

// A false return may leave a window, context or harness behind; close() releases whatever had been
// made.
bool WindowHost::open() {
    if (_options.width <= 0 || _options.height <= 0) {
        engine::log("window: size %d x %d is not drawable", _options.width, _options.height);
        return false;
    }
    // GLES 2 through EGL on X11 as well, the engine's only API.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        engine::log("window: SDL cannot start (%s)", SDL_GetError());
        return false;
    }
    // SDL reads these attributes when the window and context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // Shrinks the window to 95% of the usable screen, never enlarging it, with one factor for both
    // sides to keep the shape. A size of 1000 x 2000 on a usable 1920 x 1000 gets factor 0.475 and
    // becomes about 475 x 950.
    double fit = 1.0;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        fit = std::min({1.0, 0.95 * usable.w / _options.width, 0.95 * usable.h / _options.height});
    const int width = std::max(1, static_cast<int>(_options.width * fit));
    const int height = std::max(1, static_cast<int>(_options.height * fit));
    _window = SDL_CreateWindow("Make-over", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        engine::log("window: no window (%s)", SDL_GetError());
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context || SDL_GL_MakeCurrent(_window, _context) != 0) {
        engine::log("window: no GLES 2 context (%s)", SDL_GetError());
        return false;
    }
    // The frame loop keeps its own pace.
    SDL_GL_SetSwapInterval(0);
    // Read once, as the window is not created resizable. On a high-density screen the drawable has
    // more pixels than the window has points, so both sizes are kept for converting positions.
    SDL_GetWindowSize(_window, &_windowWidth, &_windowHeight);
    SDL_GL_GetDrawableSize(_window, &_drawableWidth, &_drawableHeight);

    // The audio device opens before the JVM starts its threads.
    std::unique_ptr<MixerAudioBackend> mixer;
    // Held locally until the engine takes it below; an early return before that closes the device
    // again.
    if (_options.sound && !(mixer = MixerAudioBackend::open()))
        engine::log("window: no sound device; playing silently");
    if (_options.java) {
        // The braces fill hostJar, gameLibrary and crashLogFolder in their declared order, so
        // reordering Settings would break this line. The storage path stays empty and is left to
        // the host.
        desktop_java::Settings java{JAVA_HOST_JAR, GAME_LIBRARY_PATH, JVM_CRASH_DIR};
        if (!_options.resources.empty())
            java.resourceRoot = std::filesystem::absolute(_options.resources).string();
        // The result is not needed: without a JVM the game still launches, and the host calls are
        // skipped.
        desktop_java::start(java);
    }

    engine::HarnessOptions harness;
    harness.frameWidth = _drawableWidth;
    harness.frameHeight = _drawableHeight;
    harness.resourceRoot = _options.resources;
    harness.writablePath = _options.writablePath;
    if (harness.writablePath.empty()) {
        engine::FileUtils::getInstance()->reset();
        harness.writablePath = engine::FileUtils::getInstance()->getWritablePath();
    }
    // The engine's clock starts now and moves with the real frame times.
    harness.clockSeconds = static_cast<long>(std::time(nullptr));
    _harness = std::make_unique<engine::Harness>(harness);
    engine::GLView* view = engine::GLView::createForCurrentContext("window", _drawableWidth, _drawableHeight);
    if (!view)
        return false;
    view->setDesignResolutionSize(static_cast<float>(_drawableWidth), static_cast<float>(_drawableHeight),
                                  engine::ResolutionPolicy::NO_BORDER);
    engine::Director::getInstance()->setOpenGLView(view);
    if (mixer)
        engine::AudioEngine::getInstance()->setBackend(std::move(mixer));
    applicationEntry(nullptr);
    if (!_harness->launch(engine::Application::getInstance())) {
        engine::log("window: the game did not launch");
        return false;
    }
    // Taken after the launch, so the loading time does not count towards the first frame.
    _lastFrame = SDL_GetPerformanceCounter();
    return true;
}

// SDL counts y down from the top and the engine up from the bottom, hence the flip. With a 500 x
// 1000 window, a 1000 x 2000 drawable, scale 2 and origin 0, a click at (100, 200) is pixel (200,
// 400) and design point (100, 800).
engine::Vec2 WindowHost::designPointOf(int x, int y) const {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const float px = static_cast<float>(x) * _drawableWidth / std::max(1, _windowWidth);
    const float py = static_cast<float>(y) * _drawableHeight / std::max(1, _windowHeight);
    const engine::Vec2 origin = view->getVisibleOrigin();
    return engine::Vec2(origin.x + px / view->getScaleX(),
                        origin.y + (_drawableHeight - py) / view->getScaleY());
}

// The inverse of designPointOf(): with the same sizes, design point (100, 800) comes back as
// window point (100, 200). A change to one needs the matching change in the other.
engine::Vec2 WindowHost::windowPointOf(const engine::Vec2& design) const {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const engine::Vec2 origin = view->getVisibleOrigin();
    const float px = (design.x - origin.x) * view->getScaleX();
    const float py = _drawableHeight - (design.y - origin.y) * view->getScaleY();
    return engine::Vec2(px * _windowWidth / std::max(1, _drawableWidth),
                        py * _windowHeight / std::max(1, _drawableHeight));
}

void WindowHost::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        _closed = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            _closed = true;
        } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !_background) {
            // A held touch is cancelled before the game goes to the background, as its release may
            // not arrive here. The _background flag keeps a repeated minimize or restore event
            // from notifying the game twice.
            if (_fingerDown)
                _harness->touchCancelled(designPointOf(0, 0));
            _fingerDown = false;
            _background = true;
            _harness->enterBackground();
            // As the phone's activity does when it is paused.
            engine::AudioEngine::getInstance()->pauseBackgroundMusic();
        } else if (event.window.event == SDL_WINDOWEVENT_RESTORED && _background) {
            _background = false;
            engine::AudioEngine::getInstance()->resumeBackgroundMusic();
            _harness->enterForeground();
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT)
            break;
        // The click that closes an ad leaves _fingerDown false, so its movement and release do not
        // reach the game either.
        if (isAdOverlayShown()) {
            desktop_java::closeFullScreenAds();
            break;
        }
        _fingerDown = true;
        _harness->touchBegan(designPointOf(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (_fingerDown)
            _harness->touchMoved(designPointOf(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && _fingerDown) {
            _fingerDown = false;
            _harness->touchEnded(designPointOf(event.button.x, event.button.y));
        }
        break;
    case SDL_KEYDOWN:
        // Auto-repeat is dropped, so a key held down is one press and one release for the game.
        if (isBackKey(event.key.keysym.sym) && !event.key.repeat)
            _harness->keyPressed(kBackKey);
        break;
    case SDL_KEYUP:
        if (isBackKey(event.key.keysym.sym))
            _harness->keyReleased(kBackKey);
        break;
    default:
        break;
    }
}

bool WindowHost::isAdOverlayShown() const {
    return _adOverlay && _adOverlay->getParent();
}

// The desktop's stand-in for a full-screen ad: a dark sheet over the running scene that takes every click.
void WindowHost::updateAdOverlay() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    const bool showing = AdsManager::getInstance()->isFullScreenShowing() && scene;
    // The sheet is only detached when the ad ends; the object is kept for the next ad.
    if (!showing) {
        if (_adOverlay)
            _adOverlay->removeFromParent();
        return;
    }
    if (!_adOverlay) {
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        const engine::Size size = view->getVisibleSize();
        _adOverlay = engine::LayerColor::create(engine::Color4B(24, 20, 48, 235), size.width, size.height);
        // This extra reference keeps the sheet alive while it has no parent; close() releases it.
        _adOverlay->retain();
        _adOverlay->setPosition(view->getVisibleOrigin());
        if (engine::ui::Text* text = engine::ui::Text::create("Ad - click to close", size.height / 24)) {
            text->setPosition(engine::Vec2(size.width / 2, size.height / 2));
            _adOverlay->addChild(text);
        }
    }
    // Also true when the running scene has changed under an open ad: the sheet then moves to the
    // new scene, above its other children.
    if (_adOverlay->getParent() != scene) {
        _adOverlay->removeFromParent();
        scene->addChild(_adOverlay, INT_MAX);
    }
    // A touch still held when the ad appears is cancelled, and clearing the flag makes the later
    // button release a no-op.
    if (_fingerDown) {
        _fingerDown = false;
        _harness->touchCancelled(designPointOf(0, 0));
    }
}

bool WindowHost::frame() {
    if (!_harness)
        return false;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
    // Checked before the step, so the game does not advance once a quit has been read.
    if (_closed)
        return false;
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // After a 2 second stall the game advances 0.25 s. The full time is still consumed, because
    // _lastFrame moves to now; the rest is not made up later.
    const double dt = std::min(kLongestFrame, static_cast<double>(start - _lastFrame) / frequency);
    _lastFrame = start;
    // Before the step, so an ad opened during a step gets its sheet at the start of the next
    // frame.
    updateAdOverlay();
    _harness->step(static_cast<float>(dt));
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
    // Sleeps for the rest of the 16.7 ms period, cut to whole milliseconds: 6 ms of work leaves a
    // delay of 10. A frame that took longer goes straight on.
    if (spent < kFramePeriod)
        SDL_Delay(static_cast<Uint32>((kFramePeriod - spent) * 1000));
    return !_closed;
}

int WindowHost::run() {
    while (frame()) {
    }
    close();
    return 0;
}

void WindowHost::close() {
    // Detached and released first, while the scene holding it still exists.
    if (_adOverlay) {
        _adOverlay->removeFromParent();
        _adOverlay->release();
        _adOverlay = nullptr;
    }
    // The game goes while its context is still current; then the host's timers, which would report into it
    // from a Java thread while the process exits; then the sound, then the window.
    const bool played = _harness != nullptr;
    _harness.reset();
    // Only when a harness existed, so a second close() does not call into Java again.
    if (_options.java && played)
        desktop_java::stopTimers();
    // Replacing the backend lets the mixer's destructor run while SDL is still up; after SDL_Quit
    // it would be too late to close the device properly.
    engine::AudioEngine::getInstance()->setBackend(std::make_unique<engine::RecordingAudioBackend>());
    if (_context) {
        SDL_GL_DeleteContext(_context);
        _context = nullptr;
    }
    if (_window) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    // With 0, SDL_WasInit returns the set of running subsystems; it is empty when open() refused
    // the size or SDL has already been shut down.
    if (SDL_WasInit(0))
        SDL_Quit();
}
