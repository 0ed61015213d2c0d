/*
 * Runs the engine without a window, under a simulated clock, and feeds it touches, keys and frames
 * from code. The constructor prepares the shared singletons, launch or createView adds a headless
 * view, and step moves the clock and the director together. The destructor takes the shared state
 * down again, so harnesses should follow one another and not overlap.
 */
#include "engine/app/Harness.h"

#include "engine/app/Application.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/platform/Clock.h"
#include "engine/platform/EngineThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {
enum TouchPhase { kBegan, kMoved, kEnded, kCancelled };
} // namespace

Harness::Harness(const HarnessOptions& options) : _options(options) {
    Clock::getInstance()->useSimulated(options.clockSeconds, options.clockMicroseconds);
    if (options.writablePath.empty()) {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/engine-writable-XXXXXX";
        if (char* made = mkdtemp(pattern)) {
            _writablePath = made;
            // Only a directory made here is deleted by the destructor; one passed in the options
            // is left in place.
            _ownsWritablePath = true;
        }
    } else {
        _writablePath = options.writablePath;
    }
    FileUtils* files = FileUtils::getInstance();
    // The reset comes before the paths are set, so settings from an earlier harness do not mix
    // with these.
    files->reset();
    if (!options.resourceRoot.empty())
        files->setResourceRoot(options.resourceRoot);
    files->setWritablePath(_writablePath);
    UserDefault::destroyInstance();
    // audio() hands out this recorder, so tests can look at what was played.
    AudioEngine::getInstance()->setBackend(std::make_unique<RecordingAudioBackend>());
}

Harness::~Harness() {
    // The application goes first, while the director its destructor may use still exists.
    _application.reset();
    Director::destroyInstance();
    // A touch that began and never ended is still held at this point.
    safeRelease(_touch);
    EngineThreadQueue::getInstance()->clear();
    UserDefault::destroyInstance();
    if (_ownsWritablePath) {
        // The error_code overload reports failure without throwing, which matters in a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_writablePath, ignored);
    }
}

GLView* Harness::createView() {
    Director* director = Director::getInstance();
    // A view the director already has is kept, so calling this before launch, or twice, does no
    // harm.
    if (GLView* existing = director->getOpenGLView())
        return existing;
    GLView* view = GLView::createHeadless("harness", _options.frameWidth, _options.frameHeight);
    if (!view) {
        log("Harness: no GL view could be made");
        return nullptr;
    }
    view->setDesignResolutionSize(static_cast<float>(_options.frameWidth),
                                  static_cast<float>(_options.frameHeight), ResolutionPolicy::NO_BORDER);
    director->setOpenGLView(view);
    return view;
}

bool Harness::launch(Application* application) {
    // Ownership passes to the harness at once, even when launch goes on to return false. The
    // previous application is destroyed here.
    _application.reset(application);
    if (!createView())
        return false;
    application->initGLContextAttrs();
    return application->applicationDidFinishLaunching();
}

void Harness::step(float dt) {
    // The clock moves first, so code run by the director in this frame reads the new time.
    Clock::getInstance()->advance(dt);
    Director::getInstance()->step(dt);
}

void Harness::stepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        step(dt);
}

void Harness::runFor(double seconds, float dt) {
    double elapsed = 0;
    // Only whole steps are taken, so 0.3 seconds with a dt of 0.25 runs two steps, 0.5 in all. The
    // small margin keeps rounding in the sum from adding an extra step, and dt must be positive
    // for the loop to end.
    while (elapsed + 1e-6 < seconds) {
        step(dt);
        elapsed += dt;
    }
}

bool Harness::runUntil(const std::function<bool()>& reached, double limit, float dt) {
    // The condition is tested before each step, so one that already holds costs no frame. The test
    // after the loop catches a condition met by the last step.
    for (double waited = 0; waited < limit; waited += dt) {
        if (reached())
            return true;
        step(dt);
    }
    return reached();
}

void Harness::dispatchTouch(int phase, const Vec2& point) {
    if (phase == kBegan) {
        // A second touch down without an end drops the earlier touch; no end or cancel is sent for
        // it.
        safeRelease(_touch);
        _touch = new Touch();
    } else if (!_touch) {
        log("Harness: touch moved or ended without a touch down; ignored");
        return;
    }
    _touch->setTouchInfo(0, point.x, point.y);
    EventTouch event;
    // Indexed by TouchPhase, so the order here must match that enum.
    static const EventTouch::EventCode codes[] = {EventTouch::EventCode::BEGAN, EventTouch::EventCode::MOVED,
                                                  EventTouch::EventCode::ENDED,
                                                  EventTouch::EventCode::CANCELLED};
    event.setEventCode(codes[phase]);
    event.setTouches({_touch});
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    // The touch is let go only after dispatch, because the listeners receive it in the event.
    if (phase == kEnded || phase == kCancelled)
        safeRelease(_touch);
}

