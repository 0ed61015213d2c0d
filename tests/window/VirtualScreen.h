// A virtual X server for the window tests: Xvfb on a display number it picks itself, made the DISPLAY of
// this process while the object lives, and the window's pixels read back from the server.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

class VirtualScreen {
public:
    VirtualScreen(int width, int height);
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    bool isRunning() const { return !_display.empty(); }

    // What the server shows of the window: RGB rows top-down, window pixels; empty when it cannot be read.
    static std::vector<uint8_t> windowPixels(SDL_Window* window, int* width, int* height);

private:
    int _pid = -1;
    std::string _display;
};
