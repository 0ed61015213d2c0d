/*
 * Keeps one retained program per key in a singleton created on first use. A lookup that misses
 * goes on to loadStock, which builds one of three stock programs and stores it through
 * addGLProgram, so the next lookup finds it in the map. The texture-colour program is also
 * reachable through a direct pointer that skips the map search. The programs belong to a GL
 * context, so GLView destroys the instance before it gives that context up.
 */
#include "engine/render/GLProgramCache.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
GLProgramCache* gCache = nullptr;
} // namespace

GLProgramCache* GLProgramCache::getInstance() {
    if (!gCache)
        gCache = new GLProgramCache();
    return gCache;
}

void GLProgramCache::destroyInstance() {
    delete gCache;
    gCache = nullptr;
}

GLProgramCache::~GLProgramCache() {
    for (auto& entry : _programs)
        entry.second->release();
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
    if (!program) {
        log("GLProgramCache: no program to add under \"%s\"", key.c_str());
        return;
    }
    // Retained before the old entry is released, so adding the same program again under its key
    // cannot drop its last reference in between.
    program->retain();
    // This pointer holds no reference of its own; the map entry stored below keeps the program
    // alive.
    if (key == GLProgram::SHADER_POSITION_TEXTURE_COLOR)
        _textureColor = program;
    auto it = _programs.find(key);
    if (it != _programs.end()) {
        it->second->release();
        it->second = program;
    } else {
        _programs.emplace(key, program);
    }
}

GLProgram* GLProgramCache::getGLProgram(std::string_view key) {
    auto it = _programs.find(key);
    if (it != _programs.end())
        return it->second;
    return loadStock(key);
}

GLProgram* GLProgramCache::getTextureColorProgram() {
    return _textureColor ? _textureColor : getGLProgram(GLProgram::SHADER_POSITION_TEXTURE_COLOR);
}

GLProgram* GLProgramCache::loadStock(std::string_view key) {
    const char* fragment = nullptr;
    if (key == GLProgram::SHADER_POSITION_TEXTURE_COLOR)
        fragment = GLProgram::POSITION_TEXTURE_COLOR_FRAG;
    else if (key == GLProgram::SHADER_POSITION_COLOR)
        fragment = GLProgram::POSITION_COLOR_FRAG;
    else if (key == GLProgram::SHADER_POSITION_TEXTURE)
        fragment = GLProgram::POSITION_TEXTURE_FRAG;
    else
        return nullptr;
    GLProgram* program = GLProgram::createWithByteArrays(GLProgram::POSITION_TEXTURE_COLOR_VERT, fragment);
    if (!program) {
        log("GLProgramCache: the stock program \"%.*s\" does not build", static_cast<int>(key.size()),
            key.data());
        return nullptr;
    }
    addGLProgram(program, std::string(key));
    return program;
}

// Builds each stock program anew even when it is cached. addGLProgram swaps the new one in, and a
// failed build leaves the old entry in place.
void GLProgramCache::reloadDefaultGLPrograms() {
    loadStock(GLProgram::SHADER_POSITION_TEXTURE_COLOR);
    loadStock(GLProgram::SHADER_POSITION_COLOR);
    loadStock(GLProgram::SHADER_POSITION_TEXTURE);
}

} // namespace engine
