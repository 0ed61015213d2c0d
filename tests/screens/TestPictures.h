// Small one-colour and two-colour pictures written into a test's resource folder.
#pragma once

#include "engine/base/Color.h"
#include "engine/render/Image.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A picture whose top `topRows` rows are `top` and the rest `bottom`.
inline void writePicture(const std::string& path, int width, int height, const engine::Color4B& bottom,
                         const engine::Color4B& top, int topRows = 0) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::vector<unsigned char> pixels;
    pixels.reserve(static_cast<size_t>(width * height * 4));
    for (int row = 0; row < height; ++row) {
        const engine::Color4B& colour = row < topRows ? top : bottom;
        for (int column = 0; column < width; ++column)
            pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, colour.a});
    }
    auto* image = new engine::Image();
    ASSERT_TRUE(image->initWithRawData(pixels.data(), pixels.size(), width, height, 8));
    ASSERT_TRUE(image->saveToFile(path, false));
    image->release();
}

inline void writePicture(const std::string& path, int width, int height, const engine::Color4B& colour) {
    writePicture(path, width, height, colour, colour);
}
