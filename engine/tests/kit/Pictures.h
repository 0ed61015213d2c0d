// Pictures for tests: image files written from colours, solid textures, and single pixels read back.
//
//   kit::writeSolidImage(folder / "ui/box.png", 30, 30, Color4B::RED);
//   Sprite* sprite = Sprite::createWithTexture(kit::solidTexture(16, 16, Color4B::RED));
//   EXPECT_EQ(kit::imagePixel(*picture, 4, 0), Color4B::RED);   // rows top-down
#pragma once

#include "engine/base/Color.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kit {

// RGBA rows top-down (straight alpha) written as PNG or JPEG by the extension, the parent folders made.
// Without keepAlpha a PNG is written as RGB.
inline void writeImage(const std::string& path, int width, int height,
                       const std::vector<engine::Color4B>& pixels, bool keepAlpha = true) {
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * static_cast<size_t>(height)) << path;
    std::vector<unsigned char> bytes;
    bytes.reserve(pixels.size() * 4);
    for (const engine::Color4B& c : pixels)
        bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent);
    engine::Image image;
    ASSERT_TRUE(image.initWithRawData(bytes.data(), bytes.size(), width, height, 8, false)) << path;
    ASSERT_TRUE(image.saveToFile(path, !keepAlpha)) << path;
}

inline void writeSolidImage(const std::string& path, int width, int height, const engine::Color4B& colour,
                            bool keepAlpha = true) {
    writeImage(path, width, height,
               std::vector<engine::Color4B>(static_cast<size_t>(width) * static_cast<size_t>(height), colour),
               keepAlpha);
}

// A texture of one colour, autoreleased; null (a failed test) when it cannot be made.
inline engine::Texture2D* solidTexture(int width, int height, const engine::Color4B& colour) {
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, colour.a});
    auto* texture = new engine::Texture2D();
    if (!texture->initWithData(pixels.data(), width, height)) {
        ADD_FAILURE() << "no " << width << "x" << height << " texture";
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

// The pixel of RGBA rows top-down, `width` pixels a row.
inline engine::Color4B rowsPixel(const std::vector<uint8_t>& rows, int width, int x, int yFromTop) {
    const size_t at =
        (static_cast<size_t>(yFromTop) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return engine::Color4B(rows[at], rows[at + 1], rows[at + 2], rows[at + 3]);
}

// The pixel of an image, rows top-down; an image without alpha reads as opaque.
inline engine::Color4B imagePixel(const engine::Image& image, int x, int yFromTop) {
    const size_t bytes = static_cast<size_t>(image.getBitPerPixel() / 8);
    const unsigned char* p =
        image.getData() + (static_cast<size_t>(yFromTop) * static_cast<size_t>(image.getWidth()) + x) * bytes;
    return engine::Color4B(p[0], p[1], p[2], bytes == 4 ? p[3] : 255);
}

} // namespace kit
