// Frame time of 10 skeletons of 40 slots, animated and drawn at 720 x 1280, against raw GLES working out the
// same bone transforms on the CPU and drawing the same quads from the premultiplied page in one draw (one
// page, one draw). The first frames of both sides, at time 0, must be the same pixels.
#include "PairedBlocks.h"
#include "RawGles.h"
#include "engine/app/Harness.h"
#include "engine/base/Log.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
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
const float kRadians = static_cast<float>(M_PI / 180);

Vec2 placeOf(int skeleton) {
    return Vec2(180 + 360 * (skeleton % 2), 160 + 240 * (skeleton / 2));
}

// Where bone i stands from the root: whole points, so that both sides start from the same floats.
Vec2 boneOffset(int i) {
    const double angle = i * 9 * M_PI / 180;
    return Vec2(static_cast<float>(std::lround(100 * std::cos(angle))),
                static_cast<float>(std::lround(100 * std::sin(angle))));
}

// A skeleton of 40 bones in a ring round the root, one 32 x 32 region slot on each; "spin" turns the root
// and every bone, looped.
std::string skeletonJson() {
    std::string bones = R"({"name": "root"})", slots, skin, timelines;
    for (int i = 0; i < kSlots; ++i) {
        std::string n = std::to_string(i);
        bones += R"(, {"name": "b)" + n + R"(", "parent": "root", "x": )" +
                 std::to_string(static_cast<int>(boneOffset(i).x)) + R"(, "y": )" +
                 std::to_string(static_cast<int>(boneOffset(i).y)) + R"(, "rotation": )" +
                 std::to_string(i * 9) + "}";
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

// The raw side's frame: the root turned by rootAngle, each bone by its own angle plus boneAngle, a 32 x 32
// quad centred on each bone, worked out as the engine's bones and regions do (so that at the same angles the
// floats are the same), then drawn in one draw.
class RawRings {
public:
    explicit RawRings(const std::string& page) {
        Image image;
        image.initWithImageFile(page);
        const std::vector<uint8_t> pixels(image.getData(), image.getData() + image.getDataLen());
        _texture = rawgles::makeTexture(pixels, image.getWidth(), image.getHeight());
    }
    ~RawRings() { glDeleteTextures(1, &_texture); }

    void frame(float rootAngle, float boneAngle) {
        _quads.clear();
        const float rootTurn = rootAngle * kRadians;
        const float rc = std::cos(rootTurn), rs = std::sin(rootTurn);
        const float corners[4][2] = {{-16, -16}, {-16, 16}, {16, 16}, {16, -16}};
        for (int s = 0; s < kSkeletons; ++s) {
            const Vec2 place = placeOf(s);
            for (int i = 0; i < kSlots; ++i) {
                const Vec2 offset = boneOffset(i);
                const float worldX = rc * offset.x + -rs * offset.y + 0;
                const float worldY = rs * offset.x + rc * offset.y + 0;
                const float turn = (static_cast<float>(i * 9) + boneAngle) * kRadians;
                const float lc = std::cos(turn), ls = std::sin(turn);
                const float m00 = rc * lc + -rs * ls, m01 = rc * -ls + -rs * lc;
                const float m10 = rs * lc + rc * ls, m11 = rs * -ls + rc * lc;
                Vec2 quad[4];
                for (int k = 0; k < 4; ++k) {
                    const float x = corners[k][0], y = corners[k][1];
                    quad[k] =
                        Vec2(x * m00 + y * m01 + worldX + place.x, x * m10 + y * m11 + worldY + place.y);
                }
                _quads.addCorners(quad);
            }
        }
        rawgles::bindTarget(0, kWidth, kHeight);
        rawgles::clearTarget();
        _program.use(_mvp);
        _quads.draw(_texture);
    }

private:
    GLuint _texture = 0;
    rawgles::QuadProgram _program;
    rawgles::QuadBatch _quads;
    const Mat4 _mvp = Mat4::orthographic(0, kWidth, 0, kHeight);
};

void BM_Skeletons10x40(benchmark::State& state) {
    setLogEcho(false);
    Files files;
    Harness harness({.frameWidth = kWidth, .frameHeight = kHeight, .resourceRoot = files.dir});
    GLView* view = harness.createView();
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
    RawRings raw(files.dir + "/page.png");

    // Time 0 on both sides: the setup pose.
    harness.step(0);
    const std::vector<uint8_t> oursPixels = bench::boundPixels(kWidth, kHeight);
    state.counters["draws"] = Director::getInstance()->getRenderer()->getDrawCalls();
    raw.frame(0, 0);
    if (!bench::requireSame(state, "the skeletons' first frame", oursPixels,
                            bench::boundPixels(kWidth, kHeight)))
        return;

    float time = 0;
    bench::pairedBlocks(
        state, {.unitsPerBlock = 20, .flushEachUnit = true}, [&] { harness.step(1.0f / 60); },
        [&] {
            time = std::fmod(time + 1.0f / 60, 2.0f);
            raw.frame(180 * time, 90 * (time < 1 ? time : 2 - time));
            // Shown as the engine's frame is, as eglSwapBuffers would show it on a device.
            view->swapBuffers();
        });
}
BENCHMARK(BM_Skeletons10x40)->Apply(bench::asBlocks);

} // namespace
