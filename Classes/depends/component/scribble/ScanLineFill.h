// The flood fill behind BoundaryFillNode and Pattern: a scan-line seed fill over RGBA pixels (4 bytes a
// pixel, rows top-down) with an explicit stack, no recursion and no allocation once the stack has grown.
//
//   ScanLineFill fill(pixels, width, height);
//   fill.setTolerance(10);
//   fill.fill(x, y, ScanLineFill::pack(red), ScanLineFill::pack(black)); // pixels set
//
// A fill spreads from the seed over every 4-connected pixel that is not the boundary colour, whatever its
// own colour: along a row over every such pixel, and into the rows above and below from every pixel that is
// neither boundary nor already the fill colour. A boundary pixel has the boundary's red, green and blue and
// an alpha within the tolerance of the boundary's. A seed outside the picture or on the boundary fills
// nothing.
#pragma once

#include "engine/base/Color.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class ScanLineFill {
public:
    // The pixels stay the caller's; they must outlive the fill.
    ScanLineFill(uint32_t* pixels, int width, int height) : _pixels(pixels), _width(width), _height(height) {}

    // The largest alpha difference that still counts as the boundary colour; below 0 nothing is boundary.
    void setTolerance(int tolerance) { _tolerance = tolerance; }
    int getTolerance() const { return _tolerance; }

    // A colour as the 4 bytes of a pixel.
    static uint32_t pack(const engine::Color4B& colour) {
        const uint8_t bytes[4] = {colour.r, colour.g, colour.b, colour.a};
        uint32_t pixel;
        std::memcpy(&pixel, bytes, sizeof(pixel));
        return pixel;
    }
    static engine::Color4B unpack(uint32_t pixel) {
        uint8_t bytes[4];
        std::memcpy(bytes, &pixel, sizeof(pixel));
        return engine::Color4B(bytes[0], bytes[1], bytes[2], bytes[3]);
    }

    // Fills from (x, y); answers the number of pixels set (a pixel set twice counts twice).
    size_t fill(int x, int y, uint32_t fill, uint32_t boundary);

private:
    // A run of a row found fillable from the span [parentLeft, parentRight] of the row y - direction.
    struct Seed {
        int left, right, y;
        int parentLeft, parentRight, direction;
    };
    class Tester;

    void fillSpan(const Seed& seed, uint32_t fill, const Tester& test);
    // Pushes one seed for each run of [left, right] of the row that holds a pixel neither boundary nor fill.
    void searchRow(int y, int left, int right, const Seed& parent, int direction, const Tester& test);

    uint32_t* _pixels;
    int _width, _height;
    int _tolerance = 0;
    size_t _count = 0;
    std::vector<Seed> _stack;
};
