/*
 * Gives the painters the points of a stroke, the colour of one pixel, a sprite drawn into an
 * image, shader programs and a clock value. The methods keep no state in the object; built
 * programs go into the shared program cache. A bad stroke, image or sprite is logged and answered
 * with no points, a transparent colour or null, so callers have to allow for those results.
 */
#include "ScribbleUtil.h"

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdio>
#include <new>

using namespace engine;

namespace {

// Strokes longer than this are bad input (a point at infinity, a runaway delta), not a gesture.
constexpr double kLongestStroke = 1e6;

// A truncated coordinate clamped into 0..size-1; NaN reads as 0.
int clampIndex(double value, int size) {
    // The negated test also catches NaN, which a plain value < 0 would let through to the cast.
    if (!(value >= 0))
        return 0;
    // Tested before the cast, so a value too large for int never reaches it: with size 256, 255.9
    // gives 255 and so does 1e12.
    if (value >= size)
        return size - 1;
    return static_cast<int>(value);
}

} // namespace

ScribbleUtil* ScribbleUtil::getInstance() {
    static ScribbleUtil* instance = new (std::nothrow) ScribbleUtil();
    ENGINE_ASSERT(instance, "FATAL: Not enough memory");
    return instance;
}

std::string ScribbleUtil::createUniqueGLProgramName(const std::string& base, const void* address) const {
    // The base has to leave room in these 512 bytes for the address, which is what makes the name
    // unique.
    char name[512];
    std::snprintf(name, sizeof(name), "%s%p", base.c_str(), address);
    return name;
}

GLProgram* ScribbleUtil::loadGLProgram(const char* vertexSource, const char* fragmentSource,
                                       const std::string& name) const {
    GLProgram* program = GLProgram::createWithByteArrays(vertexSource, fragmentSource);
    // Reading the flag also clears it, and it may stem from an earlier GL call. It is therefore
    // only logged; the null check below decides the result.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        log("OpenGL error 0x%04X in %s %s %d\n", error, __FILE__, "loadGLProgram", __LINE__);
    if (!program)
        return nullptr;
    GLProgramCache::getInstance()->addGLProgram(program, name);
    return program;
}

void ScribbleUtil::setGLProgram(Node* node, GLProgram* program) const {
    if (node)
        node->setGLProgramRecursively(program);
}

std::vector<Vec2> ScribbleUtil::interpolate(const Vec2& a, const Vec2& b, float step) const {
    std::vector<Vec2> points;
    const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    // The limit also keeps the cast to int below in range and the list at a million points at
    // most.
    if (!std::isfinite(distance) || distance > kLongestStroke) {
        log("ScribbleUtil: stroke from (%g, %g) to (%g, %g) skipped", a.x, a.y, b.x, b.y);
        return points;
    }
    // Distance 10 with step 4 gives i = 0, 4, 8, so points at 0, 0.4 and 0.8 of the way. A
    // distance below 1 truncates to 0, and the loop never divides by it.
    const int count = static_cast<int>(distance);
    // A step below one point would never advance.
    const int advance =
        std::isfinite(step) && step >= 1 ? static_cast<int>(std::fmin(step, kLongestStroke)) : 1;
    points.reserve(static_cast<size_t>(count / advance + 1));
    for (int i = 0; i < count; i += advance) {
        const double t = i / distance;
        points.emplace_back(static_cast<float>(a.x + dx * t), static_cast<float>(a.y + dy * t));
    }
    return points;
}

Color4B ScribbleUtil::getColor(const Image* image, const Vec2& p) const {
    if (!image || !image->getData() || image->getWidth() <= 0 || image->getHeight() <= 0) {
        log("ScribbleUtil: no pixels to read");
        return Color4B(0, 0, 0, 0);
    }
    const int width = image->getWidth(), height = image->getHeight();
    const int bytesPerPixel = image->getBitPerPixel() / 8;
    // Turns the bottom-up y into a top-down row: in a picture 100 high, y 30 reads row 70, and y 0
    // gives 100, clamped to the bottom row 99.
    const int row = clampIndex(static_cast<double>(height) - p.y, height);
    const int column = clampIndex(p.x, width);
    const unsigned char* pixel =
        image->getData() + static_cast<size_t>(bytesPerPixel) * (static_cast<size_t>(row) * width + column);
    return Color4B(pixel[0], pixel[1], pixel[2], bytesPerPixel == 4 ? pixel[3] : 255);
}

Image* ScribbleUtil::getImage(Sprite* sprite) const {
    if (!sprite) {
        log("ScribbleUtil: no sprite to draw");
        return nullptr;
    }
    const Size size = sprite->getContentSize();
    // Written as a negated whole so that a NaN size is refused too; the upper bound keeps the
    // casts to int in range.
    if (!(size.width >= 1 && size.height >= 1 && size.width < 1e5f && size.height < 1e5f)) {
        log("ScribbleUtil: sprite of size %g x %g cannot be drawn", size.width, size.height);
        return nullptr;
    }
    RenderTexture* picture =
        RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!picture)
        return nullptr;
    const Vec2 position = sprite->getPosition();
    // A sprite anchored at its middle fills the picture from here, wherever the caller had placed
    // it.
    sprite->setPosition(size.width / 2, size.height / 2);
    picture->begin();
    sprite->visit();
    picture->end();
    // The quad was taken at the visit; the caller's placement comes back before the pass runs.
    sprite->setPosition(position);
    return picture->newImage(true);
}

int32_t ScribbleUtil::getCurrentTimeByMicroseconds() const {
    long seconds = 0, microseconds = 0;
    Clock::getInstance()->now(seconds, microseconds);
    // Computed in 64 bits and then cut to the low 32: 3000000000 ms comes out as -1294967296.
    // Compare two readings by their unsigned 32-bit difference, which holds across the wrap.
    const uint64_t millis =
        static_cast<uint64_t>(seconds) * 1000u + static_cast<uint64_t>(microseconds) / 1000u;
    return static_cast<int32_t>(static_cast<uint32_t>(millis));
}
