// Frame time of skeletons updated (animated) and drawn at 720 x 1280, against raw GLES drawing the same
// textured quads with the same per-frame CPU transforms.
#include "RawGles.h"
#include "engine/app/Harness.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 720, kHeight = 1280;
constexpr int kSkeletons = 10, kSlots = 40, kQuad = 32;

Vec2 placeOf(int skeleton) {
    return Vec2(180 + 360 * (skeleton % 2), 160 + 240 * (skeleton / 2));
}

// A skeleton of 40 bones in a ring round the root, one 32 x 32 region slot on each; "spin" turns the root
// and every bone, looped.
std::string skeletonJson() {
    std::string bones = R"({"name": "root"})", slots, skin, timelines;
    for (int i = 0; i < kSlots; ++i) {
        std::string n = std::to_string(i);
        const double angle = i * 9 * M_PI / 180;
        bones += R"(, {"name": "b)" + n + R"(", "parent": "root", "x": )" +
                 std::to_string(100 * std::cos(angle)) + R"(, "y": )" +
                 std::to_string(100 * std::sin(angle)) + R"(, "rotation": )" + std::to_string(i * 9) + "}";
        slots += std::string(i ? ", " : "") + R"({"name": "s)" + n + R"(", "bone": "b)" + n +
                 R"(", "attachment": "quad"})";
        skin += std::string(i ? ", " : "") + R"("s)" + n + R"(": {"quad": {"width": 32, "height": 32}})";
        timelines +=
            R"(, "b)" + n +
            R"(": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}, {"time": 2, "angle": 0}]})";
    }
    return R"({"bones": [)" + bones + R"(], "slots": [)" + slots + R"(], "skins": {"default": {)" + skin +
           R"(}}, "animations": {"spin": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.6667, "angle": 120},
               {"time": 1.3333, "angle": 240}, {"time": 2, "angle": 360}]})" +
           timelines + "}}}}";
}

// A resource folder with the page, the atlas and the skeleton, removed at the end.
struct Files {
    std::string dir;
    Files() {
        char pattern[] = "/tmp/skeleton-bench-XXXXXX";
        dir = mkdtemp(pattern) ? pattern : "/tmp";
        std::vector<unsigned char> pixels(kQuad * kQuad * 4, 200);
        Image image;
        image.initWithRawData(pixels.data(), pixels.size(), kQuad, kQuad, 8, false);
        image.saveToFile(dir + "/page.png", false);
        std::ofstream(dir + "/ring.atlas")
            << "page.png\nsize: 32, 32\nfilter: Linear, Linear\nquad\n  xy: 0, 0\n  size: 32, 32\n";
        std::ofstream(dir + "/ring.json") << skeletonJson();
    }
    ~Files() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

void BM_Skeletons10x40SlotsUpdatedAndDrawn(benchmark::State& state) {
    setLogEcho(false);
    Files files;
    Harness harness({.frameWidth = kWidth, .frameHeight = kHeight, .resourceRoot = files.dir});
    harness.createView();
    Scene* scene = Scene::create();
    for (int i = 0; i < kSkeletons; ++i) {
        SkeletonAnimation* node = SkeletonAnimation::createWithFile("ring.json", "ring.atlas", 1);
        if (!node) {
            state.SkipWithError("the skeleton did not load");
            return;
        }
        node->setPosition(placeOf(i));
        node->setAnimation(0, "spin", true);
        scene->addChild(node);
    }
    Director::getInstance()->runWithScene(scene);
    harness.step();
    for (auto _ : state) {
        harness.step();
        glFinish();
    }
    state.counters["quads"] = kSkeletons * kSlots;
    state.counters["draws"] = Director::getInstance()->getRenderer()->getDrawCalls();
}
BENCHMARK(BM_Skeletons10x40SlotsUpdatedAndDrawn)->Unit(benchmark::kMillisecond);

// The baseline: the same 400 quads, each placed on its skeleton's ring by the root's angle and turned about
// its own centre by its bone's, on the CPU every frame, in one draw call.
void BM_RawGLES10x40Quads(benchmark::State& state) {
    Harness harness({.frameWidth = kWidth, .frameHeight = kHeight});
    harness.createView();
    const GLuint texture = rawgles::makeTexture(kQuad, kQuad, 200);
    rawgles::QuadProgram program;
    rawgles::QuadBatch quads;
    const Mat4 mvp = Mat4::orthographic(0, kWidth, 0, kHeight);
    float time = 0;
    for (auto _ : state) {
        time = std::fmod(time + 1.0f / 60, 2.0f);
        const float rootAngle = 180 * time, boneAngle = 90 * (time < 1 ? time : 2 - time);
        quads.clear();
        for (int s = 0; s < kSkeletons; ++s)
            for (int i = 0; i < kSlots; ++i)
                quads.add(AffineTransform::translation(placeOf(s).x, placeOf(s).y) *
                              AffineTransform::rotationDegrees(rootAngle + i * 9) *
                              AffineTransform::translation(100, 0) *
                              AffineTransform::rotationDegrees(boneAngle) *
                              AffineTransform::translation(-kQuad / 2, -kQuad / 2),
                          kQuad, kQuad);
        rawgles::bindTarget(0, kWidth, kHeight);
        rawgles::clearTarget();
        program.use(mvp);
        quads.draw(texture);
        glFinish();
    }
    state.counters["quads"] = kSkeletons * kSlots;
    glDeleteTextures(1, &texture);
}
BENCHMARK(BM_RawGLES10x40Quads)->Unit(benchmark::kMillisecond);

} // namespace
