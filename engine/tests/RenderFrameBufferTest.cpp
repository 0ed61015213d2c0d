// Frame buffers: a transparent start, 1:1 points to texels, read-back the right way up, blend factors that
// erase and multiply, clears, depth-stencil, and lifetime while passes are queued.
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace engine;

namespace {

// Side of the square view. The projection spans the same 64 units, so one point is one pixel on
// the screen.
constexpr int kScreen = 64;

// Draws are queued in the renderer and run at render(), so a test reads pixels back only after
// that call. Quads queued between a frame buffer's begin() and end() go to it, others to the view.
class RenderFrameBuffer : public ::testing::Test {
protected:
    void SetUp() override {
        view = GLView::createHeadless("frame-buffer-test", kScreen, kScreen);
        ASSERT_NE(view, nullptr);
        // The view comes autoreleased; without this reference, a test that drains the pool midway
        // would destroy its own context.
        view->retain();
        renderer = new Renderer();
        renderer->pushProjection(Mat4::orthographic(0, kScreen, 0, kScreen));
        colour = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_POSITION_COLOR);
        textured = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_POSITION_TEXTURE_COLOR);
    }
    void TearDown() override {
        // The renderer goes first, since queued commands can hold frame buffers, then the pooled
        // objects, and the view last, so that GL objects are freed while their context exists.
        // This also runs when SetUp() stopped early: deleting a null renderer does nothing, and a
        // null view is skipped.
        delete renderer;
        AutoreleasePool::getInstance()->clear();
        if (view)
            view->release();
    }

    // Queues a quad with its lower left corner at (x, y). Texture 0 selects the plain colour
    // program. The default v of 1 at the bottom and 0 at the top suits pictures stored top row
    // first; a frame buffer's texture has its bottom row first and needs 0 and 1.
    void addQuad(float x, float y, float w, float h, Color4B c, const BlendFunc& blend, GLuint texture = 0,
                 float vBottom = 1, float vTop = 0) {
        V2F_C4B_T2F q[4] = {{x, y, c, 0, vBottom},
                            {x, y + h, c, 0, vTop},
                            {x + w, y + h, c, 1, vTop},
                            {x + w, y, c, 1, vBottom}};
        renderer->addQuad(0, texture, texture ? textured : colour, blend, q);
    }
    // Rows count from the top, four bytes to a pixel without padding: in a 40-wide image, (2, 26)
    // starts at byte (26 * 40 + 2) * 4 = 4168. Nothing checks the range.
    static Color4B at(Image* image, int x, int yFromTop) {
        const unsigned char* p =
            image->getData() + (static_cast<size_t>(yFromTop) * image->getWidth() + x) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    }
    // Here y counts from the bottom, the opposite of at().
    Color4B screenPixel(int x, int y) {
        std::vector<uint8_t> p = view->readPixels(x, y, 1, 1);
        return Color4B(p[0], p[1], p[2], p[3]);
    }
    static void expectNear(Color4B actual, Color4B expected, int tolerance) {
        EXPECT_NEAR(actual.r, expected.r, tolerance);
        EXPECT_NEAR(actual.g, expected.g, tolerance);
        EXPECT_NEAR(actual.b, expected.b, tolerance);
        EXPECT_NEAR(actual.a, expected.a, tolerance);
    }

    GLView* view = nullptr;
    Renderer* renderer = nullptr;
    GLProgram* colour = nullptr;
    GLProgram* textured = nullptr;
};

const Color4B kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255), kClear(0, 0, 0, 0);

