// Stamps of a 32 x 32 sprite into a 512 x 512 render texture, one render per stamp, against raw GLES in two
// forms: the limit (the canvas bound once, every stamp of the block in one draw) and the naive peer (a
// framebuffer pass per stamp, binding the canvas and going back to the screen). Both sides stamp the same
// places in the same order and must leave the same pixels.
#include "EngineSide.h"
#include "PairedBlocks.h"
#include "RawGles.h"
#include "engine/app/Harness.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

constexpr int kCanvas = 512, kBrush = 32, kStampsPerBlock = 2000;
// Half-covering, so that where stamps overlap the count and order of stamps shows in the pixels.
constexpr uint8_t kBrushValue = 128;

Vec2 stampPlace(int64_t i) {
    return Vec2(static_cast<float>(16 + (i * 7) % 480), static_cast<float>(16 + (i * 13) % 480));
}

enum class Raw { limit, naive };

void BM_RenderTextureStamps(benchmark::State& state, Raw form) {
    setLogEcho(false);
    Harness harness({.frameWidth = 64, .frameHeight = 64});
    harness.createView();
    RefPtr<Texture2D> texture =
        bench::engineTexture(std::vector<uint8_t>(kBrush * kBrush * 4, kBrushValue), kBrush, kBrush);
    RefPtr<RenderTexture> canvas = RenderTexture::create(kCanvas, kCanvas);
    RefPtr<Sprite> brush = Sprite::createWithTexture(texture.get());
    Renderer* renderer = Director::getInstance()->getRenderer();
    int64_t oursStamp = 0;
    auto ours = [&] {
        brush->setPosition(stampPlace(oursStamp++));
        canvas->begin();
        brush->visit();
        canvas->end();
        renderer->render();
    };

    const GLuint rawBrush = rawgles::makeTexture(kBrush, kBrush, kBrushValue);
    rawgles::Canvas rawCanvas(kCanvas, kCanvas);
    rawgles::QuadProgram program;
    rawgles::QuadBatch quads;
    const Mat4 mvp = Mat4::orthographic(0, kCanvas, 0, kCanvas);
    int64_t rawStamp = 0;
    auto addStamp = [&] {
        const Vec2 p = stampPlace(rawStamp++);
        quads.add(AffineTransform::translation(p.x - kBrush / 2.0f, p.y - kBrush / 2.0f), kBrush, kBrush);
    };
    auto drawStamps = [&] {
        rawCanvas.bind();
        program.use(mvp);
        quads.draw(rawBrush);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        quads.clear();
    };
    const bench::Side limit(addStamp, drawStamps);
    const bench::Side naive([&] {
        addStamp();
        drawStamps();
    });
    const bench::Side& raw = form == Raw::limit ? limit : naive;

    for (int i = 0; i < 300; ++i) {
        ours();
        raw.unit();
    }
    if (raw.blockEnd)
        raw.blockEnd();
    if (bench::requireSame(state, "the stamped canvas", bench::canvasPixels(canvas.get()),
                           rawCanvas.pixels()))
        bench::pairedBlocks(state, {.unitsPerBlock = kStampsPerBlock}, ours, raw);
    glDeleteTextures(1, &rawBrush);
}
BENCHMARK_CAPTURE(BM_RenderTextureStamps, limit, Raw::limit)->Apply(bench::asBlocks);
BENCHMARK_CAPTURE(BM_RenderTextureStamps, naive, Raw::naive)->Apply(bench::asBlocks);

} // namespace
