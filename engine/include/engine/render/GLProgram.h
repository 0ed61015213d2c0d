// A linked GLSL ES 1.00 program with a uniform store of its own, applied at every draw with it.
//
// What the engine feeds every program (bound before linking, set by the renderer):
//   attribute vec4 a_position;   location 0: x, y in world design units (z = 0, w = 1)
//   attribute vec4 a_color;      location 1: the vertex colour, 0..1, premultiplied like the textures
//   attribute vec2 a_texCoord;   location 2: v = 0 is the texture's first stored row
//   uniform mat4 u_MVPMatrix;    the projection current when the batch is drawn
//   uniform sampler2D CC_Texture0;  the drawn node's own texture, always on texture unit 0
// The stock vertex shader (POSITION_TEXTURE_COLOR_VERT) writes
//   varying vec4 v_fragmentColor;  varying vec2 v_texCoord;
// so a fragment shader written against those two varyings pairs with it unchanged. A fragment shader that
// uses CC_Texture0 without declaring it gets the declaration.
//
// Uniform store: values set by name are kept and uploaded when the program next draws (the value in effect is
// the one set last before the draw). Names the compiler dropped, or that the program never had, are ignored
// without error. setUniformTexture gives each sampler name its own texture unit, 1 and up, in the order the
// names are first set; the texture is bound on that unit at every draw.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <GLES2/gl2.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GLProgram : public Ref {
public:
    // Keys of the stock programs in GLProgramCache.
    static const char* const SHADER_POSITION_TEXTURE_COLOR; // "posTexColor": texture x vertex colour
    static const char* const SHADER_POSITION_COLOR;         // "posColor": vertex colour only (colour layers)
    // "posTex": the texture alone, what posTexColor draws with white opaque vertices; the renderer uses it
    // so.
    static const char* const SHADER_POSITION_TEXTURE;

    static const char* const ATTRIBUTE_NAME_POSITION;  // "a_position"
    static const char* const ATTRIBUTE_NAME_COLOR;     // "a_color"
    static const char* const ATTRIBUTE_NAME_TEX_COORD; // "a_texCoord"
    enum VertexAttrib : GLuint {
        VERTEX_ATTRIB_POSITION = 0,
        VERTEX_ATTRIB_COLOR = 1,
        VERTEX_ATTRIB_TEX_COORD = 2
    };
    static const char* const UNIFORM_NAME_MVP_MATRIX; // "u_MVPMatrix"
    static const char* const UNIFORM_NAME_SAMPLER0;   // "CC_Texture0"

    // Stock sources.
    static const char* const POSITION_TEXTURE_COLOR_VERT;
    static const char* const POSITION_TEXTURE_COLOR_FRAG;
    static const char* const POSITION_COLOR_FRAG;
    static const char* const POSITION_TEXTURE_FRAG;

    // Compiled and linked, autoreleased; null (logged) when either step fails.
    static GLProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource);

    GLProgram() = default;
    ~GLProgram() override;

    // Compiles both shaders and binds the attribute locations; false (logged, see getLastLog) on failure.
    bool initWithByteArrays(const char* vertexSource, const char* fragmentSource);
    // False (logged) on failure. Relinking starts the uniform store afresh.
    bool link();
    bool isLinked() const { return _linked; }
    // The compile or link log of the last failure; empty when nothing failed.
    const std::string& getLastLog() const { return _lastLog; }
    GLuint getProgram() const { return _program; }

    // For drawing by hand: makes the program current, uploads the store and binds its textures.
    void use();

    void setUniformInt(const std::string& name, int value);
    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec2(const std::string& name, float x, float y);
    void setUniformVec3(const std::string& name, float x, float y, float z);
    void setUniformVec4(const std::string& name, float x, float y, float z, float w);
    void setUniformVec4(const std::string& name, const Color4F& colour);
    // Zero unbinds the unit.
    void setUniformTexture(const std::string& name, GLuint textureId);

    // True when the linked program has the uniform (it survived compilation).
    bool hasUniform(const std::string& name) const;

    // Renderer side. The program must be current: uploads the projection if it changed and every changed
    // value.
    void applyUniforms(const Mat4& projection);
    struct SamplerBinding {
        GLint unit;
        GLuint texture;
    };
    // The textures to bind on units 1 and up for a draw.
    const std::vector<SamplerBinding>& getSamplerBindings() const { return _samplerBindings; }

private:
    struct Uniform {
        bool isTexture = false;
        bool isInt = false;
        int count = 0;
        float f[4] = {0, 0, 0, 0};
        GLint i[4] = {0, 0, 0, 0};
        GLint unit = -1;
        GLint location = -1;
        GLenum type = 0;
        bool dirty = true;
    };
    struct ActiveUniform {
        GLint location;
        GLenum type;
    };
    Uniform* store(const std::string& name);
    bool holds(const std::string& name, bool isInt, const float f[4], GLint i) const;
    void upload(const std::string& name, Uniform& uniform);
    void clear();

    GLuint _program = 0;
    unsigned _contextGeneration = 0; // the context the GL names belong to
    GLuint _vertexShader = 0;
    GLuint _fragmentShader = 0;
    bool _linked = false;
    std::string _lastLog;
    std::map<std::string, ActiveUniform, std::less<>> _active;
    std::map<std::string, Uniform, std::less<>> _uniforms;
    std::vector<SamplerBinding> _samplerBindings;
    GLint _nextUnit = 1;
    GLint _mvpLocation = -1;
    bool _projectionUploaded = false;
    Mat4 _uploadedProjection;
    bool _dirty = false;
};

} // namespace engine
