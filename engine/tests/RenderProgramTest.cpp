// Programs: fragment shaders written against the stock vertex shader's varyings, the per-program uniform
// store, extra samplers, dropped uniforms, build failures and the program cache.
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "kit/Pictures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

constexpr int kSize = 32;

// Written the way the painters write theirs: precision block, the two varyings, samplers and uniforms of
// their own, the node's texture through CC_Texture0.
const char* kGainShader = R"(
#ifdef GL_ES
precision highp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
uniform sampler2D s_second;
uniform float f_gain;
uniform int i_mode;
uniform vec2 v_pair;
uniform vec4 v_colour;
uniform float f_unused;
void main() {
    vec4 own = texture2D(CC_Texture0, v_texCoord);
    vec4 second = texture2D(s_second, v_texCoord);
    if (i_mode == 1) {
        gl_FragColor = vec4(v_pair, v_colour.b, v_colour.a);
    } else {
        gl_FragColor = vec4(f_gain, second.g, own.b, 1.0) * v_fragmentColor;
    }
}
)";

// Draws into the headless view's own window instead of a frame buffer. A test sets uniforms on a
// program, queues quads with draw(), calls render() and reads the result with pixel().
class RenderProgram : public ::testing::Test {
protected:
    void SetUp() override {
        view = GLView::createHeadless("program-test", kSize, kSize);
        ASSERT_NE(view, nullptr);
        view->retain();
        renderer = new Renderer();
        renderer->pushProjection(Mat4::orthographic(0, kSize, 0, kSize));
    }
    void TearDown() override {
        // The renderer and the pooled programs free their GL objects here, so the view with its
        // context must still exist.
        delete renderer;
        AutoreleasePool::getInstance()->clear();
        // SetUp stops at its first failed assertion, possibly with no view, and TearDown runs all
        // the same.
        if (view)
            view->release();
    }

    Texture2D* solid(Color4B c) { return kit::solidTexture(2, 2, c); }
    // Only queues the quad; nothing is drawn until the test calls render(), which leaves room to
    // change uniforms in between. Blending is off, so the shader's output reaches the window
    // unmixed, alpha included.
    void draw(GLProgram* program, GLuint texture, float x, float y, float w, float h) {
        const Color4B white(255, 255, 255, 255);
        V2F_C4B_T2F q[4] = {{x, y, white, 0, 1},
                            {x, y + h, white, 0, 0},
                            {x + w, y + h, white, 1, 0},
                            {x + w, y, white, 1, 1}};
        renderer->addQuad(0, texture, program, BlendFunc::DISABLE, q);
    }
    Color4B pixel(int x, int y) {
        std::vector<uint8_t> p = view->readPixels(x, y, 1, 1);
        return Color4B(p[0], p[1], p[2], p[3]);
    }
    // Allows a difference of one, since a value such as 0.5 * 255 = 127.5 may round either way.
    static void expectNear(Color4B actual, Color4B expected) {
        EXPECT_NEAR(actual.r, expected.r, 1);
        EXPECT_NEAR(actual.g, expected.g, 1);
        EXPECT_NEAR(actual.b, expected.b, 1);
        EXPECT_NEAR(actual.a, expected.a, 1);
    }
    // Builds a new program on each call, so two calls give two separate uniform stores. Until
    // i_mode is set it is 0, and the shader writes the gain as red, the second texture's green and
    // the node texture's blue.
    GLProgram* gainProgram() {
        GLProgram* program =
            GLProgram::createWithByteArrays(GLProgram::POSITION_TEXTURE_COLOR_VERT, kGainShader);
        EXPECT_NE(program, nullptr);
        return program;
    }

    GLView* view = nullptr;
    Renderer* renderer = nullptr;
};

TEST_F(RenderProgram, CustomShaderUsesItsFloatUniformAndASecondSampler) {
    GLProgram* program = gainProgram();
    ASSERT_NE(program, nullptr);
    Texture2D* own = solid(Color4B(0, 0, 200, 255));
    Texture2D* second = solid(Color4B(0, 90, 0, 255));
    program->setUniformTexture("s_second", second->getName());
    program->setUniformFloat("f_gain", 0.5f);
    draw(program, own->getName(), 0, 0, kSize, kSize);
    renderer->render();
    // Each channel proves one input: 0.5 * 255 gives red 128, green 90 comes from the second
    // texture and blue 200 from the node's own.
    expectNear(pixel(16, 16), Color4B(128, 90, 200, 255));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderProgram, TwoProgramsKeepTheirOwnValuesAndTheValueAtDrawTimeCounts) {
    GLProgram* a = gainProgram();
    GLProgram* b = gainProgram();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    Texture2D* own = solid(Color4B(0, 0, 0, 255));
    a->setUniformFloat("f_gain", 0.25f);
    b->setUniformFloat("f_gain", 0.75f);
    draw(a, own->getName(), 0, 0, 16, 16);
    // Both programs come from the same source, so if values were shared this quad would show the
    // other program's gain.
    draw(b, own->getName(), 16, 0, 16, 16);
    // Set after the add: the draw happens at render, with this value.
    a->setUniformFloat("f_gain", 0.5f);
    renderer->render();
    // Red 128 is the 0.5 set after the quad was queued; the earlier 0.25 would have given 64. The
    // other program gives 0.75 * 255 = 191.
    EXPECT_NEAR(pixel(8, 8).r, 128, 1);
    EXPECT_NEAR(pixel(24, 8).r, 191, 1);

    // A later render with a changed value; the other program is untouched.
    a->setUniformFloat("f_gain", 1.0f);
    // The second pair goes into the upper half, clear of the quads already drawn.
    draw(a, own->getName(), 0, 16, 16, 16);
    draw(b, own->getName(), 16, 16, 16, 16);
    renderer->render();
    EXPECT_EQ(pixel(8, 24).r, 255);
    EXPECT_NEAR(pixel(24, 24).r, 191, 1);
}

