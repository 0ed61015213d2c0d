// A string laid out and rasterized for drawing: its size in points now, its texture when it is first drawn.
// Rasterized at the view's scale so that text stays sharp on the frame.
#pragma once

#include "FontRasterizer.h"

#include "engine/base/Geometry.h"

#include <string>

namespace engine {

class Texture2D;

namespace ui {

class TextPicture {
public:
    TextPicture() = default;
    ~TextPicture();
    TextPicture(const TextPicture&) = delete;
    TextPicture& operator=(const TextPicture&) = delete;

    // `wrapWidth` in points; 0 breaks lines only at '\n'.
    void set(const std::string& text, float fontSize, float wrapWidth);
    // Points; zero for an empty text.
    const Size& getSize() const { return _size; }
    // White text, premultiplied; null when there are no pixels or no GL context.
    Texture2D* getTexture();

private:
    RasterText _raster;
    Size _size;
    Texture2D* _texture = nullptr;
    unsigned _textureGeneration = 0;
};

} // namespace ui
} // namespace engine
