/*
 * Runs a bare scene on a harness and gives painter tests a way in and out as plain pixels. Going
 * in, a pixel function is expanded into RGBA bytes that become a PNG file, a texture or a sprite.
 * Coming out, a canvas is copied into a Picture, whose lookup turns the canvas's bottom-up y into
 * the top-down rows of the bytes.
 */
#include "kit/ScribbleTestKit.h"

#include "depends/component/scribble/ScribbleNode.h"
#include "depends/component/scribble/ScribbleSpineNode.h"

#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>

using namespace engine;

namespace {
// Row 0 is the top row and x runs fastest, four bytes a pixel: in a 2 x 2 picture the pixel (1, 1)
// starts at byte 12.
std::vector<uint8_t> pixels(int width, int height, const PixelFunction& pixel) {
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(width) * height * 4);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            const Color4B c = pixel(x, row);
            bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
        }
    return bytes;
}
} // namespace

PaintStage::PaintStage(int frameWidth, int frameHeight) {
    harness = std::make_unique<Harness>(
        HarnessOptions{.frameWidth = frameWidth, .frameHeight = frameHeight, .resourceRoot = folder.path()});
    harness->createView();
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    harness->step();
}

PaintStage::~PaintStage() {
    // Cached painters hold GL objects: they go while the context lives.
    ScribbleSpineNode::clearScribbleNodeInCache("");
    harness.reset();
}

// The name comes back even when writing failed; the failure is recorded and the test runs on.
std::string PaintStage::writeImage(const std::string& name, int width, int height,
                                   const PixelFunction& pixel) const {
    const std::vector<uint8_t> bytes = pixels(width, height, pixel);
    Image image;
    if (!image.initWithRawData(bytes.data(), bytes.size(), width, height, 8, false) ||
        !image.saveToFile(folder / name, false))
        ADD_FAILURE() << "could not write " << name;
    return name;
}

void PaintStage::addPainter(ScribbleNode* painter) const {
    // A 100 x 60 canvas is placed at (50, 30), which brings its lower left corner to the world
    // origin.
    const Size size = painter->getCanvasSize();
    painter->setPosition(size.width / 2, size.height / 2);
    scene->addChild(painter);
}

ScribbleNode* PaintStage::addPainter(int width, int height) const {
    ScribbleNode* painter = ScribbleNode::create(Size(static_cast<float>(width), static_cast<float>(height)));
    if (painter)
        addPainter(painter);
    return painter;
}

void useBrushTexture(ScribbleNode* painter, Texture2D* brush, Scribble::BrushType type) {
    painter->getScribble()->setBrush(brush);
    painter->useBrush(type);
}

Texture2D* makeTexture(int width, int height, const PixelFunction& pixel) {
    const std::vector<uint8_t> bytes = pixels(width, height, pixel);
    auto* texture = new Texture2D();
    if (!texture->initWithData(bytes.data(), width, height))
        ADD_FAILURE() << "no " << width << " x " << height << " texture";
    texture->setAliasTexParameters();
    texture->autorelease();
    return texture;
}

Sprite* makeSprite(int width, int height, const PixelFunction& pixel) {
    return Sprite::createWithTexture(makeTexture(width, height, pixel));
}

PixelFunction uniform(Color4B colour) {
    return [colour](int, int) { return colour; };
}

Color4B Picture::at(int x, int y) const {
    // Also covers a picture that failed to read back: its size is 0 x 0, so each lookup gives
    // transparent black.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return Color4B(0, 0, 0, 0);
    // In a 4 x 4 picture (1, 0) lies in the bottom row, which is stored last: (3 * 4 + 1) * 4 =
    // byte 52.
    const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

Picture readCanvas(RenderTexture* canvas) {
    Picture picture;
    // The image comes flipped to top-down rows and belongs to the caller, hence the release once
    // its bytes are copied.
    Image* image = canvas->newImage(true);
    if (!image) {
        ADD_FAILURE() << "no canvas read-back";
        return picture;
    }
    picture.width = image->getWidth();
    picture.height = image->getHeight();
    picture.rgba.assign(image->getData(), image->getData() + image->getDataLen());
    image->release();
    return picture;
}

Picture readCanvas(ScribbleNode* painter) {
    return readCanvas(painter->getCanvas());
}

void fillCanvas(ScribbleNode* painter, Color4B colour) {
    painter->getCanvas()->clear(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, colour.a / 255.0f);
}

// The channels are widened to int before subtracting, so 10 - 250 is -240 and does not wrap. A
// difference equal to the tolerance passes.
bool near(Color4B a, Color4B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}