TEST_F(RenderFrameBuffer, StartsTransparentAndMapsPointsToTexelsFromTheBottomLeft) {
    // A frame buffer's storage reused from a discarded one must not show through.
    FrameBuffer* old = FrameBuffer::create(40, 30);
    ASSERT_NE(old, nullptr);
    // Filled with white, so that reused memory would show up as 255 bytes.
    old->beginWithClear(renderer, 1, 1, 1, 1);
    old->end(renderer);
    renderer->render();
    // The drain comes after render(), when the queued pass no longer holds the old buffer, so it
    // is really freed before one of the same size is made.
    AutoreleasePool::getInstance()->clear();

    FrameBuffer* canvas = FrameBuffer::create(40, 30);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->getTexture()->getPixelsWide(), 40);
    EXPECT_EQ(canvas->getTexture()->getPixelsHigh(), 30);
    Image* empty = canvas->readPixels();
    ASSERT_NE(empty, nullptr);
    for (size_t i = 0; i < empty->getDataLen(); ++i)
        ASSERT_EQ(empty->getData()[i], 0) << "byte " << i;

    // Points (2, 3)-(6, 5): texel columns 2..5, texel rows 3..4 from the bottom.
    canvas->begin(renderer);
    addQuad(2, 3, 4, 2, kRed, BlendFunc::ALPHA_PREMULTIPLIED);
    canvas->end(renderer);
    renderer->render();
    Image* image = canvas->readPixels();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 40);
    EXPECT_EQ(image->getHeight(), 30);
    EXPECT_TRUE(image->isPremultipliedAlpha());
    // Rows top-down: texel row 3 from the bottom is image row 30 - 1 - 3 = 26.
    EXPECT_EQ(at(image, 2, 26), kRed);
    // Image row 25 is texel row 30 - 1 - 25 = 4, the quad's top row. The four clear pixels below
    // lie just outside its right, bottom, top and left edges, so a shift of one texel either way
    // fails.
    EXPECT_EQ(at(image, 5, 25), kRed);
    EXPECT_EQ(at(image, 6, 26), kClear);
    EXPECT_EQ(at(image, 2, 27), kClear);
    EXPECT_EQ(at(image, 2, 24), kClear);
    EXPECT_EQ(at(image, 1, 26), kClear);
}

TEST_F(RenderFrameBuffer, ZeroZeroErasesAndZeroSrcAlphaMultiplies) {
    FrameBuffer* canvas = FrameBuffer::create(32, 8);
    ASSERT_NE(canvas, nullptr);
    canvas->beginWithClear(renderer, 200 / 255.0f, 100 / 255.0f, 50 / 255.0f, 1);
    // Each quad covers 8 of the 32 columns and the last 8 stay untouched. With both factors zero
    // the quad's own colour does not matter.
    addQuad(0, 0, 8, 8, Color4B(9, 9, 9, 9), BlendFunc{GL_ZERO, GL_ZERO});
    // The result is the target times the source alpha: 128 / 255 is about 0.502, so 200, 100, 50,
    // 255 become about 100, 50, 25, 128. The next quad's 26 / 255, about 0.102, gives 20, 10, 5,
    // 26. The tolerance of 1 allows for rounding.
    addQuad(8, 0, 8, 8, Color4B(255, 255, 255, 128), BlendFunc{GL_ZERO, GL_SRC_ALPHA});
    addQuad(16, 0, 8, 8, Color4B(255, 255, 255, 26), BlendFunc{GL_ZERO, GL_SRC_ALPHA});
    canvas->end(renderer);
    renderer->render();
    Image* image = canvas->readPixels();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(at(image, 4, 4), kClear);
    expectNear(at(image, 12, 4), Color4B(100, 50, 25, 128), 1);
    expectNear(at(image, 20, 4), Color4B(20, 10, 5, 26), 1);
    EXPECT_EQ(at(image, 28, 4), Color4B(200, 100, 50, 255));
}

TEST_F(RenderFrameBuffer, ClearInsideAPassAndAsAPassOfItsOwn) {
    FrameBuffer* canvas = FrameBuffer::create(16, 16);
    ASSERT_NE(canvas, nullptr);
    canvas->begin(renderer);
    addQuad(0, 0, 16, 16, kRed, BlendFunc::ALPHA_PREMULTIPLIED);
    // The clear has to keep its place in the queue: run earlier, it would leave red where blue is
    // expected; run later, it would wipe the white corner.
    canvas->clear(renderer, 0, 0, 1, 1);
    addQuad(0, 0, 4, 4, kWhite, BlendFunc::ALPHA_PREMULTIPLIED);
    canvas->end(renderer);
    renderer->render();
    Image* image = canvas->readPixels();
    // Image row 14 is texel row 1, inside the white 4 x 4 corner.
    EXPECT_EQ(at(image, 1, 14), kWhite);
    EXPECT_EQ(at(image, 10, 4), kBlue);

    // Called outside begin() and end(), it queues a pass of its own, which still waits for
    // render().
    canvas->clear(renderer, 0, 0, 0, 0);
    renderer->render();
    image = canvas->readPixels();
    EXPECT_EQ(at(image, 1, 14), kClear);
    EXPECT_EQ(at(image, 10, 4), kClear);
}

