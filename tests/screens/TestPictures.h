// Small one-colour and two-colour pictures written into a test's resource folder.
#pragma once

#include "engine/base/Color.h"
#include "engine/tests/kit/Pictures.h"

#include <algorithm>
#include <string>
#include <vector>

// A picture whose top `topRows` rows are `top` and the rest `bottom`.
inline void writePicture(const std::string& path, int width, int height, const engine::Color4B& bottom,
                         const engine::Color4B& top, int topRows = 0) {
    std::vector<engine::Color4B> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), bottom);
    for (int row = 0; row < topRows && row < height; ++row)
        std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(row) * width, width, top);
    kit::writeImage(path, width, height, pixels);
}

inline void writePicture(const std::string& path, int width, int height, const engine::Color4B& colour) {
    writePicture(path, width, height, colour, colour);
}
