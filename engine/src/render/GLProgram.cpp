/*
 * Compiles and links a pair of shaders and holds the values of their uniforms until they are sent
 * to GL. initWithByteArrays comes before link, and link lists the active uniforms, the only names
 * the setters accept. A setter stores a value and marks it dirty; applyUniforms, with the program
 * in use, sends what is dirty. The renderer may still hold draws queued under the old state, so
 * changing a uniform, linking and clearing land those draws first. Unit 0 is meant for the node's
 * texture, and textures set by name take units from 1 up.
 */
#include "engine/render/GLProgram.h"

#include "engine/base/Log.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"

#include <cstring>
#include <regex>

namespace engine {

namespace {
// The length GL reports counts the terminating zero, and 0 means there is no log. Trailing zeros
// and newlines come off so that the text fits into a log message.
std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        glGetShaderInfoLog(shader, length, nullptr, &text[0]);
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n'))
        text.pop_back();
    return text;
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        glGetProgramInfoLog(program, length, nullptr, &text[0]);
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n'))
        text.pop_back();
    return text;
}

// Fragment shaders may sample the node's texture through CC_Texture0 without declaring it; the declaration
// goes after any leading #version / #extension lines, which must stay first.
std::string withStockSampler(const char* source) {
    std::string text(source);
    if (text.find(GLProgram::UNIFORM_NAME_SAMPLER0) == std::string::npos)
        return text;
    static const std::regex declared(R"(uniform\s+(lowp\s+|mediump\s+|highp\s+)?sampler2D\s+CC_Texture0\b)");
    // A second declaration in the same scope would not compile, so a shader that has its own is
    // returned unchanged.
    if (std::regex_search(text, declared))
        return text;
    size_t insertAt = 0;
    size_t pos = 0;
    // Walks line by line and moves insertAt past each directive; blank lines are stepped over
    // without moving it, and the first other line ends the walk. If the text starts with the line
    // "#version 100", insertAt becomes 13, counting its newline, and the declaration becomes the
    // second line.
    while (pos < text.size()) {
        size_t lineEnd = text.find('\n', pos);
        size_t next = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
        size_t first = text.find_first_not_of(" \t\r", pos);
        if (first != std::string::npos && first < next && text[first] != '\n') {
            if (text.compare(first, 8, "#version") != 0 && text.compare(first, 10, "#extension") != 0)
                break;
            insertAt = next;
        }
        pos = next;
    }
    std::string declaration = "uniform sampler2D CC_Texture0;\n";
    // After a directive that ends the text without a newline, the declaration would become part of
    // that directive's line.
    if (insertAt > 0 && text[insertAt - 1] != '\n')
        declaration = "\n" + declaration;
    text.insert(insertAt, declaration);
    return text;
}

bool isSampler(GLenum type) {
    return type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE;
}

int componentCount(GLenum type) {
    switch (type) {
    case GL_FLOAT_VEC2:
    case GL_INT_VEC2:
    case GL_BOOL_VEC2:
        return 2;
    case GL_FLOAT_VEC3:
    case GL_INT_VEC3:
    case GL_BOOL_VEC3:
        return 3;
    case GL_FLOAT_VEC4:
    case GL_INT_VEC4:
    case GL_BOOL_VEC4:
        return 4;
    default:
        return 1;
    }
}

bool isFloatType(GLenum type) {
    return type == GL_FLOAT || type == GL_FLOAT_VEC2 || type == GL_FLOAT_VEC3 || type == GL_FLOAT_VEC4;
}

// Returns 0 on failure, having put the compiler's log into failure and deleted the shader; on
// success failure is left alone.
GLuint compile(GLenum kind, const std::string& source, std::string& failure) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        failure = shaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

GLProgram* GLProgram::createWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    return createAutoreleasedWith(new (std::nothrow) GLProgram(), [&](GLProgram* program) {
        return program->initWithByteArrays(vertexSource, fragmentSource) && program->link();
    });
}

GLProgram::~GLProgram() {
    clear();
}

