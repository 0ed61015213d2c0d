// Decoded pixels in memory, rows top-down, 8 bits per channel: RGBA8888 (32 bits per pixel) when the picture
// has alpha, RGB888 (24) otherwise. Grey, palette and 16-bit PNGs are expanded to these.
//
// Premultiplied alpha is applied here, at decode: a PNG with alpha comes out premultiplied, so textures made
// from it draw right with (ONE, ONE_MINUS_SRC_ALPHA). A picture without alpha counts as premultiplied too.
// Raw data keeps the flag it is given. saveToFile writes ordinary straight-alpha PNGs, dividing premultiplied
// colour back.
#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Image : public Ref {
public:
    // Pictures are refused from their headers, before any pixel is allocated, when a side is longer than the
    // largest texture a GPU takes or the area is beyond four times the largest screen the game draws on
    // (64 MB of RGBA): no asset or photo comes near either.
    static constexpr int MAX_SIDE = 16384;
    static constexpr size_t MAX_PIXELS = 4096 * 4096;

    Image() = default;

    // Through FileUtils (search paths apply). False, with a logged message, on any failure.
    bool initWithImageFile(const std::string& path);
    // PNG or JPEG, told apart by their signatures.
    bool initWithImageData(const unsigned char* data, size_t dataLen);
    // RGBA8888 rows top-down; bitsPerComponent must be 8 and dataLen at least w * h * 4.
    bool initWithRawData(const unsigned char* data, size_t dataLen, int width, int height,
                         int bitsPerComponent, bool preMulti = false);
    // The same from rows the caller hands over: they are kept as they are, not copied (a read-back is one
    // picture in memory, not two). On success `rgba` is left empty; on failure it is untouched.
    bool initWithRawData(std::vector<unsigned char>&& rgba, int width, int height, bool preMulti);

    unsigned char* getData() { return _data.empty() ? nullptr : _data.data(); }
    const unsigned char* getData() const { return _data.empty() ? nullptr : _data.data(); }
    size_t getDataLen() const { return _data.size(); }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    bool hasAlpha() const { return _hasAlpha; }
    bool isPremultipliedAlpha() const { return _premultiplied; }
    // 32 or 24.
    int getBitPerPixel() const { return _hasAlpha ? 32 : 24; }

    // ".png" or ".jpg" / ".jpeg" (any case) decides the format. PNG keeps the alpha channel unless isToRGB;
    // JPEG never has it. Dropping alpha keeps the stored colour (premultiplied colour is the picture over
    // black). Written atomically; false, with a logged message, on failure.
    bool saveToFile(const std::string& path, bool isToRGB = true) const;

private:
    bool decodePng(const unsigned char* data, size_t dataLen);
    bool decodeJpeg(const unsigned char* data, size_t dataLen);
    bool encodePng(std::vector<unsigned char>& out, bool withAlpha) const;
    bool encodeJpeg(std::vector<unsigned char>& out) const;
    void reset();

    std::vector<unsigned char> _data;
    int _width = 0, _height = 0;
    bool _hasAlpha = false;
    bool _premultiplied = false;
};

} // namespace engine
