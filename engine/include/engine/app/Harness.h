// Drives the engine and an application without a device:
//
//   Harness harness({.frameWidth = 720, .frameHeight = 1280, .resourceRoot = "build/resources"});
//   harness.launch(new GameApp());     // or just harness.createView() for engine-only tests
//   harness.stepFrames(60);            // one simulated second at 1/60 s
//   harness.tap({320, 480});           // design units, origin bottom-left
//   harness.pressBack();
//   Color4B c = harness.pixelAt({100, 100});
//
// The wall clock is simulated and moves with every step; the writable folder is fresh unless one is given.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Application;
class GLView;
class RecordingAudioBackend;
class Touch;

struct HarnessOptions {
    int frameWidth = 720;
    int frameHeight = 1280;
    // Folder holding the game's resources; empty for engine-only tests.
    std::string resourceRoot;
    // Empty: a fresh temporary folder, removed when the harness ends.
    std::string writablePath;
    // Simulated wall clock start.
    long clockSeconds = 1700000000;
    long clockMicroseconds = 0;
};

class Harness {
public:
    explicit Harness(const HarnessOptions& options = HarnessOptions());
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Makes the headless view at the frame size and gives it to the director, with the design size equal to
    // the frame size until the application sets its own.
    GLView* createView();
    // Takes ownership; creates the view when none exists, then calls the context hook and the launch handler.
    bool launch(Application* application);
    Application* getApplication() const { return _application.get(); }

    // One frame; the simulated clock moves by dt first.
    void step(float dt = 1.0f / 60);
    void stepFrames(int frames, float dt = 1.0f / 60);
    // Steps whole frames until at least `seconds` have passed.
    void runFor(double seconds, float dt = 1.0f / 60);
    // Steps frames until the predicate holds; false when `limit` seconds pass first.
    bool runUntil(const std::function<bool()>& reached, double limit, float dt = 1.0f / 60);

    // Touches in design units, origin bottom-left. One finger.
    void touchBegan(const Vec2& point);
    void touchMoved(const Vec2& point);
    void touchEnded(const Vec2& point);
    void touchCancelled(const Vec2& point);
    void tap(const Vec2& point);
    // Began at `from`, `steps` moves to `to`, ended there.
    void drag(const Vec2& from, const Vec2& to, int steps = 10);
    // Began at `from`, eight frames onto the first point, then to and fro through the points at `speed`
    // points a frame for `seconds` of frames, ended where the finger is (a tool rubbed over a model).
    void rub(const Vec2& from, const std::vector<Vec2>& points, double seconds, float speed = 10);
    void keyPressed(int keyCode);
    void keyReleased(int keyCode);
    // The back key (code 6), pressed and released.
    void pressBack();

    void enterBackground();
    void enterForeground();

    // Pixels of the last drawn frame: RGBA rows top-down. Rectangles are in frame pixels, origin bottom-left.
    std::vector<uint8_t> readFramePixels(int x, int y, int width, int height) const;
    // The pixel of the last frame under a design-space point.
    Color4B pixelAt(const Vec2& designPoint) const;
    // Writes the last drawn frame to a PNG file.
    bool captureFrame(const std::string& path) const;

    RecordingAudioBackend* audio() const;
    const LogCapture& logs() const { return _log; }
    LogCapture& logs() { return _log; }
    const std::string& writablePath() const { return _writablePath; }

private:
    void dispatchTouch(int phase, const Vec2& point);

    HarnessOptions _options;
    std::string _writablePath;
    bool _ownsWritablePath = false;
    LogCapture _log;
    std::unique_ptr<Application> _application;
    Touch* _touch = nullptr;
};

} // namespace engine
