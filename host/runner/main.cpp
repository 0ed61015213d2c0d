// The desktop runner: plays the game headless on the simulated clock and writes a screenshot per screen, or
// opens a window where a person plays it with the mouse and hears it.
//
//   runner --headless --resources build/resources --out out/
//   runner --window --resources build/resources [--size 1536x2048]
//   runner --floor --resources build/resources --out out/   the resident memory of the platform alone
#include "DesktopJava.h"
#include "GameApp.h"
#include "PlayThrough.h"
#include "WindowHost.h"

#include "engine/app/Harness.h"
#include "engine/base/Log.h"
#include "engine/render/GLView.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>

using namespace engine;

namespace {
constexpr int kLargeBuffer = 1 << 20;

// A memory line of this process's status ("VmRSS:", "VmHWM:"), in bytes; 0 when it is not there.
size_t statusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::strtoull(line.c_str() + field.size(), nullptr, 10) * 1024;
    return 0;
}

// The most resident memory of the run beside the most texture storage alive at once, for scripts/bench.
void printMemory() {
    std::printf("memory:    peak resident %zu bytes, at most %zu texture bytes alive\n",
                statusBytes("VmHWM:"), TextureCache::getPeakTextureBytes());
}

// What the play-through stands on before the game loads anything: the Java host, the GL context and its
// rasteriser with one shader compiled (a frame of a one-pixel sprite), for scripts/bench to tell the game's
// own memory from the platform's.
int printFloor(Harness& harness) {
    if (!harness.createView())
        return 1;
    const uint8_t white[4] = {255, 255, 255, 255};
    auto* texture = new Texture2D();
    texture->initWithData(white, 1, 1);
    Scene* scene = Scene::create();
    scene->addChild(Sprite::createWithTexture(texture));
    texture->release();
    Director::getInstance()->runWithScene(scene);
    harness.stepFrames(GLView::kMaxFramesInFlight + 1);
    std::printf("floor:     resident %zu bytes\n", statusBytes("VmRSS:"));
    return 0;
}

// "WxH" with both sides positive.
bool parseSize(const std::string& text, int* width, int* height) {
    char rest = 0;
    return std::sscanf(text.c_str(), "%dx%d%c", width, height, &rest) == 2 && *width > 0 && *height > 0;
}
} // namespace

int main(int argc, char** argv) {
    // Large buffers (decoded pictures, the software rasteriser's textures, read-backs) are mapped on their
    // own and unmapped when freed. glibc would otherwise raise this threshold to the size of each large
    // buffer freed, up to 32 MB, after which such buffers come from the heap, whose freed pages stay
    // resident.
    mallopt(M_MMAP_THRESHOLD, kLargeBuffer);
    HarnessOptions options;
    WindowOptions window;
    bool windowed = false;
    bool floor = false;
    bool sized = false;
    std::string out = "out";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--headless") {
            windowed = false;
        } else if (arg == "--window") {
            windowed = true;
        } else if (arg == "--floor") {
            floor = true;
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
    // The album folder of the photo lives beside the screenshots. A run plays a fresh device, as its
    // writable folder is: an album left by an earlier run would hold a second photo of the same name.
    const std::string storage = std::filesystem::absolute(out + "/storage").string();
    std::error_code kept;
    std::filesystem::remove_all(storage, kept);
    std::filesystem::create_directories(storage);
    desktop_java::Settings java{JAVA_HOST_JAR, GAME_LIBRARY_PATH, JVM_CRASH_DIR};
    java.resourceRoot = std::filesystem::absolute(options.resourceRoot).string();
    java.storagePath = storage;
    java.adLoadMillis = java.adShowMillis = -1; // the play-through runs on the host's own ad timings
    if (!desktop_java::start(java))
        log("runner: the game plays without its Java host services");
    if (floor)
        return printFloor(harness);
    applicationEntry(nullptr);
    if (!harness.launch(Application::getInstance())) {
        log("runner: the application did not launch");
        return 1;
    }
    PlayThrough play(harness, out, storage);
    const bool played = play.run();
    printMemory();
    return played ? 0 : 1;
}
