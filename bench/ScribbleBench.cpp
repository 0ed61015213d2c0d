// Brush stamping: stamps of a 32 x 32 brush into a 512 x 512 canvas, one 960-point stroke of a 16-point
// brush, each against raw GLES making one framebuffer pass per stamp with the brush shader setting the
// stamp's corner per stamp, the same textures and blend (the pixels are compared byte for byte before
// timing); and one frame of strokes into six painters on stage.
#include "RawGles.h"

#include "depends/component/scribble/ScribbleNode.h"
#include "depends/component/scribble/ScribbleShader.h"

#include "engine/app/Harness.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace engine;

namespace {

constexpr int kCanvas = 512, kBrush = 32, kStampsPerRound = 64;
constexpr int kStrokeBrush = 16, kStrokeWidth = 1024, kStrokeHeight = 64;
const Vec2 kStrokeFrom(32, 32), kStrokeTo(992, 32);

// A round's stamps as a stroke lays them: a row across the canvas, a quarter brush width apart, a different
// row every round.
std::vector<Vec2> stampRound(int64_t round) {
    std::vector<Vec2> points;
    const float y = static_cast<float>(16 + (round * 13) % 480);
    for (int k = 0; k < kStampsPerRound; ++k)
        points.emplace_back(static_cast<float>(k * kBrush / 4), y);
    return points;
}

// The points a stroke stamps: a quarter brush width apart from the start, the end left out.
std::vector<Vec2> strokePoints() {
    std::vector<Vec2> points;
    const double length = kStrokeTo.x - kStrokeFrom.x;
    for (int i = 0; i < static_cast<int>(length); i += kStrokeBrush / 4)
        points.emplace_back(static_cast<float>(kStrokeFrom.x + (kStrokeTo.x - kStrokeFrom.x) * (i / length)),
                            kStrokeFrom.y);
    return points;
}

// A round brush with a soft rim, white, premultiplied.
Texture2D* softBrush(int size) {
    std::vector<uint8_t> pixels;
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            const auto a = static_cast<uint8_t>(255 * std::fmin(1.0f, std::fmax(0.0f, (r - d) / 4)));
            pixels.insert(pixels.end(), {a, a, a, a});
        }
    auto* texture = new Texture2D();
    texture->initWithData(pixels.data(), size, size);
    texture->autorelease();
    return texture;
}

// A picture whose every texel differs from its neighbours.
Texture2D* pattern(int width, int height) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.insert(pixels.end(), {static_cast<uint8_t>(x * 3), static_cast<uint8_t>(y * 5), 180, 255});
    auto* texture = new Texture2D();
    texture->initWithData(pixels.data(), width, height);
    texture->autorelease();
    return texture;
}

// A painter of the size whose canvas pixels are world points, revealing `target` with a premultiplied brush.
ScribbleNode* makePainter(int width, int height, Texture2D* brush, Texture2D* target) {
    ScribbleNode* painter = ScribbleNode::create(Size(static_cast<float>(width), static_cast<float>(height)));
    painter->setPosition(width / 2.0f, height / 2.0f);
    painter->getScribble()->setBrush(brush);
    painter->useBrush(Scribble::kBrushPremultiplied);
    painter->useTarget(Sprite::createWithTexture(target), Vec2(width / 2.0f, height / 2.0f));
    return painter;
}

// The same stamps as a hand-written renderer makes them: per stamp, bind the canvas, set the stamp's corner
// uniform, draw the brush quad, unbind. It runs the painter's own shaders in their per-stamp form, so that
// both sides do the same work per fragment and differ only in how the stamps reach the canvas.
class RawStamper {
public:
    RawStamper(int width, int height, Texture2D* brush, Texture2D* target)
        : _canvas(width, height), _width(width), _height(height), _brush(brush), _target(target) {
        _program = rawgles::makeProgram(ScribbleShader_vert, ScribbleShader_frag);
        _corner = glGetUniformLocation(_program, "v_texCoord_target");
        _colour = glGetAttribLocation(_program, "a_color");
        // What does not change from stamp to stamp is set once.
        const Size brushSize = brush->getContentSize(), targetSize = target->getContentSize();
        const Mat4 mvp = Mat4::orthographic(0, static_cast<float>(width), 0, static_cast<float>(height));
        glUseProgram(_program);
        glUniformMatrix4fv(glGetUniformLocation(_program, "u_MVPMatrix"), 1, GL_FALSE, mvp.m);
        glUniform1i(glGetUniformLocation(_program, "i_target_from_canvas"), 0);
        glUniform1i(glGetUniformLocation(_program, "s_texture_brush"), 0);
        glUniform1i(glGetUniformLocation(_program, "s_texture_target"), 1);
        glUniform2f(glGetUniformLocation(_program, "v_texSize_brush"), brushSize.width, brushSize.height);
        glUniform2f(glGetUniformLocation(_program, "v_texSize_target"), targetSize.width, targetSize.height);
        glUniform1i(glGetUniformLocation(_program, "v_solid_brush"), 1);
        glUniform1f(glGetUniformLocation(_program, "v_solid_rate"), 1);
    }
    ~RawStamper() { glDeleteProgram(_program); }

