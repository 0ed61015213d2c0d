// The desktop runner: plays the game headless on the simulated clock and writes a screenshot per screen.
//
//   runner --headless --resources build/resources --out out/
#include "GameApp.h"
#include "PlayThrough.h"

#include "engine/app/Harness.h"
#include "engine/base/Log.h"

#include <filesystem>
#include <string>

using namespace engine;

int main(int argc, char** argv) {
    HarnessOptions options;
    std::string out = "out";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--headless")
            continue;
        if (arg == "--resources" && i + 1 < argc)
            options.resourceRoot = argv[++i];
        else if (arg == "--out" && i + 1 < argc)
            out = argv[++i];
        else {
            log("runner: unknown argument \"%s\"", arg.c_str());
            return 2;
        }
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
