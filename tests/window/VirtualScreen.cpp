#include "VirtualScreen.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

VirtualScreen::VirtualScreen(int width, int height) {
    int ready[2];
    if (pipe(ready) != 0)
        return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(ready[1]);
    _pid = fork();
    if (_pid == 0) {
        close(ready[0]);
        // The server is not ours to check: under the sanitizer job it would otherwise load their runtime
        // through the preload and die in its own leak check.
        unsetenv("LD_PRELOAD");
        // Without -noreset the server starts over when its last client goes (SDL's first probe does) and
        // writes its number again, into a pipe nobody reads any more, which kills it.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    // The server writes its display number once it accepts clients, then a line feed in a write of its own;
    // closing the pipe before the line feed came would kill the server, so the read goes on to it.
    std::string number;
    char got = 0;
    while (_pid > 0 && number.size() < 16) {
        const ssize_t n = read(ready[0], &got, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || got == '\n')
            break;
        number += got;
    }
    close(ready[0]);
    if (got != '\n' || number.empty())
        return;
    _display = ":" + number;
    setenv("DISPLAY", _display.c_str(), 1);
}

VirtualScreen::~VirtualScreen() {
    if (_pid <= 0)
        return;
    kill(_pid, SIGTERM);
    int status = 0;
    waitpid(_pid, &status, 0);
}

std::vector<uint8_t> VirtualScreen::windowPixels(SDL_Window* window, int* width, int* height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return {};
    Display* display = info.info.x11.display;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes))
        return {};
    XImage* image = XGetImage(display, info.info.x11.window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    *width = attributes.width;
    *height = attributes.height;
    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<size_t>(attributes.width * attributes.height * 3));
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            rgb.push_back(static_cast<uint8_t>((pixel & image->red_mask) >> 16));
            rgb.push_back(static_cast<uint8_t>((pixel & image->green_mask) >> 8));
            rgb.push_back(static_cast<uint8_t>(pixel & image->blue_mask));
        }
    XDestroyImage(image);
    return rgb;
}