    void stamp(const Vec2& p) {
        const Size brush = _brush->getContentSize(), target = _target->getContentSize();
        rawgles::bindTarget(_canvas.getFBO(), _width, _height);
        glUseProgram(_program);
        // The target is centred on the canvas.
        const double x = p.x - _width / 2.0 + target.width / 2.0 - brush.width / 2.0;
        const double y = target.height - (p.y - _height / 2.0 + target.height / 2.0 + brush.height / 2.0);
        glUniform2f(_corner, static_cast<float>(x), static_cast<float>(y));
        // Every vertex white, as the painter's brush sprite gives them.
        glDisableVertexAttribArray(_colour);
        glVertexAttrib4f(_colour, 1, 1, 1, 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, _target->getName());
        _quads.clear();
        _quads.add(AffineTransform::translation(p.x - brush.width / 2, p.y - brush.height / 2), brush.width,
                   brush.height);
        _quads.draw(_brush->getName());
        rawgles::bindTarget(0, _width, _height);
    }

    std::vector<uint8_t> pixels() {
        std::vector<uint8_t> bytes(static_cast<size_t>(_width) * _height * 4);
        rawgles::bindTarget(_canvas.getFBO(), _width, _height);
        glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        rawgles::bindTarget(0, _width, _height);
        return bytes;
    }

private:
    rawgles::Canvas _canvas;
    rawgles::QuadBatch _quads;
    int _width, _height;
    Texture2D* _brush;
    Texture2D* _target;
    GLuint _program = 0;
    GLint _corner = -1;
    GLint _colour = -1;
};

// Rows bottom-up, as the raw read-back gives them.
std::vector<uint8_t> canvasPixels(ScribbleNode* painter) {
    Image* image = painter->getCanvas()->newImage(false);
    std::vector<uint8_t> bytes(image->getData(), image->getData() + image->getDataLen());
    image->release();
    return bytes;
}

// What the painter paints is what the raw stamps at the points make.
bool sameAsRaw(ScribbleNode* painter, const std::function<void()>& paint, RawStamper& raw,
               const std::vector<Vec2>& points) {
    paint();
    for (const Vec2& p : points)
        raw.stamp(p);
    const std::vector<uint8_t> ours = canvasPixels(painter), theirs = raw.pixels();
    painter->resetCanvas();
    const bool painted = std::any_of(ours.begin(), ours.end(), [](uint8_t byte) { return byte != 0; });
    return painted && ours == theirs;
}

struct StampStage {
    Harness harness{HarnessOptions{.frameWidth = 64, .frameHeight = 64}};
    Texture2D* brush = nullptr;
    Texture2D* target = nullptr;
    StampStage(int brushSize, int width, int height) {
        setLogEcho(false);
        harness.createView();
        Director::getInstance()->runWithScene(Scene::create());
        brush = softBrush(brushSize);
        brush->retain();
        target = pattern(width, height);
        target->retain();
    }
    ~StampStage() {
        brush->release();
        target->release();
    }
};

