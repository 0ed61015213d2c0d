// The raw-GLES side of the baselines: what a hand-written GLES 2 renderer does to draw the same textured
// quads, without the engine's scene graph, command queue or state tracking.
//
//   rawgles::QuadProgram program;
//   rawgles::QuadBatch quads;
//   quads.add(AffineTransform::translation(10, 20), 64, 64);   // every frame, transformed on the CPU
//   rawgles::bindTarget(0, 720, 1280);                          // framebuffer and viewport
//   program.use(Mat4::orthographic(0, 720, 0, 1280));
//   quads.draw(texture);                                        // one call, premultiplied-alpha blending
#pragma once

#include "engine/base/Geometry.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

namespace rawgles {

// A linked program of the two sources, a_position bound to location 0 and a_texCoord to 1.
GLuint makeProgram(const char* vertexSource, const char* fragmentSource);

// Textured quads without vertex colour: a_position at location 0, a_texCoord at 1, the projection in u_mvp.
class QuadProgram {
public:
    QuadProgram();
    ~QuadProgram();
    QuadProgram(const QuadProgram&) = delete;
    QuadProgram& operator=(const QuadProgram&) = delete;

    // Makes the program current with the projection.
    void use(const engine::Mat4& mvp) const;

private:
    GLuint _program = 0;
    GLint _mvp = -1;
};

// Quads as interleaved x, y, u, v floats in client memory, with the indices of their triangles.
class QuadBatch {
public:
    // A width x height quad placed by the transform, its corners bottom-left, top-left, top-right,
    // bottom-right, showing the whole texture upright.
    void add(const engine::AffineTransform& transform, float width, float height);
    // A quad of the corners in that order.
    void addCorners(const engine::Vec2 corners[4]);
    void clear() { _vertices.clear(); }
    size_t size() const { return _vertices.size() / 16; }
    // One draw call of every quad, with the texture on unit 0 and (ONE, ONE_MINUS_SRC_ALPHA) blending.
    void draw(GLuint texture);

private:
    std::vector<float> _vertices;
    std::vector<uint16_t> _indices;
};

// A width x height RGBA texture of the pixels (rows in order), linear filtering, clamped to the edge.
GLuint makeTexture(const std::vector<uint8_t>& rgba, int width, int height);
// The same of one byte value throughout.
GLuint makeTexture(int width, int height, uint8_t value);

// Binds the framebuffer with viewport (0, 0, width, height).
void bindTarget(GLuint fbo, int width, int height);
// Clears the bound target to transparent.
void clearTarget();

// An offscreen RGBA target: a texture and its framebuffer object, transparent when made.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    GLuint getFBO() const { return _fbo; }
    // Binds the canvas with its viewport.
    void bind() const;
    // Transparent again; the screen is bound afterwards.
    void clear() const;
    // Its pixels, rows bottom-up; the screen is bound afterwards.
    std::vector<uint8_t> pixels() const;

private:
    GLuint _texture = 0, _fbo = 0;
    int _width, _height;
};

} // namespace rawgles
