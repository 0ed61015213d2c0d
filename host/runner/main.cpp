// The desktop runner: plays the application headless on the simulated clock and writes screenshots.
#include "FirstScene.h"

#include "engine/app/Harness.h"
#include "engine/base/Log.h"

#include <cstring>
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
    if (!harness.launch(new FirstSceneApp())) {
        log("runner: the application did not launch");
        return 1;
    }
    harness.runFor(1.0);
    std::string shot = out + "/first-scene.png";
    if (!harness.captureFrame(shot)) {
        log("runner: could not write %s", shot.c_str());
        return 1;
    }
    log("runner: first scene shown, frame written to %s", shot.c_str());
    return 0;
}
