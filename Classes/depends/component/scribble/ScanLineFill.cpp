#include "ScanLineFill.h"

#include <algorithm>

ScanLineFill::Boundary::Boundary(uint32_t boundary, int tolerance) : _colour(boundary) {
    if (tolerance < 0) {
        // No alpha lies 256 or more above another, so nothing is boundary.
        _lowestAlpha = 256;
        _alphaRange = 0;
        return;
    }
    const int alpha = static_cast<int>(alphaOf(boundary)), t = std::min(tolerance, 255);
    const int lowest = std::max(0, alpha - t), highest = std::min(255, alpha + t);
    _lowestAlpha = static_cast<uint32_t>(lowest);
    _alphaRange = static_cast<uint32_t>(highest - lowest);
}

size_t ScanLineFill::fill(int x, int y, uint32_t fill, uint32_t boundaryColour) {
    if (!_pixels || x < 0 || y < 0 || x >= _width || y >= _height)
        return 0;
    const Boundary boundary(boundaryColour, _tolerance);
    if (boundary.is(_pixels[static_cast<size_t>(y) * _width + x]))
        return 0;
    size_t count = 0;
    _stack.clear();
    _stack.push_back({x, y});
    bool first = true;
    while (!_stack.empty()) {
        const Seed seed = _stack.back();
        _stack.pop_back();
        uint32_t* row = _pixels + static_cast<size_t>(seed.y) * _width;
        // A later seed that is already filled lay in a run filled since, whose neighbours were searched then.
        // (The first seed may already hold the fill colour and still spread.)
        if (!first && (row[seed.x] == fill || boundary.is(row[seed.x])))
            continue;
        first = false;
        int left = seed.x, right = seed.x;
        while (left > 0 && !boundary.is(row[left - 1]))
            --left;
        while (right + 1 < _width && !boundary.is(row[right + 1]))
            ++right;
        std::fill(row + left, row + right + 1, fill);
        count += static_cast<size_t>(right - left + 1);
        if (seed.y > 0)
            searchRow(row - _width, seed.y - 1, left, right, fill, boundary);
        if (seed.y + 1 < _height)
            searchRow(row + _width, seed.y + 1, left, right, fill, boundary);
    }
    return count;
}

void ScanLineFill::searchRow(const uint32_t* row, int y, int left, int right, uint32_t fill,
                             const Boundary& boundary) {
    int x = left;
    while (x <= right) {
        const uint32_t pixel = row[x];
        if (pixel == fill || boundary.is(pixel)) {
            ++x;
            continue;
        }
        _stack.push_back({x, y});
        // The seed's fill covers the whole run it lies in, so the rest of the run needs no seed.
        for (++x; x <= right && !boundary.is(row[x]); ++x) {
        }
    }
}
