// Stamps of a 32 x 32 sprite into a 512 x 512 render texture, one pass per stamp rendered at once, against
// raw GLES binding the framebuffer for every stamp. The last stamp of a run finishes the work of both sides
// (the engine's frame is shown, then glFinish), so that what either leaves pending is timed too.
#include "RawGles.h"
#include "engine/app/Harness.h"
#include "engine/render/GLView.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

constexpr int kCanvas = 512, kBrush = 32;

Vec2 stampPlace(int64_t i) {
    return Vec2(static_cast<float>(16 + (i * 7) % 480), static_cast<float>(16 + (i * 13) % 480));
}

void BM_RenderTextureStamps(benchmark::State& state) {
    setLogEcho(false);
    Harness harness({.frameWidth = 64, .frameHeight = 64});
    GLView* view = harness.createView();
    std::vector<uint8_t> pixels(kBrush * kBrush * 4, 255);
    auto* texture = new Texture2D();
    texture->initWithData(pixels.data(), kBrush, kBrush);
    RenderTexture* canvas = RenderTexture::create(kCanvas, kCanvas);
    canvas->retain();
    Sprite* brush = Sprite::createWithTexture(texture);
    brush->retain();
    Renderer* renderer = Director::getInstance()->getRenderer();
    int64_t i = 0;
    for (auto _ : state) {
        brush->setPosition(stampPlace(i++));
        canvas->begin();
        brush->visit();
        canvas->end();
        renderer->render();
        if (i == state.max_iterations) {
            view->swapBuffers();
            glFinish();
        }
    }
    state.SetItemsProcessed(i);
    brush->release();
    canvas->release();
    texture->release();
}
BENCHMARK(BM_RenderTextureStamps);

// The baseline: one framebuffer pass per stamp, each binding the canvas and going back to the screen.
void BM_RawGLESStamps(benchmark::State& state) {
    Harness harness({.frameWidth = 64, .frameHeight = 64});
    harness.createView();
    const GLuint brush = rawgles::makeTexture(kBrush, kBrush, 255);
    rawgles::Canvas canvas(kCanvas, kCanvas);
    rawgles::QuadProgram program;
    rawgles::QuadBatch stamp;
    const Mat4 mvp = Mat4::orthographic(0, kCanvas, 0, kCanvas);
    int64_t i = 0;
    for (auto _ : state) {
        const Vec2 p = stampPlace(i++);
        stamp.clear();
        stamp.add(AffineTransform::translation(p.x - kBrush / 2.0f, p.y - kBrush / 2.0f), kBrush, kBrush);
        rawgles::bindTarget(canvas.getFBO(), kCanvas, kCanvas);
        program.use(mvp);
        stamp.draw(brush);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (i == state.max_iterations)
            glFinish();
    }
    state.SetItemsProcessed(i);
    glDeleteTextures(1, &brush);
}
BENCHMARK(BM_RawGLESStamps);

} // namespace