void BM_ScribbleStamps(benchmark::State& state) {
    StampStage stage(kBrush, kCanvas, kCanvas);
    ScribbleNode* painter = makePainter(kCanvas, kCanvas, stage.brush, stage.target);
    painter->retain();
    {
        RawStamper raw(kCanvas, kCanvas, stage.brush, stage.target);
        const std::vector<Vec2> points = stampRound(0);
        if (!sameAsRaw(
                painter, [&]() { painter->paint(points); }, raw, points))
            state.SkipWithError("the painter's pixels differ from the raw stamps'");
    }
    int64_t round = 0;
    for (auto _ : state) {
        painter->paint(stampRound(round++));
        glFinish();
    }
    state.SetItemsProcessed(round * kStampsPerRound);
    painter->release();
}
BENCHMARK(BM_ScribbleStamps)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RawGLESScribbleStamps(benchmark::State& state) {
    StampStage stage(kBrush, kCanvas, kCanvas);
    RawStamper raw(kCanvas, kCanvas, stage.brush, stage.target);
    int64_t round = 0;
    for (auto _ : state) {
        for (const Vec2& p : stampRound(round++))
            raw.stamp(p);
        glFinish();
    }
    state.SetItemsProcessed(round * kStampsPerRound);
}
BENCHMARK(BM_RawGLESScribbleStamps)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ScribbleStroke960(benchmark::State& state) {
    StampStage stage(kStrokeBrush, kStrokeWidth, kStrokeHeight);
    ScribbleNode* painter = makePainter(kStrokeWidth, kStrokeHeight, stage.brush, stage.target);
    painter->retain();
    {
        RawStamper raw(kStrokeWidth, kStrokeHeight, stage.brush, stage.target);
        if (!sameAsRaw(
                painter, [&]() { painter->paint(kStrokeFrom, kStrokeTo); }, raw, strokePoints()))
            state.SkipWithError("the stroke's pixels differ from the raw stamps'");
    }
    for (auto _ : state) {
        painter->paint(kStrokeFrom, kStrokeTo);
        glFinish();
    }
    state.counters["stamps"] = static_cast<double>(strokePoints().size());
    painter->release();
}
BENCHMARK(BM_ScribbleStroke960)->Unit(benchmark::kMicrosecond);

void BM_RawGLESStroke960(benchmark::State& state) {
    StampStage stage(kStrokeBrush, kStrokeWidth, kStrokeHeight);
    RawStamper raw(kStrokeWidth, kStrokeHeight, stage.brush, stage.target);
    for (auto _ : state) {
        for (const Vec2& p : strokePoints())
            raw.stamp(p);
        glFinish();
    }
}
BENCHMARK(BM_RawGLESStroke960)->Unit(benchmark::kMicrosecond);

// A busy frame of the make-over scenes: six 256 x 256 painters on a 720 x 1280 stage, each fed one touch
// segment of 20 stamps of a 32-point brush (none with `strokes` false), then the frame drawn.
void runPainterFrames(benchmark::State& state, bool strokes) {
    setLogEcho(false);
    Harness harness({.frameWidth = 720, .frameHeight = 1280});
    harness.createView();
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Texture2D* brush = softBrush(kBrush);
    Texture2D* target = pattern(256, 256);
    std::vector<ScribbleNode*> painters;
    for (int i = 0; i < 6; ++i) {
        ScribbleNode* painter = makePainter(256, 256, brush, target);
        painter->setPosition(
            Vec2(static_cast<float>(40 + (i % 2) * 300), static_cast<float>(40 + (i / 2) * 400)) +
            Vec2(128, 128));
        scene->addChild(painter);
        painters.push_back(painter);
    }
    harness.step();
    int64_t frame = 0;
    for (auto _ : state) {
        for (ScribbleNode* painter : painters) {
            const Vec2 origin = painter->getPosition() - Vec2(128, 128);
            const float y = static_cast<float>(40 + (frame * 11) % 176);
            if (strokes)
                painter->paint(origin + Vec2(48, y), origin + Vec2(208, y));
        }
        harness.step();
        glFinish();
        ++frame;
    }
}

void BM_ScribbleFrameOfStrokes(benchmark::State& state) {
    runPainterFrames(state, true);
}
BENCHMARK(BM_ScribbleFrameOfStrokes)->Unit(benchmark::kMillisecond);

// The same frame with nothing painted: what the strokes add is the difference.
void BM_ScribbleFrameWithoutStrokes(benchmark::State& state) {
    runPainterFrames(state, false);
}
BENCHMARK(BM_ScribbleFrameWithoutStrokes)->Unit(benchmark::kMillisecond);

} // namespace
