// The renderer's lazy end: passes into one frame buffer, each rendered on its own, join one batch that lands
// in order, and lands before anything that could tell it had not.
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

// The view, the canvas and the projection share this size, so one unit in a quad is one pixel.
constexpr int kSize = 32;
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255);
const Color4B kClear(0, 0, 0, 0);

// Sets up a headless view, a renderer and a canvas frame buffer. Tests queue passes with stamp(),
// cause something that should land them, and then read the canvas, either through readPixels(),
// which lands pending passes itself, or through rawPixel(), which does not.
class LazyEnd : public ::testing::Test {
protected:
    void SetUp() override {
        view = GLView::createHeadless("lazy-end-test", kSize, kSize);
        ASSERT_NE(view, nullptr);
        // Taken so that the view outlives the pool being cleared in TearDown; the canvas is
        // retained for the same reason.
        view->retain();
        renderer = new Renderer();
        renderer->pushProjection(Mat4::orthographic(0, kSize, 0, kSize));
        textured = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_POSITION_TEXTURE_COLOR);
        ASSERT_NE(textured, nullptr);
        canvas = FrameBuffer::create(kSize, kSize);
        ASSERT_NE(canvas, nullptr);
        canvas->retain();
    }
    // The view goes last because it carries the GL context that the canvas, the renderer and the
    // pooled objects need while they free their GL names.
    void TearDown() override {
        safeRelease(canvas);
        delete renderer;
        AutoreleasePool::getInstance()->clear();
        safeRelease(view);
    }

    // Returns a 4 x 4 texture owned by the caller, who must release it. The copy relies on Color4B
    // being four bytes in the order r, g, b, a.
    static Texture2D* solidTexture(Color4B c) {
        std::vector<uint8_t> pixels(4 * 4 * 4);
        for (size_t i = 0; i < pixels.size(); i += 4)
            std::memcpy(&pixels[i], &c, 4);
        auto* texture = new Texture2D();
        EXPECT_TRUE(texture->initWithData(pixels.data(), 4, 4));
        return texture;
    }
    // One pass of one quad into the target, rendered at once.
    void stamp(FrameBuffer* target, float x, float y, float w, float h, GLuint texture, GLProgram* program,
               Color4B c = kWhite, const BlendFunc& blend = BlendFunc::DISABLE) {
        // The corners run bottom left, top left, top right, bottom right. The lower corners have v
        // = 1 because the first row of uploaded pixels is the top of the picture.
        const V2F_C4B_T2F q[4] = {
            {x, y, c, 0, 1}, {x, y + h, c, 0, 0}, {x + w, y + h, c, 1, 0}, {x + w, y, c, 1, 1}};
        target->begin(renderer);
        renderer->addQuad(0, texture, program, blend, q);
        target->end(renderer);
        // Rendering after each pass is the point: the passes can only be drawn together if the
        // renderer holds them back from one render to the next.
        renderer->render();
    }
    // Reads the target with plain GL, which lands nothing by itself.
    static Color4B rawPixel(FrameBuffer* target, int x, int y) {
        // The previous binding is put back, so that looking at a pixel does not change the state a
        // test is examining.
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glBindFramebuffer(GL_FRAMEBUFFER, target->getFBO());
        uint8_t p[4] = {0, 0, 0, 0};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        return Color4B(p[0], p[1], p[2], p[3]);
    }
    static Color4B pixel(Image* image, int x, int yFromBottom) {
        // Image rows start at the top while the tests count from the bottom: in a picture 32 high,
        // y = 4 is row 27.
        const int row = image->getHeight() - 1 - yFromBottom;
        const unsigned char* p = image->getData() + (static_cast<size_t>(row) * image->getWidth() + x) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    }

    GLView* view = nullptr;
    Renderer* renderer = nullptr;
    GLProgram* textured = nullptr;
    FrameBuffer* canvas = nullptr;
};

