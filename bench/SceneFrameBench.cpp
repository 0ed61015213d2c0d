// Frame time of a scene of 200 sprites at 720 x 1280 against raw GLES drawing the same textured quads.
#include "engine/app/Harness.h"
#include "engine/render/GLView.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

constexpr int kSprites = 200;
constexpr int kWidth = 720, kHeight = 1280;

Texture2D* makeTexture() {
    std::vector<uint8_t> pixels(64 * 64 * 4, 200);
    auto* texture = new Texture2D();
    texture->initWithData(pixels.data(), 64, 64);
    return texture;
}

Vec2 placeOf(int i) { return Vec2(static_cast<float>(40 + (i * 37) % 640), static_cast<float>(40 + (i * 53) % 1200)); }

void BM_SceneFrame200Sprites(benchmark::State& state) {
    setLogEcho(false);
    Harness harness({.frameWidth = kWidth, .frameHeight = kHeight});
    harness.createView();
    Texture2D* texture = makeTexture();
    Scene* scene = Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(placeOf(i));
        sprite->setRotation(static_cast<float>(i));
        scene->addChild(sprite);
    }
    Director::getInstance()->runWithScene(scene);
    harness.step();
    for (auto _ : state) {
        harness.step();
        glFinish();
    }
    texture->release();
}
BENCHMARK(BM_SceneFrame200Sprites)->Unit(benchmark::kMillisecond);

const char* kVertex = "attribute vec2 a_position; attribute vec2 a_texCoord; uniform mat4 u_mvp;"
                      "varying vec2 v_uv; void main(){ v_uv = a_texCoord; gl_Position = u_mvp * vec4(a_position,0,1); }";
const char* kFragment = "precision mediump float; varying vec2 v_uv; uniform sampler2D u_tex;"
                        "void main(){ gl_FragColor = texture2D(u_tex, v_uv); }";

GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// The baseline: the same quads, pre-transformed on the CPU every frame, in one draw call.
void BM_RawGLES200Quads(benchmark::State& state) {
    Harness harness({.frameWidth = kWidth, .frameHeight = kHeight});
    harness.createView();
    Texture2D* texture = makeTexture();
    GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, kFragment));
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoord");
    glLinkProgram(program);
    Mat4 mvp = Mat4::orthographic(0, kWidth, 0, kHeight);
    std::vector<float> vertices(kSprites * 4 * 4);
    std::vector<uint16_t> indices;
    for (int i = 0; i < kSprites; ++i) {
        uint16_t b = static_cast<uint16_t>(i * 4);
        for (uint16_t k : {0, 1, 2, 2, 3, 0})
            indices.push_back(static_cast<uint16_t>(b + k));
    }
    for (auto _ : state) {
        for (int i = 0; i < kSprites; ++i) {
            AffineTransform t = AffineTransform::translation(placeOf(i).x, placeOf(i).y) *
                                AffineTransform::rotationDegrees(-static_cast<float>(i)) *
                                AffineTransform::translation(-32, -32);
            const Vec2 corners[4] = {{0, 0}, {0, 64}, {64, 64}, {64, 0}};
            const float uv[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
            for (int k = 0; k < 4; ++k) {
                Vec2 p = t.apply(corners[k]);
                float* v = &vertices[static_cast<size_t>((i * 4 + k) * 4)];
                v[0] = p.x;
                v[1] = p.y;
                v[2] = uv[k][0];
                v[3] = uv[k][1];
            }
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        glUniformMatrix4fv(glGetUniformLocation(program, "u_mvp"), 1, GL_FALSE, mvp.m);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture->getName());
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, vertices.data());
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, vertices.data() + 2);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, indices.data());
        glFinish();
    }
    texture->release();
}
BENCHMARK(BM_RawGLES200Quads)->Unit(benchmark::kMillisecond);

} // namespace
