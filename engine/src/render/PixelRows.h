// Turns rows of pixels upside down where they lie: GL reads the bottom row first, pictures keep the top
// first.
#pragma once

#include <algorithm>
#include <cstddef>

namespace engine {

inline void flipRowsInPlace(unsigned char* pixels, size_t rowBytes, int rows) {
    if (rows < 2)
        return;
    for (unsigned char *top = pixels, *bottom = pixels + rowBytes * static_cast<size_t>(rows - 1);
         top < bottom; top += rowBytes, bottom -= rowBytes)
        std::swap_ranges(top, top + rowBytes, bottom);
}

} // namespace engine
