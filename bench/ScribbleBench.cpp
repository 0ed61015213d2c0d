// Brush stamping: rounds of 64 stamps of a 32 x 32 brush into a 512 x 512 canvas and a 960-point stroke of a
// 16-point brush, each against raw GLES with the painter's own shaders, the same textures and blend, at the
// limit (one draw) and in the naive form (a pass per stamp), the pixels compared byte for byte before
// timing; and one frame of strokes into six painters on stage, against the frame budget.
#include "EngineSide.h"
#include "PairedBlocks.h"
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
RefPtr<Texture2D> softBrush(int size) {
    std::vector<uint8_t> pixels;
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            const auto a = static_cast<uint8_t>(255 * std::fmin(1.0f, std::fmax(0.0f, (r - d) / 4)));
            pixels.insert(pixels.end(), {a, a, a, a});
        }
    return bench::engineTexture(pixels, size, size);
}

// A picture whose every texel differs from its neighbours.
RefPtr<Texture2D> pattern(int width, int height) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.insert(pixels.end(), {static_cast<uint8_t>(x * 3), static_cast<uint8_t>(y * 5), 180, 255});
    return bench::engineTexture(pixels, width, height);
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

// The same stamps as a hand-written renderer makes them, with the painter's own shaders, the same textures
// and blend, in one of two forms:
//   limit: the target pixel follows the canvas position (set once), the stamps gathered and drawn in one
//     draw with the canvas bound once;
//   naive: per stamp, bind the canvas, set the stamp's corner uniform, draw the brush quad, unbind.
enum class Raw { limit, naive };

class RawStamper {
public:
    RawStamper(Raw form, int width, int height, Texture2D* brush, Texture2D* target)
        : _form(form), _canvas(width, height), _width(width), _height(height), _brush(brush),
          _target(target) {
        _program = rawgles::makeProgram(ScribbleShader_vert, ScribbleShader_frag);
        _corner = glGetUniformLocation(_program, "v_texCoord_target");
        _colour = glGetAttribLocation(_program, "a_color");
        // What does not change from stamp to stamp is set once.
        const Size brushSize = brush->getContentSize(), targetSize = target->getContentSize();
        const Mat4 mvp = Mat4::orthographic(0, static_cast<float>(width), 0, static_cast<float>(height));
        glUseProgram(_program);
        glUniformMatrix4fv(glGetUniformLocation(_program, "u_MVPMatrix"), 1, GL_FALSE, mvp.m);
        glUniform1i(glGetUniformLocation(_program, "i_target_from_canvas"), form == Raw::limit ? 1 : 0);
        // The target is centred on the canvas, the brush on its stamp point.
        const double canvasToTargetX = -width / 2.0 + targetSize.width / 2.0;
        const double canvasToTargetY = height / 2.0 + targetSize.height / 2.0;
        glUniform2f(glGetUniformLocation(_program, "v_canvas_to_target"), static_cast<float>(canvasToTargetX),
                    static_cast<float>(canvasToTargetY));
        glUniform1i(glGetUniformLocation(_program, "s_texture_brush"), 0);
        glUniform1i(glGetUniformLocation(_program, "s_texture_target"), 1);
        glUniform2f(glGetUniformLocation(_program, "v_texSize_brush"), brushSize.width, brushSize.height);
        glUniform2f(glGetUniformLocation(_program, "v_texSize_target"), targetSize.width, targetSize.height);
        glUniform1i(glGetUniformLocation(_program, "v_solid_brush"), 1);
        glUniform1f(glGetUniformLocation(_program, "v_solid_rate"), 1);
    }
    ~RawStamper() { glDeleteProgram(_program); }

    // One stamp: in the naive form drawn at once, in the limit form gathered for draw().
    void stamp(const Vec2& p) {
        const Size brush = _brush->getContentSize();
        _quads.add(AffineTransform::translation(p.x - brush.width / 2, p.y - brush.height / 2), brush.width,
                   brush.height);
        if (_form == Raw::limit)
            return;
        const Size target = _target->getContentSize();
        const double x = p.x - _width / 2.0 + target.width / 2.0 - brush.width / 2.0;
        const double y = target.height - (p.y - _height / 2.0 + target.height / 2.0 + brush.height / 2.0);
        glUseProgram(_program);
        glUniform2f(_corner, static_cast<float>(x), static_cast<float>(y));
        draw();
    }

    // Draws the gathered stamps in one draw.
    void draw() {
        if (_quads.size() == 0)
            return;
        _canvas.bind();
        glUseProgram(_program);
        // Every vertex white, as the painter's brush sprite gives them.
        glDisableVertexAttribArray(_colour);
        glVertexAttrib4f(_colour, 1, 1, 1, 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, _target->getName());
        _quads.draw(_brush->getName());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        _quads.clear();
    }

    bench::Side side(const std::function<void()>& unit) {
        if (_form == Raw::limit)
            return bench::Side(unit, [this] { draw(); });
        return bench::Side(unit);
    }