TEST_F(LazyEnd, PassesRenderedOneByOneLandInOrderAsOneDrawWithTheSamePixels) {
    // The colour is premultiplied, no channel above the alpha of 160, to suit the blend function
    // used below.
    Texture2D* brush = solidTexture(Color4B(0, 96, 160, 160));
    FrameBuffer* reference = FrameBuffer::create(kSize, kSize);
    ASSERT_NE(reference, nullptr);
    // Overlapping half-transparent stamps, where any change of order or any stamp drawn twice shows.
    auto stamps = [&](FrameBuffer* target, bool landEach) {
        for (int i = 0; i < 12; ++i) {
            // Each stamp moves 5 right and 3 up, wrapping at 24: (0,0), (5,3), (10,6). At 8 x 8
            // neighbours overlap, and 23 + 8 = 31 still fits the canvas.
            const float x = static_cast<float>((i * 5) % 24), y = static_cast<float>((i * 3) % 24);
            // Blue falls by 9 a stamp, from 255 to 156, so two stamps exchanged would blend to a
            // different colour where they overlap.
            const Color4B tint(static_cast<uint8_t>(40 + i * 17), 255, static_cast<uint8_t>(255 - i * 9),
                               255);
            // With landEach set, the read after each stamp lands it on its own, which gives the
            // unbatched picture to compare with.
            stamp(target, x, y, 8, 8, brush->getName(), textured, tint, BlendFunc::ALPHA_PREMULTIPLIED);
            if (landEach)
                target->readPixels();
        }
    };
    stamps(canvas, false);
    Image* batched = canvas->readPixels();
    // Twelve quads of four vertices make 48. This has to be read before the reference stamps are
    // drawn, as they add draws of their own.
    EXPECT_EQ(renderer->getDrawnVertices(), 12u * 4) << "the twelve passes drew in one call";
    stamps(reference, true);
    Image* separate = reference->readPixels();
    ASSERT_NE(batched, nullptr);
    ASSERT_NE(separate, nullptr);
    // Equal lengths are required first, so that the byte comparison cannot run past the shorter
    // picture.
    ASSERT_EQ(batched->getDataLen(), separate->getDataLen());
    EXPECT_EQ(std::memcmp(batched->getData(), separate->getData(), batched->getDataLen()), 0);
    // Two blank pictures would also compare equal; this pixel is inside the first stamp and must
    // be painted.
    EXPECT_NE(pixel(batched, 2, 2), kClear);
    brush->release();
}

TEST_F(LazyEnd, ChangedTexturePixelsLandThePassesQueuedWithTheOldOnes) {
    Texture2D* brush = solidTexture(kRed);
    stamp(canvas, 0, 0, 8, 8, brush->getName(), textured);
    std::vector<uint8_t> blue(4 * 4 * 4);
    for (size_t i = 0; i < blue.size(); i += 4)
        std::memcpy(&blue[i], &kBlue, 4);
    // The pending pass refers to the texture by name, not by its pixels. Unless the update lands
    // it first, both squares would come out blue.
    ASSERT_TRUE(brush->updateWithData(blue.data(), 0, 0, 4, 4));
    stamp(canvas, 16, 0, 8, 8, brush->getName(), textured);
    Image* image = canvas->readPixels();
    // x = 4 is inside the first square, 0 to 8, and x = 20 inside the second, 16 to 24.
    EXPECT_EQ(pixel(image, 4, 4), kRed);
    EXPECT_EQ(pixel(image, 20, 4), kBlue);
    brush->release();
}

TEST_F(LazyEnd, ReleasedTextureLandsThePassesThatSampleIt) {
    Texture2D* first = solidTexture(kRed);
    stamp(canvas, 0, 0, 8, 8, first->getName(), textured);
    // This gives up the test's own reference while a pass that samples the texture is still
    // waiting, so the pass has to be drawn before the GL name is deleted.
    first->release();
    // The freed name may well come back for the next texture.
    Texture2D* second = solidTexture(kGreen);
    // If the name was reused, this pass looks the same to the batch as the first one, and drawing
    // both together would turn the red square green.
    stamp(canvas, 16, 0, 8, 8, second->getName(), textured);
    Image* image = canvas->readPixels();
    EXPECT_EQ(pixel(image, 4, 4), kRed);
    EXPECT_EQ(pixel(image, 20, 4), kGreen);
    second->release();
}

