#include "ScribbleShader.h"

// The target pixel is linear in the brush coordinate, so working it out per vertex gives what working it out
// per fragment would. Two ways to place it:
//   i_target_from_canvas 0: v_texCoord_target is the stamped brush's top-left corner in target pixels (y
//     down), set for every stamp, so each stamp needs a draw of its own;
//   i_target_from_canvas 1: the target pixel follows the canvas position, x + offset.x and offset.y - y, the
//     same for every stamp of an unturned, unscaled brush, so the stamps of a stroke draw together.
const char* const ScribbleShader_vert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
uniform vec2 v_texCoord_target;
uniform vec2 v_texSize_brush;
uniform int i_target_from_canvas;
uniform vec2 v_canvas_to_target;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
varying vec2 v_targetPixel;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
    if (i_target_from_canvas == 1)
        v_targetPixel = vec2(v_canvas_to_target.x + a_position.x, v_canvas_to_target.y - a_position.y);
    else
        v_targetPixel = v_texCoord_target + a_texCoord * v_texSize_brush;
}
)";

const char* const ScribbleShader_frag = SCRIBBLE_BRUSH_FRAGMENT_PRELUDE R"(
uniform float f_alpha_value_target;
uniform vec2 v_texSize_target;
uniform int v_solid_brush;
uniform float v_solid_rate;
uniform int anti_aliasing_brush;
void main() {
    vec4 brush = texture2D(s_texture_brush, v_texCoord);
    if (brush.a <= f_alpha_value_brush)
        discard;
    vec4 target = texture2D(s_texture_target, v_targetPixel / v_texSize_target);
    if (target.a < f_alpha_value_target)
        discard;
    vec4 colour = v_fragmentColor * target;
    if (anti_aliasing_brush == 1)
        colour *= brush.a;
    if (v_solid_brush != 0)
        gl_FragColor = colour;
    else
        gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0 - v_solid_rate);
}
)";
