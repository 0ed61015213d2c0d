// Helpers shared by every painter: brush programs, stroke interpolation and pixel reads.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GLProgram;
class Image;
class Node;
class Sprite;
} // namespace engine

class ScribbleUtil {
public:
    // Made on first use and kept for the whole run; null (reported) when it cannot be allocated.
    static ScribbleUtil* getInstance();

    // base followed by the address, as printf's "%s%p" writes them.
    std::string createUniqueGLProgramName(const std::string& base, const void* address) const;
    // Compiles and links the two sources and keeps the program in the program cache under `name`
    // (replacing an earlier one). Null when it does not build.
    engine::GLProgram* loadGLProgram(const char* vertexSource, const char* fragmentSource,
                                     const std::string& name) const;
    // The program on the node and every descendant.
    void setGLProgram(engine::Node* node, engine::GLProgram* program) const;

    // Points from a towards b, `step` apart along the line: a first, b never. Shorter than 1 point: none.
    std::vector<engine::Vec2> interpolate(const engine::Vec2& a, const engine::Vec2& b, float step) const;
    // The pixel under p, where p is bottom-up and the image rows are stored top-down; clamped to the
    // image. Pixels without alpha read as opaque.
    engine::Color4B getColor(const engine::Image* image, const engine::Vec2& p) const;
    // The sprite drawn into a picture of its own size; rows top-down. The caller releases it; null when
    // the sprite has no size.
    engine::Image* getImage(engine::Sprite* sprite) const;
    // Wall-clock milliseconds, wrapping in 32 bits.
    int32_t getCurrentTimeByMicroseconds() const;

    ScribbleUtil(const ScribbleUtil&) = delete;
    ScribbleUtil& operator=(const ScribbleUtil&) = delete;

private:
    ScribbleUtil() = default;
};
