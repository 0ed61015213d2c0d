// A GL texture of exactly the size it was made with (no padding to a power of two), always RGBA8888 in GL,
// clamped to the edge, linear filtering until told otherwise. Texture coordinate v = 0 is the first row
// given: the top row of an image file. Pixel data is taken as premultiplied unless it comes from an image
// that says otherwise (see Image); hasPremultipliedAlpha() tells which.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <GLES2/gl2.h>

namespace engine {

class Image;

class Texture2D : public Ref {
public:
    Texture2D() = default;
    ~Texture2D() override;

    // Each false (logged) on a bad size or image; the texture is then left without GL storage.
    bool initWithImage(Image* image);
    // w x h RGBA8888 pixels, rows in order (row 0 at v = 0), taken as premultiplied.
    bool initWithData(const void* rgba, int pixelsWide, int pixelsHigh);
    // Transparent black.
    bool initWithEmpty(int pixelsWide, int pixelsHigh);

    // Replaces a w x h block at (x, y) (pixels, counted from row 0) with RGBA8888 data; false (logged) when
    // the block leaves the texture.
    bool updateWithData(const void* rgba, int x, int y, int width, int height);

    GLuint getName() const { return _name; }
    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    // In points, which are pixels here.
    Size getContentSize() const { return Size(static_cast<float>(_width), static_cast<float>(_height)); }
    bool hasPremultipliedAlpha() const { return _premultiplied; }
    // Made from an image whose every pixel is transparent (a blank picture), and not changed since: drawing
    // it shows nothing.
    bool isFullyTransparent() const { return _fullyTransparent; }

    // Linear filtering ("anti-aliased").
    void setAntiAliasTexParameters();
    // Nearest filtering.
    void setAliasTexParameters();
    // Only for power-of-two sizes; otherwise logged and skipped. Minification then uses the mipmaps.
    void generateMipmap();
    bool hasMipmaps() const { return _hasMipmaps; }

private:
    bool upload(const void* rgba, int width, int height, bool premultiplied);
    void applyFilters();
    void bindForChange();

    GLuint _name = 0;
    unsigned _contextGeneration = 0; // the context the GL name belongs to
    int _width = 0, _height = 0;
    bool _premultiplied = true;
    bool _antiAlias = true;
    bool _hasMipmaps = false;
    bool _fullyTransparent = false;
};

} // namespace engine
