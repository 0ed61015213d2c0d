// An editable copy of a line-art picture, shown by a sprite of its own, with fills over it: the boundary
// fill (8-way) and the scan-line seed fill (see ScanLineFill). Pixels are RGBA, 4 bytes each, rows top-down;
// a picture without alpha is widened to opaque RGBA.
//
//   BoundaryFillNode* art = BoundaryFillNode::create("content/colouring/cat.png");
//   layer->addChild(art);
//   art->fill(Color4B(255, 0, 0, 255), touch->getLocation()); // stops at opaque black
//   art->updateImage();                                        // shows the change
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
class Sprite;
} // namespace engine

class BoundaryFillNode : public engine::Node {
public:
    // Null (logged) when the picture does not load.
    static BoundaryFillNode* create(const std::string& path);

    // The eight neighbours in the order the boundary fill visits them.
    static const int direction_8[8][2];

    virtual bool init(const std::string& path);

    engine::Size getSize() const {
        return engine::Size(static_cast<float>(_width), static_cast<float>(_height));
    }
    engine::Sprite* getLineArt() const { return _lineArt; }
    void setBoundaryTolerance(int tolerance) { _boundaryTolerance = tolerance; }
    int getBoundaryTolerance() const { return _boundaryTolerance; }

    // Outside the picture: transparent black read, nothing written (logged).
    engine::Color4B getPixelColor(int x, int y);
    void setPixelColor(int x, int y, const engine::Color4B& colour);

    bool checkBounds(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
    // True when a is not the boundary colour b: red, green or blue differ, or alpha by more than the
    // tolerance.
    bool checkBounds(const engine::Color4B& a, const engine::Color4B& b) const;
    // The colour test on the pixel at (x, y).
    bool checkBounds(int x, int y, const engine::Color4B& boundary);
    // In the picture, not boundary and not yet the fill colour.
    bool IsPixelValid(int x, int y, const engine::Color4B& fill, const engine::Color4B& boundary);

    // Fills the 8-connected pixels that are neither boundary nor fill, from (x, y). Pixels set.
    size_t boundarySeedFill(int x, int y, const engine::Color4B& fill, const engine::Color4B& boundary);
    // The scan-line fill from (x, y). Pixels set.
    size_t ScanLineSeedFill(int x, int y, const engine::Color4B& fill, const engine::Color4B& boundary);
    // A scan-line fill with the colour from the world point, stopped by opaque black.
    size_t fill(const engine::Color4B& colour, const engine::Vec2& worldPoint);

    // Shows the pixels: the whole array goes into the line art's texture.
    virtual void updateImage();

protected:
    BoundaryFillNode() = default;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

    // Held while pixels are read or written; a picture that no other thread fills needs no lock.
    virtual std::unique_lock<std::mutex> lockPixels() { return {}; }
    // Pixels for someone who locked them.
    uint32_t* pixelsLocked() { return _pixels->data(); }

    engine::Sprite* _lineArt = nullptr;
    // Shared so that a fill on another thread can own them for as long as it runs.
    std::shared_ptr<std::vector<uint32_t>> _pixels = std::make_shared<std::vector<uint32_t>>();
    int _width = 0, _height = 0;
    int _boundaryTolerance = 0;
};