void GLProgram::clear() {
    Renderer::landDeferredDraws();
    // Names from an ended context may be other objects' in the current one.
    if (_contextGeneration != GLView::getContextGeneration())
        _vertexShader = _fragmentShader = _program = 0;
    if (_vertexShader)
        glDeleteShader(_vertexShader);
    if (_fragmentShader)
        glDeleteShader(_fragmentShader);
    if (_program)
        glDeleteProgram(_program);
    _vertexShader = _fragmentShader = _program = 0;
    _linked = false;
}

bool GLProgram::initWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    clear();
    _lastLog.clear();
    if (!vertexSource || !fragmentSource) {
        _lastLog = "missing shader source";
        log("GLProgram: %s", _lastLog.c_str());
        return false;
    }
    std::string failure;
    // Taken before the first GL object is made, so that the clear on the failure path below sees
    // the current generation and deletes the vertex shader instead of just dropping its name.
    _contextGeneration = GLView::getContextGeneration();
    _vertexShader = compile(GL_VERTEX_SHADER, vertexSource, failure);
    if (!_vertexShader) {
        _lastLog = "vertex shader: " + failure;
        log("GLProgram: the vertex shader does not compile:\n%s", failure.c_str());
        return false;
    }
    _fragmentShader = compile(GL_FRAGMENT_SHADER, withStockSampler(fragmentSource), failure);
    if (!_fragmentShader) {
        _lastLog = "fragment shader: " + failure;
        log("GLProgram: the fragment shader does not compile:\n%s", failure.c_str());
        clear();
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, _vertexShader);
    glAttachShader(_program, _fragmentShader);
    // Attribute locations take effect at the next link, so they have to be bound before link runs.
    glBindAttribLocation(_program, VERTEX_ATTRIB_POSITION, ATTRIBUTE_NAME_POSITION);
    glBindAttribLocation(_program, VERTEX_ATTRIB_COLOR, ATTRIBUTE_NAME_COLOR);
    glBindAttribLocation(_program, VERTEX_ATTRIB_TEX_COORD, ATTRIBUTE_NAME_TEX_COORD);
    return true;
}

