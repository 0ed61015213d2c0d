// Frame time of skeletons updated (animated) and drawn at 720 x 1280, against raw GLES drawing the same
// textured quads with the same per-frame CPU transforms.
#include "engine/app/Harness.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 720, kHeight = 1280;
constexpr int kSkeletons = 10, kSlots = 40, kQuad = 32;

Vec2 placeOf(int skeleton) {
    return Vec2(180 + 360 * (skeleton % 2), 160 + 240 * (skeleton / 2));
}

// A skeleton of 40 bones in a ring round the root, one 32 x 32 region slot on each; "spin" turns the root
// and every bone, looped.
std::string skeletonJson() {
    std::string bones = R"({"name": "root"})", slots, skin, timelines;
    for (int i = 0; i < kSlots; ++i) {
        std::string n = std::to_string(i);
        bones += R"(, {"name": "b)" + n + R"(", "parent": "root", "x": 100, "rotation": )" +
                 std::to_string(i * 9) + "}";
        slots += std::string(i ? ", " : "") + R"({"name": "s)" + n + R"(", "bone": "b)" + n +
                 R"(", "attachment": "quad"})";
        skin += std::string(i ? ", " : "") + R"("s)" + n + R"(": {"quad": {"width": 32, "height": 32}})";
        timelines +=
            R"(, "b)" + n +
            R"(": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}, {"time": 2, "angle": 0}]})";
    }
    return R"({"bones": [)" + bones + R"(], "slots": [)" + slots + R"(], "skins": {"default": {)" + skin +
           R"(}}, "animations": {"spin": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.6667, "angle": 120},
               {"time": 1.3333, "angle": 240}, {"time": 2, "angle": 360}]})" +
           timelines + "}}}}";
}

// A resource folder with the page, the atlas and the skeleton, removed at the end.
struct Files {
    std::string dir;
    Files() {
        char pattern[] = "/tmp/skeleton-bench-XXXXXX";
        dir = mkdtemp(pattern) ? pattern : "/tmp";
        std::vector<unsigned char> pixels(kQuad * kQuad * 4, 200);
        Image image;
        image.initWithRawData(pixels.data(), pixels.size(), kQuad, kQuad, 8, false);
        image.saveToFile(dir + "/page.png", false);
        std::ofstream(dir + "/ring.atlas")
            << "page.png\nsize: 32, 32\nfilter: Linear, Linear\nquad\n  xy: 0, 0\n  size: 32, 32\n";
        std::ofstream(dir + "/ring.json") << skeletonJson();
    }
    ~Files() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

void BM_Skeletons10x40SlotsUpdatedAndDrawn(benchmark::State& state) {
    setLogEcho(false);
    Files files;
    Harness harness({.frameWidth = kWidth, .frameHeight = kHeight, .resourceRoot = files.dir});
    harness.createView();
    Scene* scene = Scene::create();
    for (int i = 0; i < kSkeletons; ++i) {
        SkeletonAnimation* node = SkeletonAnimation::createWithFile("ring.json", "ring.atlas", 1);
        if (!node) {
            state.SkipWithError("the skeleton did not load");
            return;
        }
        node->setPosition(placeOf(i));
        node->setAnimation(0, "spin", true);
        scene->addChild(node);
    }
    Director::getInstance()->runWithScene(scene);
    harness.step();
    for (auto _ : state) {
        harness.step();
        glFinish();
    }
    state.counters["quads"] = kSkeletons * kSlots;
}
BENCHMARK(BM_Skeletons10x40SlotsUpdatedAndDrawn)->Unit(benchmark::kMillisecond);

const char* kVertex =
    "attribute vec2 a_position; attribute vec2 a_texCoord; uniform mat4 u_mvp;"
    "varying vec2 v_uv; void main(){ v_uv = a_texCoord; gl_Position = u_mvp * vec4(a_position,0,1); }";
const char* kFragment = "precision mediump float; varying vec2 v_uv; uniform sampler2D u_tex;"
                        "void main(){ gl_FragColor = texture2D(u_tex, v_uv); }";

GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// The baseline: the same 400 quads, each turned about its skeleton's centre by the animation's angles on the
// CPU every frame, in one draw call.
void BM_RawGLES10x40Quads(benchmark::State& state) {
    Harness harness({.frameWidth = kWidth, .frameHeight = kHeight});
    harness.createView();
    std::vector<uint8_t> pixels(kQuad * kQuad * 4, 200);
    auto* texture = new Texture2D();
    texture->initWithData(pixels.data(), kQuad, kQuad);
    GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, kFragment));
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoord");
    glLinkProgram(program);
    Mat4 mvp = Mat4::orthographic(0, kWidth, 0, kHeight);
    const int quads = kSkeletons * kSlots;
    std::vector<float> vertices(static_cast<size_t>(quads) * 16);
    std::vector<uint16_t> indices;
    for (int i = 0; i < quads; ++i) {
        uint16_t b = static_cast<uint16_t>(i * 4);
        for (uint16_t k : {0, 1, 2, 2, 3, 0})
            indices.push_back(static_cast<uint16_t>(b + k));
    }
    float time = 0;
    for (auto _ : state) {
        time = std::fmod(time + 1.0f / 60, 2.0f);
        float rootAngle = 180 * time, boneAngle = 90 * (time < 1 ? time : 2 - time);
        for (int s = 0; s < kSkeletons; ++s)
            for (int i = 0; i < kSlots; ++i) {
                AffineTransform t = AffineTransform::translation(placeOf(s).x, placeOf(s).y) *
                                    AffineTransform::rotationDegrees(rootAngle + i * 9 + boneAngle) *
                                    AffineTransform::translation(100, 0);
                const Vec2 corners[4] = {{-16, -16}, {-16, 16}, {16, 16}, {16, -16}};
                const float uv[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
                for (int k = 0; k < 4; ++k) {
                    Vec2 p = t.apply(corners[k]);
                    float* v = &vertices[static_cast<size_t>(((s * kSlots + i) * 4 + k) * 4)];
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
    state.counters["quads"] = quads;
    texture->release();
}
BENCHMARK(BM_RawGLES10x40Quads)->Unit(benchmark::kMillisecond);

} // namespace
