// Text into coverage pixels with FreeType, from the one font the engine ships with: DejaVu Sans (Debian's
// fonts-dejavu-core). Lines break at '\n' and, given a width, between words; each line is centred.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace ui {

struct RasterText {
    int width = 0;
    int height = 0;
    // width x height coverage values, rows top-down.
    std::vector<uint8_t> coverage;
};

class FontRasterizer {
public:
    static const char* const FONT_PATH;

    static FontRasterizer* getInstance();
    // False (logged once) when the font cannot be opened; text then has no pixels.
    bool isReady() const { return _face != nullptr; }
    // `pixelSize` is the em size; a `wrapWidth` of 0 or less breaks lines only at '\n'. Invalid UTF-8 bytes
    // are dropped.
    RasterText render(const std::string& utf8, int pixelSize, int wrapWidth);

    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;

private:
    FontRasterizer();
    ~FontRasterizer();
    int advanceOf(char32_t codePoint);

    void* _library = nullptr; // FT_Library
    void* _face = nullptr;    // FT_Face
};

} // namespace ui
} // namespace engine
