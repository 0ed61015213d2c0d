// The engine's own shader sources and the names every program is fed through.
#include "engine/render/GLProgram.h"

namespace engine {

// Keys for GLProgramCache; the renderer asks for the first and third when it begins executing.
const char* const GLProgram::SHADER_POSITION_TEXTURE_COLOR = "posTexColor";
const char* const GLProgram::SHADER_POSITION_COLOR = "posColor";
const char* const GLProgram::SHADER_POSITION_TEXTURE = "posTex";

// These have to match the declarations in the sources below letter for letter, so a rename is made
// in both places.
const char* const GLProgram::ATTRIBUTE_NAME_POSITION = "a_position";
const char* const GLProgram::ATTRIBUTE_NAME_COLOR = "a_color";
const char* const GLProgram::ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
const char* const GLProgram::UNIFORM_NAME_MVP_MATRIX = "u_MVPMatrix";
const char* const GLProgram::UNIFORM_NAME_SAMPLER0 = "CC_Texture0";

// Batches supply two floats for a_position; GL fills in z as 0 and w as 1.
const char* const GLProgram::POSITION_TEXTURE_COLOR_VERT = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// GLSL ES has no default float precision in fragment shaders, hence the guarded line. Alpha is
// multiplied along with the colour.
const char* const GLProgram::POSITION_TEXTURE_COLOR_FRAG = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
}
)";

const char* const GLProgram::POSITION_COLOR_FRAG = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

// Gives the same result as the product above when every colour component is 1, which is what
// programToDraw relies on.
const char* const GLProgram::POSITION_TEXTURE_FRAG = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
void main() {
    gl_FragColor = texture2D(CC_Texture0, v_texCoord);
}
)";

} // namespace engine
