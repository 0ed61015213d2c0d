#include "ColoringShader.h"

// Colours are compared within 1/255 a channel. Two guards the plain steps lack: a transparent template
// pixel is never coloured (so the black line target does not take the empty background with it), and a
// region one pixel wide or high has no gradient to run along (rate 0).
const char* const Coloring_frag = R"(
#ifdef GL_ES
precision highp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform vec4 v_start_color;
uniform vec4 v_end_color;
uniform vec4 v_touched_color;
uniform int i_color_model;
uniform sampler2D s_texture_shape;
uniform sampler2D s_texture_shape_bounds;
uniform vec2 v_texture_shape_size;
uniform int i_need_coloring_black_target;

const int kColorModelPlat = 0;
const int kColorModelSmoothH = 1;
const int kColorModelSmoothV = 2;
const int kColorModelSmoothP = 3;
const float kTolerance = 1.0 / 255.0;

bool sameColour(vec3 a, vec3 b) {
    return all(lessThanEqual(abs(a - b), vec3(kTolerance)));
}

float along(float value, float from, float to) {
    float span = to - from;
    return span == 0.0 ? 0.0 : (value - from) / span;
}

void main() {
    if (i_need_coloring_black_target == 0 && sameColour(v_touched_color.rgb, vec3(0.0)))
        discard;
    vec4 t = texture2D(s_texture_shape, v_texCoord);
    if (t.a == 0.0 || !sameColour(t.rgb, v_touched_color.rgb))
        discard;
    if (i_color_model == kColorModelPlat || v_start_color == v_end_color) {
        gl_FragColor = v_start_color;
        return;
    }
    // The region's box by its colour's red and green: r, g the x range, b, a the y range, in 0..1.
    vec4 box = texture2D(s_texture_shape_bounds, vec2(t.r, t.g));
    vec3 delta = (v_end_color - v_start_color).rgb;
    float rate = 0.0;
    if (i_color_model == kColorModelSmoothH) {
        rate = along(v_texCoord.x, box.r, box.g);
    } else if (i_color_model == kColorModelSmoothV) {
        rate = along(v_texCoord.y, box.b, box.a);
    } else if (i_color_model == kColorModelSmoothP) {
        vec2 p = v_texCoord * v_texture_shape_size;
        vec2 a = vec2(box.r, box.b) * v_texture_shape_size;
        vec2 b = vec2(box.g, box.a) * v_texture_shape_size;
        vec2 ab = b - a;
        vec2 projection = a;
        if (length(ab) > 0.00000001)
            projection = a + ab * (dot(p - a, ab) / dot(ab, ab));
        if (abs(ab.x) >= abs(ab.y))
            rate = along(projection.x, a.x, b.x);
        else
            rate = along(projection.y, a.y, b.y);
    }
    gl_FragColor = vec4(v_start_color.rgb + delta * rate, 1.0);
}
)";