TEST_F(LazyEnd, UniformSetBetweenRendersAppliesToLaterPassesOnly) {
    GLProgram* tint = GLProgram::createWithByteArrays(
        GLProgram::POSITION_TEXTURE_COLOR_VERT,
        "precision mediump float; uniform vec4 u_tint; void main() { gl_FragColor = u_tint; }");
    ASSERT_NE(tint, nullptr);
    tint->setUniformVec4("u_tint", 1, 0, 0, 1);
    // Texture 0 will do, as this shader samples nothing.
    stamp(canvas, 0, 0, 8, 8, 0, tint);
    // Both passes use the same program, so a new value must land the first one before it is
    // stored; otherwise one draw would paint both squares green.
    tint->setUniformVec4("u_tint", 0, 1, 0, 1);
    stamp(canvas, 16, 0, 8, 8, 0, tint);
    Image* image = canvas->readPixels();
    EXPECT_EQ(pixel(image, 4, 4), kRed);
    EXPECT_EQ(pixel(image, 20, 4), kGreen);
}

// Set again to what they hold, uniforms keep the passes in one draw; a new value still lands them first.
TEST_F(LazyEnd, UniformSetToTheValueItHoldsKeepsThePassesTogether) {
    GLProgram* tint = GLProgram::createWithByteArrays(
        GLProgram::POSITION_TEXTURE_COLOR_VERT,
        "precision mediump float; uniform vec4 u_tint; uniform int u_on; uniform sampler2D u_extra;"
        "void main() { gl_FragColor = u_tint * float(u_on) + texture2D(u_extra, vec2(0.5)) * 0.0; }");
    ASSERT_NE(tint, nullptr);
    Texture2D* extra = solidTexture(kBlue);
    // Sets a vector, an integer and a sampler, so the check for an unchanged value is exercised
    // for each kind. With red at 1 the shader gives red, with 0 green; the sampled texture is
    // multiplied by zero and does not affect the colour.
    auto setAll = [&](float red) {
        tint->setUniformVec4("u_tint", red, 1 - red, 0, 1);
        tint->setUniformInt("u_on", 1);
        tint->setUniformTexture("u_extra", extra->getName());
    };
    setAll(1);
    stamp(canvas, 0, 0, 8, 8, 0, tint);
    setAll(1);
    stamp(canvas, 8, 0, 8, 8, 0, tint);
    // Read with plain GL, because canvas->readPixels() would land the passes and hide whether the
    // repeated setAll had done so.
    EXPECT_EQ(rawPixel(canvas, 4, 4), kClear) << "still pending";
    // Only u_tint changes here, and that is enough to land the two waiting passes, 2 * 4 = 8
    // vertices, before the new colour takes effect.
    setAll(0);
    EXPECT_EQ(renderer->getDrawnVertices(), 8u) << "both passes in one draw";
    stamp(canvas, 16, 0, 8, 8, 0, tint);
    Image* image = canvas->readPixels();
    EXPECT_EQ(pixel(image, 4, 4), kRed);
    EXPECT_EQ(pixel(image, 12, 4), kRed);
    EXPECT_EQ(pixel(image, 20, 4), kGreen);
    extra->release();
}

TEST_F(LazyEnd, PendingPassLandsWhenTheFrameIsShown) {
    Texture2D* brush = solidTexture(kRed);
    stamp(canvas, 0, 0, 8, 8, brush->getName(), textured);
    // Nothing reads the canvas or changes the texture before this call, so only showing the frame
    // can have landed the pass.
    view->swapBuffers();
    EXPECT_EQ(rawPixel(canvas, 4, 4), kRed);
    brush->release();
}