void Harness::touchBegan(const Vec2& point) {
    dispatchTouch(kBegan, point);
}
void Harness::touchMoved(const Vec2& point) {
    dispatchTouch(kMoved, point);
}
void Harness::touchEnded(const Vec2& point) {
    dispatchTouch(kEnded, point);
}
void Harness::touchCancelled(const Vec2& point) {
    dispatchTouch(kCancelled, point);
}

void Harness::tap(const Vec2& point) {
    // Both events go out with no frame between them. To hold a touch down, call touchBegan, step
    // and touchEnded separately.
    touchBegan(point);
    touchEnded(point);
}

void Harness::drag(const Vec2& from, const Vec2& to, int steps) {
    touchBegan(from);
    // From 0 to 100 in 4 steps the moves land on 25, 50, 75 and 100, and the touch then ends at
    // 100. With 0 steps it ends there without a move, and no frames pass during the drag.
    for (int i = 1; i <= steps; ++i)
        touchMoved(from.lerp(to, static_cast<float>(i) / static_cast<float>(steps)));
    touchEnded(to);
}

// Drags one touch round a loop of points for the given time, moving at most speed units a frame.
// Unlike drag it steps the engine after each move, so per-frame code sees the touch travelling.
void Harness::rub(const Vec2& from, const std::vector<Vec2>& points, double seconds, float speed) {
    if (points.empty() || speed <= 0)
        return;
    Vec2 at = from;
    touchBegan(at);
    constexpr int kApproach = 8;
    // The approach to the first point takes 8 frames whatever the distance, and these do not count
    // towards seconds.
    for (int i = 1; i <= kApproach; ++i) {
        at = from.lerp(points.front(), static_cast<float>(i) / kApproach);
        touchMoved(at);
        step();
    }
    // The touch is already on the first point, so it heads for the second; a single point is its
    // own target and the touch rests there.
    size_t target = points.size() > 1 ? 1 : 0;
    for (double elapsed = 0; elapsed < seconds; elapsed += 1.0 / 60) {
        Vec2 towards = points[target] - at;
        // Once the target is within one move, the next point takes over and the touch may cut the
        // corner by up to that distance. The modulo leads from the last point back to the first.
        if (towards.length() <= speed) {
            target = (target + 1) % points.size();
            towards = points[target] - at;
        }
        // A longer way is cut to the length of speed: (30, 40) has length 50, so at speed 10 the
        // move is (6, 8). A zero vector never gets to the division, since speed is positive.
        if (towards.length() > speed)
            towards = towards * (speed / towards.length());
        at = at + towards;
        touchMoved(at);
        step();
    }
    touchEnded(at);
}

void Harness::keyPressed(int keyCode) {
    EventKeyboard event(static_cast<EventKeyboard::KeyCode>(keyCode), true);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void Harness::keyReleased(int keyCode) {
    EventKeyboard event(static_cast<EventKeyboard::KeyCode>(keyCode), false);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void Harness::pressBack() {
    // The release follows in the same frame, so code that polls for a held key between frames does
    // not see it.
    keyPressed(static_cast<int>(EventKeyboard::KeyCode::KEY_BACK));
    keyReleased(static_cast<int>(EventKeyboard::KeyCode::KEY_BACK));
}

void Harness::enterBackground() {
    // With an application its own callback decides what happens; without one the director's
    // animation is stopped directly.
    if (_application)
        _application->applicationDidEnterBackground();
    else
        Director::getInstance()->stopAnimation();
}

void Harness::enterForeground() {
    if (_application)
        _application->applicationWillEnterForeground();
    else
        Director::getInstance()->startAnimation();
}

std::vector<uint8_t> Harness::readFramePixels(int x, int y, int width, int height) const {
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view)
        return {};
    return view->readPixels(x, y, width, height);
}

Color4B Harness::pixelAt(const Vec2& designPoint) const {
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view)
        return Color4B::TRANSPARENT;
    Vec2 origin = view->getVisibleOrigin();
    // Goes from design units to pixels by taking off the visible origin and then scaling: x = 100
    // with an origin of 40 and a scale of 2 reads pixel 120.
    int px = static_cast<int>((designPoint.x - origin.x) * view->getScaleX());
    int py = static_cast<int>((designPoint.y - origin.y) * view->getScaleY());
    std::vector<uint8_t> p = view->readPixels(px, py, 1, 1);
    // A failed read gives the same result as a transparent pixel, so callers cannot tell the two
    // apart.
    if (p.size() < 4)
        return Color4B::TRANSPARENT;
    return Color4B(p[0], p[1], p[2], p[3]);
}

bool Harness::captureFrame(const std::string& path) const {
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view)
        return false;
    Size frame = view->getFrameSize();
    int w = static_cast<int>(frame.width), h = static_cast<int>(frame.height);
    Image* image = new Image();
    // Saving is tried only if the pixels were accepted, and the release below runs in either case.
    bool ok =
        image->initWithRawData(view->readPixels(0, 0, w, h), w, h, true) && image->saveToFile(path, false);
    image->release();
    return ok;
}

RecordingAudioBackend* Harness::audio() const {
    return AudioEngine::getInstance()->getRecorder();
}

} // namespace engine
