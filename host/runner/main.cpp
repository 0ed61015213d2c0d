// The desktop runner: plays the game headless on the simulated clock and writes a screenshot per screen, or
// opens a window where a person plays it with the mouse and hears it.
//
//   runner --headless --resources build/resources --out out/
//   runner --window --resources build/resources [--size 1536x2048]
#include "GameApp.h"
#include "PlayThrough.h"
#include "WindowHost.h"

#include "engine/app/Harness.h"
#include "engine/base/Log.h"

#include <cstdio>
#include <filesystem>
#include <string>

using namespace engine;

namespace {
// "WxH" with both sides positive.
bool parseSize(const std::string& text, int* width, int* height) {
    char rest = 0;
    return std::sscanf(text.c_str(), "%dx%d%c", width, height, &rest) == 2 && *width > 0 && *height > 0;
}
} // namespace

int main(int argc, char** argv) {
    HarnessOptions options;
    WindowOptions window;
    bool windowed = false;
    bool sized = false;
    std::string out = "out";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--headless") {
            windowed = false;
        } else if (arg == "--window") {
            windowed = true;
        } else if (arg == "--resources" && i + 1 < argc) {
            options.resourceRoot = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--size" && i + 1 < argc) {
            if (!parseSize(argv[++i], &window.width, &window.height)) {
                log("runner: --size wants WIDTHxHEIGHT, not \"%s\"", argv[i]);
                return 2;
            }
            sized = true;
        } else {
            log("runner: unknown argument \"%s\"", arg.c_str());
            return 2;
        }
    }
    if (windowed) {
        window.resources = options.resourceRoot;
        WindowHost host(window);
        return host.open() ? host.run() : 1;
    }
    if (sized) {
        log("runner: --size is for the window (--window)");
        return 2;
    }
    std::filesystem::create_directories(out);
    Harness harness(options);
    applicationEntry(nullptr);
    if (!harness.launch(Application::getInstance())) {
        log("runner: the application did not launch");
        return 1;
    }
    PlayThrough play(harness, out);
    return play.run() ? 0 : 1;
}