TEST_F(RenderFrameBuffer, PackedDepthStencilBufferIsMadeAndDrawnInto) {
    FrameBuffer* canvas = FrameBuffer::create(20, 10, GL_DEPTH24_STENCIL8_OES);
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->hasDepthStencil());
    EXPECT_EQ(GL_DEPTH24_STENCIL8_OES, 35056);
    canvas->beginWithClear(renderer, 0, 0, 0, 0);
    // Covers the left 10 of 20 columns, so the two samples show that the draw landed and the rest
    // kept the clear colour.
    addQuad(0, 0, 10, 10, kRed, BlendFunc::ALPHA_PREMULTIPLIED);
    canvas->end(renderer);
    renderer->render();
    Image* image = canvas->readPixels();
    EXPECT_EQ(at(image, 5, 5), kRed);
    EXPECT_EQ(at(image, 15, 5), kClear);
}

TEST_F(RenderFrameBuffer, BadSizesFailWithAMessage) {
    LogCapture capture;
    // Zero and negative sides both give null rather than a buffer that cannot be drawn into.
    EXPECT_EQ(FrameBuffer::create(0, 10), nullptr);
    EXPECT_EQ(FrameBuffer::create(10, -1), nullptr);
    EXPECT_TRUE(capture.contains("FrameBuffer"));
}

TEST_F(RenderFrameBuffer, QueuedPassKeepsTheFrameBufferAliveAndTheTextureOutlivesIt) {
    // Made with new rather than create(), so this test holds the one reference; a pooled one would
    // keep the buffer alive and hide a lifetime error.
    FrameBuffer* canvas = new FrameBuffer();
    ASSERT_TRUE(canvas->init(8, 8));
    Texture2D* texture = canvas->getTexture();
    // The frame buffer goes away with its last queued command, so the texture needs a reference of
    // its own to be used afterwards.
    texture->retain();
    canvas->begin(renderer);
    addQuad(0, 0, 8, 4, kRed, BlendFunc::ALPHA_PREMULTIPLIED);
    canvas->end(renderer);
    canvas->release(); // only the queued commands hold it now
    renderer->render();

    // The texture holds the pass; shown with v running 1 -> 0 upward it stands upright.
    texture->setAliasTexParameters();
    // Eight texels stretch over 32 points, 4 points each. The pass painted texel rows 0 to 3, so y
    // = 4 falls in red row 1 and y = 28 in transparent row 7; an upside-down texture would swap
    // them.
    addQuad(0, 0, 32, 32, kWhite, BlendFunc::ALPHA_PREMULTIPLIED, texture->getName(), 0, 1);
    renderer->render();
    EXPECT_EQ(screenPixel(16, 4), kRed);
    EXPECT_EQ(screenPixel(16, 28), kClear);
    texture->release();
}

TEST_F(RenderFrameBuffer, NestedPassesRestoreTheOuterTarget) {
    FrameBuffer* outer = FrameBuffer::create(16, 16);
    FrameBuffer* inner = FrameBuffer::create(8, 8);
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner, nullptr);
    outer->begin(renderer);
    addQuad(0, 0, 16, 8, kRed, BlendFunc::ALPHA_PREMULTIPLIED);
    // Begun while the outer pass is open; its end() has to bring back the outer target, viewport
    // and projection for the white quad.
    inner->begin(renderer);
    addQuad(0, 0, 8, 8, kBlue, BlendFunc::ALPHA_PREMULTIPLIED);
    inner->end(renderer);
    addQuad(0, 8, 16, 8, kWhite, BlendFunc::ALPHA_PREMULTIPLIED);
    outer->end(renderer);
    renderer->render();
    Image* outside = outer->readPixels();
    Image* inside = inner->readPixels();
    // Image row 12 is texel row 3, painted before the inner pass, so resuming the outer pass must
    // not clear it.
    EXPECT_EQ(at(outside, 8, 12), kRed);
    EXPECT_EQ(at(outside, 15, 1), kWhite); // full width again after the 8 x 8 pass
    EXPECT_EQ(at(inside, 4, 4), kBlue);
    // Nothing leaked to the view: every quad was queued inside a pass.
    EXPECT_EQ(screenPixel(4, 4), kClear);
}

TEST_F(RenderFrameBuffer, EndWithoutBeginIsIgnoredWithAMessage) {
    FrameBuffer* canvas = FrameBuffer::create(8, 8);
    ASSERT_NE(canvas, nullptr);
    LogCapture capture;
    canvas->end(renderer);
    EXPECT_TRUE(capture.contains("end without begin"));
    // A stray end() must not disturb the renderer's state: this quad still reaches the screen with
    // the fixture's projection.
    addQuad(0, 0, 4, 4, kRed, BlendFunc::ALPHA_PREMULTIPLIED);
    renderer->render();
    EXPECT_EQ(screenPixel(1, 1), kRed);
}

} // namespace
