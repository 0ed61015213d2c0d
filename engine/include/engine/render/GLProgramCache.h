// Programs by name. The stock programs (GLProgram::SHADER_POSITION_TEXTURE_COLOR,
// GLProgram::SHADER_POSITION_COLOR, GLProgram::SHADER_POSITION_TEXTURE) are built the first time they are
// asked for. The cache lives with the GL context: ending the view empties it.
#pragma once

#include "engine/render/GLProgram.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

class GLProgramCache {
public:
    static GLProgramCache* getInstance();
    static void destroyInstance();

    // Retains the program; one already under the key is released and replaced.
    void addGLProgram(GLProgram* program, const std::string& key);
    // Null when nothing is under the key.
    GLProgram* getGLProgram(std::string_view key);
    // The program under GLProgram::SHADER_POSITION_TEXTURE_COLOR without a look-up by name: every draw of a
    // sprite, a skeleton, a particle system or a widget's picture asks for it.
    GLProgram* getTextureColorProgram();
    // Builds the stock programs again (after a new context), replacing those under their keys.
    void reloadDefaultGLPrograms();

    GLProgramCache(const GLProgramCache&) = delete;
    GLProgramCache& operator=(const GLProgramCache&) = delete;

private:
    GLProgramCache() = default;
    ~GLProgramCache();
    GLProgram* loadStock(std::string_view key);

    std::map<std::string, GLProgram*, std::less<>> _programs;
    GLProgram* _textureColor = nullptr;
};

} // namespace engine