TEST_F(LazyEnd, AnotherRenderersRenderComesAfterThePendingPass) {
    Texture2D* brush = solidTexture(kRed);
    stamp(canvas, 0, 0, kSize, kSize, brush->getName(), textured);
    // A second renderer has no pass of its own for the canvas, yet it samples the canvas texture,
    // so the first renderer's pending pass must be drawn before this one renders.
    Renderer other;
    other.pushProjection(Mat4::orthographic(0, kSize, 0, kSize));
    const float s = kSize;
    // Here v = 0 is at the bottom, unlike in stamp(): a frame buffer's texture has its first row
    // at the bottom.
    const V2F_C4B_T2F q[4] = {
        {0, 0, kWhite, 0, 0}, {0, s, kWhite, 0, 1}, {s, s, kWhite, 1, 1}, {s, 0, kWhite, 1, 0}};
    other.addQuad(0, canvas->getTexture()->getName(), textured, BlendFunc::DISABLE, q);
    other.render();
    std::vector<uint8_t> shown = view->readPixels(16, 16, 1, 1);
    EXPECT_EQ(Color4B(shown[0], shown[1], shown[2], shown[3]), kRed);
    brush->release();
}

TEST_F(LazyEnd, LandingOutsideARenderLeavesTheCallersGlStateAsItWas) {
    Texture2D* brush = solidTexture(kRed);
    Texture2D* callers = solidTexture(kBlue);
    FrameBuffer* other = FrameBuffer::create(8, 8);
    ASSERT_NE(other, nullptr);
    stamp(canvas, 0, 0, 8, 8, brush->getName(), textured);
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    // From here the state is set to values the pending pass could not draw with: another target, a
    // small viewport, a scissor test and a colour mask without green and alpha. Any of it leaking
    // into the landing would spoil the stamp.
    glBindFramebuffer(GL_FRAMEBUFFER, other->getFBO());
    glViewport(1, 2, 3, 4);
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, callers->getName());
    // Unit 3 is left active while the caller's texture is bound on unit 0, so both the active unit
    // and the binding on the other unit have to be restored.
    glActiveTexture(GL_TEXTURE3);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    glDisable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);

    // Called directly, outside any render, so that the only GL work between setting the state and
    // reading it back is the landing itself.
    Renderer::landDeferredDraws();

    // The program starts at -1 because the expected answer is 0; a query that wrote nothing would
    // otherwise pass.
    GLint fbo = 0, viewport[4] = {0, 0, 0, 0}, program = -1, unit = 0, arrayBuffer = 0, src = 0, dst = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetIntegerv(GL_BLEND_SRC_RGB, &src);
    glGetIntegerv(GL_BLEND_DST_RGB, &dst);
    GLboolean mask[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_EQ(fbo, static_cast<GLint>(other->getFBO()));
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{1, 2, 3, 4}));
    EXPECT_EQ(program, 0);
    EXPECT_EQ(unit, GL_TEXTURE3);
    EXPECT_EQ(arrayBuffer, static_cast<GLint>(buffer));
    EXPECT_EQ(src, GL_ZERO);
    EXPECT_EQ(dst, GL_SRC_COLOR);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(std::vector<GLboolean>(mask, mask + 4),
              (std::vector<GLboolean>{GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE}));
    // Done after the active unit was checked, because it changes it: the binding query answers for
    // the active unit only.
    glActiveTexture(GL_TEXTURE0);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(callers->getName()));
    // And the pass did land, whole, with nothing of the caller's state.
    EXPECT_EQ(rawPixel(canvas, 4, 4), kRed);

    // GL state lasts as long as the context, so the unusual settings are undone before the
    // textures are released and TearDown runs.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_BLEND);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &buffer);
    callers->release();
    brush->release();
}

} // namespace