bool GLProgram::link() {
    if (!_program) {
        _lastLog = "nothing to link";
        log("GLProgram: link without compiled shaders");
        return false;
    }
    Renderer::landDeferredDraws();
    glLinkProgram(_program);
    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    // A deleted shader that is still attached lives on until its program goes, so this only gives
    // up the names held here. They go whether or not the link succeeded.
    if (_vertexShader)
        glDeleteShader(_vertexShader);
    if (_fragmentShader)
        glDeleteShader(_fragmentShader);
    _vertexShader = _fragmentShader = 0;
    // A link resets the uniforms in GL and may move their locations, so everything recorded for
    // the earlier one is dropped. Values and textures set before a relink must be set again.
    _active.clear();
    _uniforms.clear();
    _samplerBindings.clear();
    _nextUnit = 1;
    _mvpLocation = -1;
    _projectionUploaded = false;
    _dirty = false;
    if (ok != GL_TRUE) {
        _linked = false;
        const std::string failure = programLog(_program);
        _lastLog = "link: " + failure;
        log("GLProgram: the program does not link:\n%s", failure.c_str());
        return false;
    }
    _linked = true;
    _lastLog.clear();

    GLint count = 0, maxLength = 0;
    glGetProgramiv(_program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(_program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    std::vector<char> name(static_cast<size_t>(maxLength > 0 ? maxLength : 1) + 1);
    for (GLint index = 0; index < count; ++index) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(_program, static_cast<GLuint>(index), static_cast<GLsizei>(name.size()), &length,
                           &size, &type, name.data());
        std::string uniformName(name.data(), static_cast<size_t>(length));
        // Arrays answer as "name[0]"; the store addresses their first element by the plain name.
        if (uniformName.size() > 3 && uniformName.compare(uniformName.size() - 3, 3, "[0]") == 0)
            uniformName.resize(uniformName.size() - 3);
        // A uniform without a location, such as a built-in one, gives -1 and stays out of _active,
        // so the setters ignore it.
        GLint location = glGetUniformLocation(_program, uniformName.c_str());
        if (location >= 0)
            _active[uniformName] = ActiveUniform{location, type};
    }
    auto mvp = _active.find(UNIFORM_NAME_MVP_MATRIX);
    if (mvp != _active.end())
        _mvpLocation = mvp->second.location;
    // The node's texture is on unit 0 whatever the shader calls it; GLSL starts every sampler at 0 anyway.
    setUniformInt(UNIFORM_NAME_SAMPLER0, 0);
    return true;
}

bool GLProgram::hasUniform(const std::string& name) const {
    return _active.count(name) > 0;
}

// Returns the entry for a setter to fill, or null for a name that is not active in the linked
// program, which makes setting such a name a quiet no-op. The setter writes its values after this
// returns, hence after the pending draws have landed.
GLProgram::Uniform* GLProgram::store(const std::string& name) {
    auto active = _active.find(name);
    if (active == _active.end())
        return nullptr;
    // Batches still pending with this program were queued under the old values.
    Renderer::landDeferredDraws();
    Uniform& uniform = _uniforms[name];
    uniform.location = active->second.location;
    uniform.type = active->second.type;
    uniform.dirty = true;
    _dirty = true;
    return &uniform;
}

// Setting the value a uniform already holds changes nothing a pending batch would draw, so it lands none.
bool GLProgram::holds(const std::string& name, bool isInt, const float f[4], GLint i) const {
    auto it = _uniforms.find(name);
    // An entry of another kind counts as different even when the numbers agree: after
    // setUniformInt with 1, setUniformFloat with 1 is stored again.
    if (it == _uniforms.end() || it->second.isTexture || it->second.isInt != isInt)
        return false;
    const Uniform& u = it->second;
    if (isInt)
        return u.count == 1 && u.i[0] == i;
    return u.f[0] == f[0] && u.f[1] == f[1] && u.f[2] == f[2] && u.f[3] == f[3];
}

void GLProgram::setUniformInt(const std::string& name, int value) {
    if (holds(name, true, nullptr, value))
        return;
    if (Uniform* u = store(name)) {
        u->isTexture = false;
        u->isInt = true;
        u->count = 1;
        u->i[0] = value;
        u->f[0] = static_cast<float>(value);
    }
}

void GLProgram::setUniformFloat(const std::string& name, float value) {
    // The shorter setters pad with zeros and share one way of storing; upload sends only as many
    // components as the shader's type has.
    setUniformVec4(name, value, 0, 0, 0);
}

void GLProgram::setUniformVec2(const std::string& name, const Vec2& value) {
    setUniformVec4(name, value.x, value.y, 0, 0);
}

void GLProgram::setUniformVec2(const std::string& name, float x, float y) {
    setUniformVec4(name, x, y, 0, 0);
}

void GLProgram::setUniformVec3(const std::string& name, float x, float y, float z) {
    setUniformVec4(name, x, y, z, 0);
}

void GLProgram::setUniformVec4(const std::string& name, const Color4F& colour) {
    setUniformVec4(name, colour.r, colour.g, colour.b, colour.a);
}

void GLProgram::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
    const float values[4] = {x, y, z, w};
    if (holds(name, false, values, 0))
        return;
    if (Uniform* u = store(name)) {
        u->isTexture = false;
        u->isInt = false;
        for (int k = 0; k < 4; ++k) {
            u->f[k] = values[k];
            // The truncated copy, 2.7 as 2, is what upload sends if the shader declares an integer
            // or bool type.
            u->i[k] = static_cast<GLint>(values[k]);
        }
    }
}

