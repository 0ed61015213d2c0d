// Frame time of a scene of 200 sprites at 720 x 1280 against raw GLES drawing the same textured quads,
// transformed on the CPU every frame, in one draw.
#include "EngineSide.h"
#include "PairedBlocks.h"
#include "RawGles.h"
#include "engine/app/Harness.h"
#include "engine/render/GLView.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

constexpr int kSprites = 200;
constexpr int kWidth = 720, kHeight = 1280;

// The steps of 37 and 53 wrap at 640 and 1200, so x stays in 40 to 679 and y in 40 to 1239. Sprite
// 19 gets x = 40 + 703 % 640 = 103 and y = 40 + 1007 = 1047. Both sides take their places from
// here, which keeps the quads aligned.
Vec2 placeOf(int i) {
    return Vec2(static_cast<float>(40 + (i * 37) % 640), static_cast<float>(40 + (i * 53) % 1200));
}

void BM_SceneFrame200Sprites(benchmark::State& state) {
    setLogEcho(false);
    Harness harness({.frameWidth = kWidth, .frameHeight = kHeight});
    GLView* view = harness.createView();
    // The 200 fills alpha as well as colour, and the raw texture below must use the same value and
    // size for the frames to match.
    std::vector<uint8_t> pixels(64 * 64 * 4, 200);
    RefPtr<Texture2D> texture = bench::engineTexture(pixels, 64, 64);
    Scene* scene = Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture.get());
        sprite->setPosition(placeOf(i));
        sprite->setRotation(static_cast<float>(i));
        scene->addChild(sprite);
    }
    Director::getInstance()->runWithScene(scene);
    auto ours = [&] { harness.step(); };

    const GLuint rawTexture = rawgles::makeTexture(64, 64, 200);
    rawgles::QuadProgram program;
    rawgles::QuadBatch quads;
    const Mat4 mvp = Mat4::orthographic(0, kWidth, 0, kHeight);
    // Each transform applies right to left: centre the 64 x 64 quad on the origin, turn it, then
    // move it to its place. The angle is negated because setRotation turns the opposite way from
    // rotationDegrees. Without the clear, the batch would grow by 200 quads a frame.
    auto raw = [&] {
        quads.clear();
        for (int i = 0; i < kSprites; ++i)
            quads.add(AffineTransform::translation(placeOf(i).x, placeOf(i).y) *
                          AffineTransform::rotationDegrees(-static_cast<float>(i)) *
                          AffineTransform::translation(-32, -32),
                      64, 64);
        rawgles::bindTarget(0, kWidth, kHeight);
        rawgles::clearTarget();
        program.use(mvp);
        quads.draw(rawTexture);
        // Shown as the engine's frame is, as eglSwapBuffers would show it on a device.
        view->swapBuffers();
    };

    // The engine's pixels are copied out before raw() clears and redraws the same framebuffer;
    // timing starts only if the two frames agree.
    ours();
    const std::vector<uint8_t> oursPixels = bench::boundPixels(kWidth, kHeight);
    raw();
    if (bench::requireSame(state, "the frame of 200 sprites", oursPixels,
                           bench::boundPixels(kWidth, kHeight)))
        bench::pairedBlocks(state, {.unitsPerBlock = 20, .flushEachUnit = true}, ours, raw);
    glDeleteTextures(1, &rawTexture);
}
BENCHMARK(BM_SceneFrame200Sprites)->Apply(bench::asBlocks);

} // namespace
