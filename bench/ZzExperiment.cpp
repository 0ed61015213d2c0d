/*
 * Times raw GLES stamping of a 32 x 32 textured quad into a 512 x 512 texture, one draw and one
 * framebuffer round trip per iteration. Textures, framebuffer and program are built once, after
 * the harness has created its view; the loop then sets all its drawing state afresh for every
 * stamp, including the uniform lookup by name. The engine supplies only the view and the matrix
 * and vector types.
 */
#include "engine/app/Harness.h"
#include "engine/base/Geometry.h"
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <vector>
using namespace engine;
namespace {
constexpr int kCanvas = 512, kBrush = 32;
// Centres run from 16 to 495 on both axes, so a quad reaching 16 either way stays inside the
// canvas. Stamp 69 lands at x = 16 + 483 % 480 = 19 and y = 16 + 897 % 480 = 433.
Vec2 stampPlace(int64_t i) {
    return Vec2(static_cast<float>(16 + (i * 7) % 480), static_cast<float>(16 + (i * 13) % 480));
}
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

void BM_XOrigRawStamps(benchmark::State& state) {
    Harness harness({.frameWidth = 64, .frameHeight = 64});
    harness.createView();
    std::vector<uint8_t> pixels(kBrush * kBrush * 4, 255);
    GLuint brush = 0, target = 0, fbo = 0;
    glGenTextures(1, &brush);
    glBindTexture(GL_TEXTURE_2D, brush);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kBrush, kBrush, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
    // be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glGenTextures(1, &target);
    glBindTexture(GL_TEXTURE_2D, target);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kCanvas, kCanvas, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, kFragment));
    // Locations take effect at link time, so they are bound before glLinkProgram; the loop relies
    // on 0 and 1.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoord");
    glLinkProgram(program);
    Mat4 mvp = Mat4::orthographic(0, kCanvas, 0, kCanvas);
    const uint16_t indices[] = {0, 1, 2, 2, 3, 0};
    int64_t i = 0;
    for (auto _ : state) {
        Vec2 p = stampPlace(i++);
        const float h = kBrush / 2.0f;
        // Four floats per corner, x, y, u, v, give the 16-byte stride below. Stamp 0, centred on
        // (16, 16), covers 0 to 32 on both axes, with v running from 1 at the bottom to 0 at the
        // top.
        const float v[] = {p.x - h, p.y - h, 0, 1, p.x - h, p.y + h, 0, 0,
                           p.x + h, p.y + h, 1, 0, p.x + h, p.y - h, 1, 1};
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, kCanvas, kCanvas);
        glUseProgram(program);
        glUniformMatrix4fv(glGetUniformLocation(program, "u_mvp"), 1, GL_FALSE, mvp.m);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, brush);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // With no buffer bound, the attribute pointers are read as addresses in client memory;
        // otherwise they would be taken as offsets into the buffer.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, v);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, v + 2);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, indices);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // Waits for the queued drawing once the loop, and with it the timing, has ended.
    glFinish();
    state.SetItemsProcessed(i);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &target);
    glDeleteTextures(1, &brush);
}
BENCHMARK(BM_XOrigRawStamps);
}