void GLProgram::setUniformTexture(const std::string& name, GLuint textureId) {
    auto active = _active.find(name);
    if (active == _active.end())
        return;
    if (!isSampler(active->second.type)) {
        log("GLProgram: uniform \"%s\" is not a sampler; texture ignored", name.c_str());
        return;
    }
    // The same texture again changes nothing, so this returns before store, which would land the
    // pending draws and mark the uniform for upload.
    auto held = _uniforms.find(name);
    if (held != _uniforms.end() && held->second.isTexture) {
        for (const SamplerBinding& binding : _samplerBindings) {
            if (binding.unit == held->second.unit && binding.texture == textureId)
                return;
        }
    }
    Uniform* u = store(name);
    if (!u->isTexture) {
        GLint maxUnits = 8;
        glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &maxUnits);
        // Unit 0 is not handed out here, so a limit of 8 leaves units 1 to 7: a seventh sampler
        // still fits, and an eighth is refused.
        if (_nextUnit >= maxUnits) {
            log("GLProgram: no texture unit left for \"%s\"", name.c_str());
            // store has already made or marked an entry; removing it keeps upload from sending a
            // unit that was not assigned.
            _uniforms.erase(name);
            return;
        }
        u->isTexture = true;
        u->unit = _nextUnit++;
        _samplerBindings.push_back({u->unit, textureId});
    }
    u->i[0] = u->unit;
    for (SamplerBinding& binding : _samplerBindings) {
        if (binding.unit == u->unit)
            binding.texture = textureId;
    }
}

// glUniform calls act on the program in use, so the caller must have made this one current. The
// call is chosen by the type the shader declares and not by the setter used, since GL rejects a
// float call on an int uniform and the reverse.
void GLProgram::upload(const std::string& name, Uniform& u) {
    const GLint location = u.location;
    if (isSampler(u.type)) {
        glUniform1i(location, u.isTexture ? u.unit : u.i[0]);
        return;
    }
    if (u.type == GL_FLOAT_MAT2 || u.type == GL_FLOAT_MAT3 || u.type == GL_FLOAT_MAT4) {
        // The setters carry at most four numbers, too few for a matrix. applyUniforms clears the
        // dirty mark afterwards, so the message comes once for each stored value and not with each
        // draw.
        log("GLProgram: matrix uniform \"%s\" cannot take a vector; ignored", name.c_str());
        return;
    }
    const int n = componentCount(u.type);
    if (isFloatType(u.type)) {
        float v[4];
        for (int k = 0; k < 4; ++k)
            v[k] = u.isInt ? static_cast<float>(u.i[k]) : u.f[k];
        switch (n) {
        case 1:
            glUniform1fv(location, 1, v);
            break;
        case 2:
            glUniform2fv(location, 1, v);
            break;
        case 3:
            glUniform3fv(location, 1, v);
            break;
        default:
            glUniform4fv(location, 1, v);
            break;
        }
    } else {
        switch (n) {
        case 1:
            glUniform1iv(location, 1, u.i);
            break;
        case 2:
            glUniform2iv(location, 1, u.i);
            break;
        case 3:
            glUniform3iv(location, 1, u.i);
            break;
        default:
            glUniform4iv(location, 1, u.i);
            break;
        }
    }
}

void GLProgram::applyUniforms(const Mat4& projection) {
    // The projection is sent when its bytes differ from the last one sent, or when none has been
    // sent since the link. It stays apart from _dirty because it arrives with each call and not
    // through a setter.
    if (_mvpLocation >= 0 && (!_projectionUploaded ||
                              std::memcmp(_uploadedProjection.m, projection.m, sizeof projection.m) != 0)) {
        glUniformMatrix4fv(_mvpLocation, 1, GL_FALSE, projection.m);
        _uploadedProjection = projection;
        _projectionUploaded = true;
    }
    if (!_dirty)
        return;
    for (auto& entry : _uniforms) {
        if (entry.second.dirty) {
            upload(entry.first, entry.second);
            entry.second.dirty = false;
        }
    }
    _dirty = false;
}

void GLProgram::use() {
    if (!_linked) {
        log("GLProgram: use of a program that is not linked");
        return;
    }
    // Drawing by hand comes after what the renderer still holds.
    Renderer::landDeferredDraws();
    glUseProgram(_program);
    // Passing the last projection again resends nothing; before any upload a default Mat4 is
    // passed instead. glUseProgram has to come first, because uniforms go to the program in use.
    applyUniforms(_projectionUploaded ? _uploadedProjection : Mat4());
    for (const SamplerBinding& binding : _samplerBindings) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(binding.unit));
        glBindTexture(GL_TEXTURE_2D, binding.texture);
    }
    // Unit 0 is made active again so that a later glBindTexture for the node's texture does not
    // replace the one on a sampler's unit.
    glActiveTexture(GL_TEXTURE0);
}

} // namespace engine
