// The stock textured program's stand-in: batches whose vertices are all white and opaque draw with the
// texture-only program, and must land the very pixels the stock shaders would.
#include "engine/base/Ref.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace engine;

namespace {

constexpr int kSize = 48;

// A rotated, linearly filtered quad of a half-transparent gradient, blended over a red backdrop, drawn with
// the program in white (or the given colour) into a fresh frame buffer.
std::vector<unsigned char> draw(Renderer& renderer, Texture2D* texture, GLProgram* program, Color4B colour) {
    FrameBuffer* target = FrameBuffer::create(kSize, kSize);
    EXPECT_NE(target, nullptr);
    target->beginWithClear(&renderer, 1, 0, 0, 1);
    const AffineTransform place = AffineTransform::translation(24, 24) *
                                  AffineTransform::rotationDegrees(17) *
                                  AffineTransform::translation(-18, -14);
    const Vec2 corners[4] = {{0, 0}, {0, 28}, {36, 28}, {36, 0}};
    const float uv[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    V2F_C4B_T2F quad[4];
    for (int k = 0; k < 4; ++k) {
        const Vec2 p = place.apply(corners[k]);
        quad[k] = {p.x, p.y, colour, uv[k][0], uv[k][1]};
    }
    renderer.addQuad(0, texture->getName(), program, BlendFunc::ALPHA_PREMULTIPLIED, quad);
    target->end(&renderer);
    renderer.render();
    Image* image = target->readPixels();
    EXPECT_NE(image, nullptr);
    return std::vector<unsigned char>(image->getData(), image->getData() + image->getDataLen());
}

TEST(RenderStockProgram, WhiteOpaqueBatchesLandTheSamePixelsAsTheStockShaders) {
    GLView* view = GLView::createHeadless("stock-program-test", 16, 16);
    ASSERT_NE(view, nullptr);
    view->retain();
    {
        Renderer renderer;
        std::vector<uint8_t> gradient(8 * 8 * 4);
        for (int i = 0; i < 64; ++i) {
            const uint8_t a = static_cast<uint8_t>(40 + i * 3);
            const uint8_t rgba[4] = {static_cast<uint8_t>(i * 4 * a / 255),
                                     static_cast<uint8_t>((255 - i * 4) * a / 255),
                                     static_cast<uint8_t>(a / 2), a};
            std::memcpy(&gradient[static_cast<size_t>(i) * 4], rgba, 4);
        }
        auto* texture = new Texture2D();
        ASSERT_TRUE(texture->initWithData(gradient.data(), 8, 8));
        GLProgram* stock =
            GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_POSITION_TEXTURE_COLOR);
        // The same sources linked again: a program the renderer never stands in for.
        GLProgram* same = GLProgram::createWithByteArrays(GLProgram::POSITION_TEXTURE_COLOR_VERT,
                                                          GLProgram::POSITION_TEXTURE_COLOR_FRAG);
        ASSERT_NE(stock, nullptr);
        ASSERT_NE(same, nullptr);
        const Color4B white(255, 255, 255, 255), tint(200, 255, 120, 255);
        const std::vector<unsigned char> fast = draw(renderer, texture, stock, white);
        EXPECT_EQ(fast, draw(renderer, texture, same, white));
        // A colour that changes the pixels keeps the stock program.
        const std::vector<unsigned char> tinted = draw(renderer, texture, stock, tint);
        EXPECT_EQ(tinted, draw(renderer, texture, same, tint));
        EXPECT_NE(tinted, fast);
        texture->release();
    }
    AutoreleasePool::getInstance()->clear();
    view->release();
}

} // namespace
