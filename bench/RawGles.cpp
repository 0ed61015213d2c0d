/*
 * Draws textured quads with plain GLES 2 calls and supplies the textures and offscreen targets for
 * them. QuadBatch collects corners already transformed on the CPU, QuadProgram applies the
 * projection, and draw submits the batch from client memory in one call. The two meet only through
 * attribute locations 0 and 1, which makeProgram fixes. A target and the program must be bound
 * before draw, and every object here needs a current GL context from construction to destruction.
 */
#include "RawGles.h"

namespace rawgles {

namespace {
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
} // namespace

// The shaders can be deleted once linked: GL keeps an attached shader alive until its program
// goes.
GLuint makeProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint program = glCreateProgram();
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource),
           fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute locations take effect only at link time, so these must come before glLinkProgram.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoord");
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

QuadProgram::QuadProgram() {
    _program = makeProgram(kVertex, kFragment);
    // Looked up once, as any hand-written renderer would.
    _mvp = glGetUniformLocation(_program, "u_mvp");
}

QuadProgram::~QuadProgram() {
    glDeleteProgram(_program);
}

// glUniformMatrix4fv writes to the current program, hence glUseProgram first. GLES 2 accepts only
// GL_FALSE for transpose, so the matrix must be column-major.
void QuadProgram::use(const engine::Mat4& mvp) const {
    glUseProgram(_program);
    glUniformMatrix4fv(_mvp, 1, GL_FALSE, mvp.m);
}

void QuadBatch::add(const engine::AffineTransform& transform, float width, float height) {
    const engine::Vec2 corners[4] = {transform.apply({0, 0}), transform.apply({0, height}),
                                     transform.apply({width, height}), transform.apply({width, 0})};
    addCorners(corners);
}

void QuadBatch::addCorners(const engine::Vec2 corners[4]) {
    // In the corner order bottom-left, top-left, top-right, bottom-right, v is 1 at the bottom and
    // 0 at the top, so the first uploaded row shows at the top.
    const float uv[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (int k = 0; k < 4; ++k)
        _vertices.insert(_vertices.end(), {corners[k].x, corners[k].y, uv[k][0], uv[k][1]});
    // Indices depend only on a quad's position in the batch, so they survive clear() and grow only
    // when a batch exceeds the largest so far. The second quad starts at 6 / 6 * 4 = 4 and gets 4,
    // 5, 6, 6, 7, 4. Sixteen-bit indices cover 65536 vertices, or 16384 quads.
    while (_indices.size() < size() * 6) {
        const uint16_t b = static_cast<uint16_t>(_indices.size() / 6 * 4);
        _indices.insert(_indices.end(), {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2),
                                         static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3), b});
    }
}

void QuadBatch::draw(GLuint texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // With a buffer bound, the pointers below would be read as offsets into it; binding 0 makes
    // them client memory addresses.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    // Stride is 16 bytes, four floats per vertex, with u and v starting two floats in. The vectors
    // must stay unchanged until glDrawElements has read them.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, _vertices.data());
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, _vertices.data() + 2);
    // The count comes from size(), not from _indices, which may still hold entries from a larger
    // earlier batch.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(size() * 6), GL_UNSIGNED_SHORT, _indices.data());
}

// The value fills alpha as well as colour, so 128 gives a half-transparent white in premultiplied
// form.
GLuint makeTexture(int width, int height, uint8_t value) {
    return makeTexture(
        std::vector<uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, value), width,
        height);
}

// Needs width * height * 4 bytes. The new texture stays bound to the active unit, and the caller
// owns it.
GLuint makeTexture(const std::vector<uint8_t>& rgba, int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

void bindTarget(GLuint fbo, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
}

void clearTarget() {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

Canvas::Canvas(int width, int height) : _width(width), _height(height) {
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with just level 0 the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
    // Storage allocated from a null pointer has undefined contents, so it is cleared while the
    // framebuffer is bound.
    clearTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Canvas::bind() const {
    bindTarget(_fbo, _width, _height);
}

// The viewport keeps the canvas's size afterwards, so drawing to the screen needs bindTarget
// first; the same holds after pixels().
void Canvas::clear() const {
    bind();
    clearTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> Canvas::pixels() const {
    std::vector<uint8_t> bytes(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4);
    bind();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return bytes;
}

Canvas::~Canvas() {
    glDeleteFramebuffers(1, &_fbo);
    glDeleteTextures(1, &_texture);
}

} // namespace rawgles
