// The windowed player: the game in an SDL2 window of a phone's shape, drawn by the engine through SDL's EGL
// context at 60 frames a second on the real clock, with sound through SDL2_mixer and the Java host in this
// process.
//
//   WindowOptions options;            // 720 x 1280, scaled down to fit the screen
//   options.resources = "build/resources";
//   WindowHost host(options);
//   return host.open() ? host.run() : 1;
//
// The mouse is one finger (left button down, drag, up); Escape and Backspace are the back key; minimising
// the window sends the game to the background and restoring it brings it back; closing the window quits.
// While a full-screen ad is open the window shows it as an overlay over the game, which a click closes.
#pragma once

#include "engine/base/Geometry.h"

#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {
class Harness;
class LayerColor;
} // namespace engine

struct WindowOptions {
    // The frame the game sees, in pixels; the window keeps its shape and shrinks to fit the screen.
    int width = 720;
    int height = 1280;
    std::string resources;
    // Empty: the user's data folder.
    std::string writablePath;
    bool java = true;
    bool sound = true;
};

class WindowHost {
public:
    explicit WindowHost(const WindowOptions& options);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // The window, the context, the sound, the Java host, then the game's launch; false (logged) on failure.
    bool open();
    // Handles the pending events and draws one frame, then waits out the rest of the 1/60 s. False once the
    // window was closed or the game ended.
    bool frame();
    // Frames until the window closes; the exit code.
    int run();

    SDL_Window* window() const { return _window; }
    engine::Harness& harness() { return *_harness; }
    // The window point (SDL's window coordinates) that shows the design point.
    engine::Vec2 windowPointOf(const engine::Vec2& design) const;
    bool isAdOverlayShown() const;

private:
    void handle(const SDL_Event& event);
    engine::Vec2 designPointOf(int x, int y) const;
    void updateAdOverlay();
    void close();

    WindowOptions _options;
    SDL_Window* _window = nullptr;
    void* _context = nullptr; // SDL_GLContext
    std::unique_ptr<engine::Harness> _harness;
    engine::LayerColor* _adOverlay = nullptr;
    int _drawableWidth = 0, _drawableHeight = 0;
    int _windowWidth = 0, _windowHeight = 0;
    bool _fingerDown = false;
    bool _background = false;
    bool _closed = false;
    unsigned long long _lastFrame = 0;
};
