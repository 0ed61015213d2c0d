/*
 * Fragment programs that limit a brush stamp to part of a second picture, looked up at
 * v_targetPixel. Both discard pixels outside the brush or the permitted area, which leaves the
 * canvas there as it was; writing zero instead could erase it under a replacing blend.
 */
#include "ScribblePatternShader.h"
#include "ScribbleShader.h"

// Each channel must match at the pattern's own alpha: a chosen red of 200 at alpha 0.5 is looked
// for as 100. The tolerance is at least 1/255, so rounding does not break a match. Fully
// transparent pixels are refused first, since at alpha 0 they would match whatever colour was
// chosen.
const char* const ScribblePatternShader_frag = SCRIBBLE_BRUSH_FRAGMENT_PRELUDE R"(
uniform sampler2D s_texture_pattern;
uniform vec2 v_texSize_target;
uniform vec2 v_texSize_pattern;
uniform float f_tolerance;
uniform vec4 v_color_target;
uniform vec4 v_pattern_color;
uniform int v_taret_type_color;
uniform int anti_aliasing_brush;
void main() {
    vec4 brush = texture2D(s_texture_brush, v_texCoord);
    if (brush.a <= f_alpha_value_brush)
        discard;
    vec4 pattern = texture2D(s_texture_pattern, v_targetPixel / v_texSize_pattern);
    // The pattern is premultiplied: the chosen colour is compared at the pattern's alpha.
    float tolerance = max(1.0 / 255.0, f_tolerance);
    if (pattern.a == 0.0 || any(greaterThan(abs(pattern.rgb - v_pattern_color.rgb * pattern.a), vec3(tolerance))))
        discard;
    vec4 colour = v_color_target;
    if (v_taret_type_color == 0)
        colour = clamp(texture2D(s_texture_target, v_targetPixel / v_texSize_target), 0.0, 1.0);
    if (anti_aliasing_brush == 1)
        colour *= brush.a;
    gl_FragColor = colour * pattern.a * v_fragmentColor;
}
)";

// The shape is a yes or no test: its alpha does not scale the paint. With v_solid_brush 0 the
// alpha also grows with the distance from brush coordinate (0, 0): nothing there, about 0.71 of it
// at (1, 1).
const char* const ScribbleShapeShader_frag = SCRIBBLE_BRUSH_FRAGMENT_PRELUDE R"(
uniform sampler2D s_texture_shape;
uniform vec2 v_texSize_target;
uniform vec2 v_texSize_shape;
uniform vec4 v_color_target;
uniform int v_taret_type_color;
uniform int anti_aliasing_brush;
uniform int v_solid_brush;
void main() {
    vec4 brush = texture2D(s_texture_brush, v_texCoord);
    if (brush.a <= f_alpha_value_brush)
        discard;
    vec4 colour = v_color_target;
    if (v_taret_type_color == 0)
        colour = texture2D(s_texture_target, v_targetPixel / v_texSize_target);
    if (texture2D(s_texture_shape, v_targetPixel / v_texSize_shape).a == 0.0)
        discard;
    if (anti_aliasing_brush == 1)
        colour *= brush.a;
    colour *= v_fragmentColor;
    if (v_solid_brush != 0)
        gl_FragColor = colour;
    else
        gl_FragColor = vec4(colour.rgb, colour.a * length(v_texCoord) / 2.0);
}
)";