    std::vector<uint8_t> pixels() { return _canvas.pixels(); }

private:
    Raw _form;
    rawgles::Canvas _canvas;
    rawgles::QuadBatch _quads;
    int _width, _height;
    Texture2D* _brush;
    Texture2D* _target;
    GLuint _program = 0;
    GLint _corner = -1;
    GLint _colour = -1;
};

struct StampStage {
    Harness harness{HarnessOptions{.frameWidth = 64, .frameHeight = 64}};
    RefPtr<Texture2D> brush, target;
    StampStage(int brushSize, int width, int height) {
        setLogEcho(false);
        harness.createView();
        Director::getInstance()->runWithScene(Scene::create());
        brush = softBrush(brushSize);
        target = pattern(width, height);
    }
};

// Paints with both sides, checks that they leave the same pixels, then measures them in blocks of
// `unitsPerBlock` calls of `paint` and `rawPaint`.
void paintAgainstRaw(benchmark::State& state, Raw form, int brushSize, int width, int height,
                     int unitsPerBlock, const std::function<void(ScribbleNode*)>& paint,
                     const std::function<void(RawStamper&)>& rawPaint) {
    StampStage stage(brushSize, width, height);
    RefPtr<ScribbleNode> painter = makePainter(width, height, stage.brush.get(), stage.target.get());
    RawStamper raw(form, width, height, stage.brush.get(), stage.target.get());
    const bench::Side ours([&] { paint(painter.get()); });
    const bench::Side base = raw.side([&] { rawPaint(raw); });
    for (int i = 0; i < 3; ++i) {
        ours.unit();
        base.unit();
    }
    raw.draw();
    if (bench::requireSame(state, "the painted canvas", bench::canvasPixels(painter->getCanvas()),
                           raw.pixels()))
        bench::pairedBlocks(state, {.unitsPerBlock = unitsPerBlock}, ours, base);
}

void BM_ScribbleStamps(benchmark::State& state, Raw form) {
    int64_t oursRound = 0, rawRound = 0;
    paintAgainstRaw(
        state, form, kBrush, kCanvas, kCanvas, 10,
        [&](ScribbleNode* painter) { painter->paint(stampRound(oursRound++)); },
        [&](RawStamper& raw) {
            for (const Vec2& p : stampRound(rawRound++))
                raw.stamp(p);
        });
}
BENCHMARK_CAPTURE(BM_ScribbleStamps, limit, Raw::limit)->Apply(bench::asBlocks);
BENCHMARK_CAPTURE(BM_ScribbleStamps, naive, Raw::naive)->Apply(bench::asBlocks);

void BM_ScribbleStroke960(benchmark::State& state, Raw form) {
    paintAgainstRaw(
        state, form, kStrokeBrush, kStrokeWidth, kStrokeHeight, 10,
        [](ScribbleNode* painter) { painter->paint(kStrokeFrom, kStrokeTo); },
        [](RawStamper& raw) {
            for (const Vec2& p : strokePoints())
                raw.stamp(p);
        });
}
BENCHMARK_CAPTURE(BM_ScribbleStroke960, limit, Raw::limit)->Apply(bench::asBlocks);
BENCHMARK_CAPTURE(BM_ScribbleStroke960, naive, Raw::naive)->Apply(bench::asBlocks);

// A busy frame of the make-over scenes: six 256 x 256 painters on a 720 x 1280 stage, each fed one touch
// segment of 20 stamps of a 32-point brush (none with `strokes` false), then the frame drawn.
void runPainterFrames(benchmark::State& state, bool strokes) {
    setLogEcho(false);
    Harness harness({.frameWidth = 720, .frameHeight = 1280});
    harness.createView();
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    RefPtr<Texture2D> brush = softBrush(kBrush), target = pattern(256, 256);
    std::vector<ScribbleNode*> painters;
    for (int i = 0; i < 6; ++i) {
        ScribbleNode* painter = makePainter(256, 256, brush.get(), target.get());
        painter->setPosition(
            Vec2(static_cast<float>(40 + (i % 2) * 300), static_cast<float>(40 + (i / 2) * 400)) +
            Vec2(128, 128));
        scene->addChild(painter);
        painters.push_back(painter);
    }
    harness.step();
    int64_t frame = 0;
    bench::soloBlocks(state, {.unitsPerBlock = 10, .blocks = 20, .flushEachUnit = true}, [&] {
        for (ScribbleNode* painter : painters) {
            const Vec2 origin = painter->getPosition() - Vec2(128, 128);
            const float y = static_cast<float>(40 + (frame * 11) % 176);
            if (strokes)
                painter->paint(origin + Vec2(48, y), origin + Vec2(208, y));
        }
        harness.step();
        ++frame;
    });
}

void BM_ScribbleFrameOfStrokes(benchmark::State& state) {
    runPainterFrames(state, true);
}
BENCHMARK(BM_ScribbleFrameOfStrokes)->Apply(bench::asBlocks);

// The same frame with nothing painted: what the strokes add is the difference.
void BM_ScribbleFrameWithoutStrokes(benchmark::State& state) {
    runPainterFrames(state, false);
}
BENCHMARK(BM_ScribbleFrameWithoutStrokes)->Apply(bench::asBlocks);

} // namespace