TEST_F(RenderProgram, IntVecAndColourUniformsReachTheShader) {
    GLProgram* program = gainProgram();
    ASSERT_NE(program, nullptr);
    // Mode 1 makes the shader write the uniforms straight out, without any texture.
    program->setUniformInt("i_mode", 1);
    program->setUniformVec2("v_pair", Vec2(0.2f, 0.4f));
    program->setUniformVec4("v_colour", Color4F(Color4B(0, 0, 153, 204)));
    draw(program, solid(Color4B(0, 0, 0, 255))->getName(), 0, 0, kSize, kSize);
    renderer->render();
    // The pair gives 0.2 * 255 = 51 and 0.4 * 255 = 102; blue and alpha are the colour's own 153
    // and 204 after the trip through floats.
    expectNear(pixel(4, 4), Color4B(51, 102, 153, 204));
}

TEST_F(RenderProgram, UniformsTheProgramDoesNotHaveAreIgnoredQuietly) {
    GLProgram* program = gainProgram();
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(program->hasUniform("f_gain"));
    EXPECT_FALSE(program->hasUniform("f_unused")); // declared, never read: the compiler drops it
    // Starts after the program is built, so only the setters and the draw can add lines to it.
    LogCapture capture;
    program->setUniformFloat("f_unused", 3.0f);
    program->setUniformInt("no_such_uniform", 1);
    program->setUniformTexture("s_no_such_sampler", 7);
    program->setUniformVec4("v_missing", 1, 2, 3, 4);
    program->setUniformFloat("f_gain", 1.0f);
    draw(program, solid(Color4B(0, 0, 0, 255))->getName(), 0, 0, kSize, kSize);
    renderer->render();
    // No warning is wanted: a caller may set the same uniforms on several programs, some of which
    // lack them.
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(pixel(4, 4).r, 255);
    // A sampler the program lacks must not be recorded, or it would use up a texture unit and be
    // bound at each draw.
    EXPECT_TRUE(program->getSamplerBindings().empty());
}

TEST_F(RenderProgram, SamplersTakeUnitsFromOneInTheOrderFirstSet) {
    const char* threeSamplers = R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D s_a;
uniform sampler2D s_b;
uniform sampler2D s_c;
void main() {
    gl_FragColor = vec4(texture2D(s_c, v_texCoord).r, texture2D(s_a, v_texCoord).g, texture2D(s_b, v_texCoord).b, 1.0);
}
)";
    GLProgram* program =
        GLProgram::createWithByteArrays(GLProgram::POSITION_TEXTURE_COLOR_VERT, threeSamplers);
    ASSERT_NE(program, nullptr);
    Texture2D* red = solid(Color4B(255, 0, 0, 255));
    Texture2D* green = solid(Color4B(0, 255, 0, 255));
    Texture2D* blue = solid(Color4B(0, 0, 255, 255));
    // The setting order, c, a, b, differs from the order of declaration, a, b, c, so the units
    // show which of the two counts. Unit 0 is left for the node's texture.
    program->setUniformTexture("s_c", red->getName());
    program->setUniformTexture("s_a", blue->getName());
    program->setUniformTexture("s_b", blue->getName());
    program->setUniformTexture("s_a", green->getName()); // same unit, new texture
    // Expected are three entries, not four: setting s_a again changed its texture to green and
    // kept unit 2.
    const auto& bindings = program->getSamplerBindings();
    ASSERT_EQ(bindings.size(), 3u);
    EXPECT_EQ(bindings[0].unit, 1);
    EXPECT_EQ(bindings[0].texture, red->getName());
    EXPECT_EQ(bindings[1].unit, 2);
    EXPECT_EQ(bindings[1].texture, green->getName());
    EXPECT_EQ(bindings[2].unit, 3);
    // The node texture is 0 because the shader reads only its own three samplers.
    draw(program, 0, 0, 0, kSize, kSize);
    renderer->render();
    // White needs all three to be right: red through s_c, green through s_a and blue through s_b.
    // Had s_a kept its first, blue texture, the green channel would be 0.
    EXPECT_EQ(pixel(4, 4), Color4B(255, 255, 255, 255));
}

