// What the painter tests share: a harness with a fresh resource folder, pictures made in the test, and canvas
// read-back in canvas pixels (x right, y up, as the painters stamp).
#pragma once

#include "engine/tests/kit/TempFolder.h"

#include "depends/component/scribble/Scribble.h"

#include "engine/app/Harness.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class RenderTexture;
class Scene;
class Sprite;
class Texture2D;
} // namespace engine

class ScribbleNode;

// A pixel's colour from its column and its row counted from the top, as image files store them.
using PixelFunction = std::function<engine::Color4B(int x, int row)>;

struct PaintStage {
    kit::TempFolder folder;
    std::unique_ptr<engine::Harness> harness;
    engine::Scene* scene = nullptr;

    explicit PaintStage(int frameWidth = 128, int frameHeight = 128);
    ~PaintStage();

    // A PNG in the resource folder; colours are straight alpha, as image files hold them.
    std::string writeImage(const std::string& name, int width, int height, const PixelFunction& pixel) const;
    // Puts a canvas painter on stage so that its canvas pixels are world points: the canvas spans (0, 0)
    // to its size.
    void addPainter(ScribbleNode* painter) const;
    // A new canvas painter of the size, on stage as above; null when it could not be made.
    ScribbleNode* addPainter(int width, int height) const;
};

// The texture becomes the painter's brush, with the type.
void useBrushTexture(ScribbleNode* painter, engine::Texture2D* brush, Scribble::BrushType type);

// Premultiplied colours taken as they are, nearest filtering; autoreleased.
engine::Texture2D* makeTexture(int width, int height, const PixelFunction& pixel);
engine::Sprite* makeSprite(int width, int height, const PixelFunction& pixel);
PixelFunction uniform(engine::Color4B colour);

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // rows top-down
    // y counts from the bottom.
    engine::Color4B at(int x, int y) const;
};
Picture readCanvas(engine::RenderTexture* canvas);
Picture readCanvas(ScribbleNode* painter);
// The whole canvas set to the colour (premultiplied bytes).
void fillCanvas(ScribbleNode* painter, engine::Color4B colour);

// Channel by channel within the tolerance.
bool near(engine::Color4B a, engine::Color4B b, int tolerance);

namespace engine {
// Readable failures.
inline void PrintTo(const Color4B& c, std::ostream* out) {
    *out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
} // namespace engine
