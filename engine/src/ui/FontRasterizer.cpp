/*
 * Turns a UTF-8 string into one picture of 8-bit coverage values. Text is decoded, cut into lines,
 * measured, and then drawn into a buffer just wide enough for the widest line. Measuring and
 * drawing share the one FreeType face opened in the constructor, and render sets its pixel size
 * first because the advances and line metrics read afterwards depend on it. Each glyph load
 * overwrites the face's glyph slot, so two calls must not run at the same time.
 */
#include "FontRasterizer.h"

#include "engine/base/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace engine {
namespace ui {

const char* const FontRasterizer::FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

namespace {

// Drops malformed bytes instead of putting a replacement character in their place, so bad input
// shortens the text.
std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // Counts the continuation bytes announced by the lead byte's high bits; -1 marks a byte
        // that cannot start a sequence, such as a stray continuation byte.
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        // A sequence cut off by the end of the text loses its lead byte here; its remaining
        // continuation bytes are then dropped one at a time.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three extra
        // bytes. For C3 A9, 0xC3 gives 3, and (3 << 6) | 0x29 gives U+00E9.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        // Only the lead is skipped, so the byte that broke the sequence is looked at again as a
        // possible lead.
        if (!valid) {
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::vector<std::u32string> splitParagraphs(const std::u32string& text) {
    // Starting with one empty paragraph means "a\n" yields "a" and "", so a trailing newline still
    // takes up a line.
    std::vector<std::u32string> paragraphs(1);
    for (char32_t c : text) {
        if (c == U'\n')
            paragraphs.emplace_back();
        else
            paragraphs.back().push_back(c);
    }
    return paragraphs;
}

} // namespace

FontRasterizer* FontRasterizer::getInstance() {
    static FontRasterizer instance;
    return &instance;
}

FontRasterizer::FontRasterizer() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        log("FontRasterizer: FreeType does not start; text will not be drawn");
        return;
    }
    // Stored before the font is opened, so that the destructor frees the library even when the
    // font fails to open.
    _library = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, FONT_PATH, 0, &face) != 0) {
        log("FontRasterizer: cannot open the font \"%s\" (package fonts-dejavu-core); text will not be drawn",
            FONT_PATH);
        return;
    }
    _face = face;
}

// The face goes first because it belongs to the library; FT_Done_FreeType would otherwise leave
// _face dangling.
FontRasterizer::~FontRasterizer() {
    if (_face)
        FT_Done_Face(static_cast<FT_Face>(_face));
    if (_library)
        FT_Done_FreeType(static_cast<FT_Library>(_library));
}

int FontRasterizer::advanceOf(char32_t codePoint) {
    FT_Face face = static_cast<FT_Face>(_face);
    // A glyph that does not load counts as zero width, which matches render, where such a glyph is
    // skipped without moving the pen.
    if (FT_Load_Char(face, codePoint, FT_LOAD_DEFAULT) != 0)
        return 0;
    // Advances are in 1/64 pixel and are rounded up: 641 becomes (641 + 63) >> 6 = 11 pixels.
    return static_cast<int>((face->glyph->advance.x + 63) >> 6);
}

RasterText FontRasterizer::render(const std::string& utf8, int pixelSize, int wrapWidth) {
    RasterText result;
    if (!_face || pixelSize <= 0 || utf8.empty())
        return result;
    FT_Face face = static_cast<FT_Face>(_face);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        return result;

    // Break into lines: at '\n', and greedily between words when a width is given.
    std::vector<std::u32string> lines;
    for (const std::u32string& paragraph : splitParagraphs(decodeUtf8(utf8))) {
        if (wrapWidth <= 0) {
            lines.push_back(paragraph);
            continue;
        }
        std::u32string line;
        int lineWidth = 0;
        size_t start = 0;
        // The test is <= so that an empty paragraph still makes one pass; after the last word,
        // start becomes size + 1 and ends the loop.
        while (start <= paragraph.size()) {
            size_t end = paragraph.find(U' ', start);
            if (end == std::u32string::npos)
                end = paragraph.size();
            std::u32string word = paragraph.substr(start, end - start);
            int wordWidth = 0;
            for (char32_t c : word)
                wordWidth += advanceOf(c);
            const int spaceWidth = line.empty() ? 0 : advanceOf(U' ');
            // With a width of 100 and a space of 5, words of 60 and 30 share a line (95), and a
            // next word of 20 would reach 120 and starts a new one. A single word wider than
            // wrapWidth is not split, so the picture can exceed that width.
            if (!line.empty() && lineWidth + spaceWidth + wordWidth > wrapWidth) {
                lines.push_back(line);
                line = word;
                lineWidth = wordWidth;
            } else {
                if (!line.empty())
                    line.push_back(U' ');
                line += word;
                lineWidth += spaceWidth + wordWidth;
            }
            start = end + 1;
        }
        lines.push_back(line);
    }

    std::vector<int> widths;
    int width = 0;
    for (const std::u32string& line : lines) {
        int w = 0;
        for (char32_t c : line)
            w += advanceOf(c);
        widths.push_back(w);
        width = std::max(width, w);
    }
    const int ascender = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    const int lineHeight = static_cast<int>((face->size->metrics.height + 63) >> 6);
    const int height = lineHeight * static_cast<int>(lines.size());
    // Text without any advance, such as a lone newline, gives the empty 0 x 0 result.
    if (width <= 0 || height <= 0)
        return result;

    result.width = width;
    result.height = height;
    result.coverage.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (size_t index = 0; index < lines.size(); ++index) {
        int penX = (width - widths[index]) / 2;
        // Rows run top-down, so the baseline lies one ascender below the top of its line.
        const int baseline = static_cast<int>(index) * lineHeight + ascender;
        for (char32_t c : lines[index]) {
            if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0)
                continue;
            const FT_GlyphSlot glyph = face->glyph;
            const FT_Bitmap& bitmap = glyph->bitmap;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                for (unsigned row = 0; row < bitmap.rows; ++row) {
                    // bitmap_top counts upwards from the baseline: with baseline 15 and bitmap_top
                    // 12, row 0 lands on y = 3.
                    const int y = baseline - glyph->bitmap_top + static_cast<int>(row);
                    if (y < 0 || y >= height)
                        continue;
                    for (unsigned col = 0; col < bitmap.width; ++col) {
                        const int x = penX + glyph->bitmap_left + static_cast<int>(col);
                        // Glyph pixels may reach outside their advance box, so those beyond the
                        // picture's edge are cut off.
                        if (x < 0 || x >= width)
                            continue;
                        // Rows are stepped by pitch, not by width, since FreeType may pad them.
                        uint8_t value =
                            bitmap.buffer[static_cast<int>(row) * bitmap.pitch + static_cast<int>(col)];
                        uint8_t& cell = result.coverage[static_cast<size_t>(y) * static_cast<size_t>(width) +
                                                        static_cast<size_t>(x)];
                        // Where neighbouring glyphs overlap, the stronger coverage stays, so a
                        // faint edge cannot erase a solid stroke.
                        cell = std::max(cell, value);
                    }
                }
            }
            // Must round exactly as advanceOf does, or the drawn line would not match its measured
            // width.
            penX += static_cast<int>((glyph->advance.x + 63) >> 6);
        }
    }
    return result;
}

} // namespace ui
} // namespace engine