TEST_F(RenderProgram, UndeclaredCCTexture0IsDeclaredForTheShader) {
    // The source starts with a #version line, which GLSL requires to come before everything else,
    // so the added declaration has to go below it.
    const char* undeclared = R"(#version 100
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() { gl_FragColor = texture2D(CC_Texture0, v_texCoord) * v_fragmentColor; }
)";
    GLProgram* program = GLProgram::createWithByteArrays(GLProgram::POSITION_TEXTURE_COLOR_VERT, undeclared);
    ASSERT_NE(program, nullptr) << (program ? "" : "see the log");
    draw(program, solid(Color4B(10, 20, 30, 255))->getName(), 0, 0, kSize, kSize);
    renderer->render();
    // The vertex colour is white, so the product is the texture's own colour and can be compared
    // exactly.
    EXPECT_EQ(pixel(4, 4), Color4B(10, 20, 30, 255));
}

TEST_F(RenderProgram, BuildFailuresAreLoggedAndKept) {
    struct Case {
        const char* what;
        const char* vertex;
        const char* fragment;
        const char* logged;
    };
    // The first two cases fail in one compiler each. In the third both shaders compile, and only
    // the link finds that no vertex shader output feeds v_other.
    const Case cases[] = {
        {"fragment syntax", GLProgram::POSITION_TEXTURE_COLOR_VERT,
         "void main() { gl_FragColor = vec4(1.0) }", "fragment shader does not compile"},
        {"vertex syntax", "void main() { gl_Position = ; }", GLProgram::POSITION_COLOR_FRAG,
         "vertex shader does not compile"},
        {"varying missing from the vertex shader", GLProgram::POSITION_TEXTURE_COLOR_VERT,
         "precision mediump float; varying vec3 v_other; void main() { gl_FragColor = vec4(v_other, 1.0); }",
         "does not link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture capture;
        // The factory returns null and so leaves no object to ask for the reason; the same build
        // is repeated by hand below to read the kept log.
        EXPECT_EQ(GLProgram::createWithByteArrays(c.vertex, c.fragment), nullptr);
        EXPECT_TRUE(capture.contains(c.logged));
        GLProgram program;
        // A failed compile skips the link, so the log checked next belongs to the step that
        // actually failed.
        bool built = program.initWithByteArrays(c.vertex, c.fragment) && program.link();
        EXPECT_FALSE(built);
        EXPECT_FALSE(program.getLastLog().empty());
        EXPECT_FALSE(program.isLinked());
    }
}

TEST_F(RenderProgram, CacheReplacesUnderAKeyAndBuildsTheStockPrograms) {
    GLProgramCache* cache = GLProgramCache::getInstance();
    GLProgram* stock = cache->getGLProgram(GLProgram::SHADER_POSITION_TEXTURE_COLOR);
    ASSERT_NE(stock, nullptr);
    // The second request must return the same object, so a stock program is built once and then
    // shared.
    EXPECT_EQ(cache->getGLProgram(GLProgram::SHADER_POSITION_TEXTURE_COLOR), stock);
    ASSERT_NE(cache->getGLProgram(GLProgram::SHADER_POSITION_COLOR), nullptr);
    EXPECT_EQ(cache->getGLProgram("kScribbleShaderName0x1"), nullptr);

    GLProgram* first = gainProgram();
    GLProgram* second = gainProgram();
    // Keeps the first program alive through the replacement, so that its count can still be read
    // afterwards.
    first->retain();
    cache->addGLProgram(first, "kScribbleShaderName0x1");
    EXPECT_EQ(first->getReferenceCount(), 3u); // ours, the pool's, the cache's
    cache->addGLProgram(second, "kScribbleShaderName0x1");
    EXPECT_EQ(cache->getGLProgram("kScribbleShaderName0x1"), second);
    // Replacing the entry released the cache's reference; the pool's and the one taken above
    // remain.
    EXPECT_EQ(first->getReferenceCount(), 2u);
    first->release();

    // Drawing with the stock textured program: texture times vertex colour.
    const Color4B half(128, 128, 128, 128);
    // Vertex colours are premultiplied too: 128 in all four channels is white at half strength.
    V2F_C4B_T2F q[4] = {{0, 0, half, 0, 1}, {0, 8, half, 0, 0}, {8, 8, half, 1, 0}, {8, 0, half, 1, 1}};
    renderer->addQuad(0, solid(Color4B(255, 0, 255, 255))->getName(), stock, BlendFunc::ALPHA_PREMULTIPLIED,
                      q);
    renderer->render();
    // Magenta times one half gives 255 * 128 / 255 = 128 in red, blue and alpha, and green stays
    // 0.
    expectNear(pixel(4, 4), Color4B(128, 0, 128, 128));
}

} // namespace
