// The brush's shaders: the stroke takes its shape from the brush's alpha and its colour from the target image
// under each brush pixel (or, non-solid, a fade alpha for the canvas under the brush).
#pragma once

// Forwards position, colour and brush coordinate like the engine's stock vertex shader, and where each vertex
// lies in the target (v_targetPixel, target pixels, y down).
extern const char* const ScribbleShader_vert;
// What every brush fragment shader starts with: the varyings of ScribbleShader_vert, the brush and target
// samplers and the brush's alpha threshold.
#define SCRIBBLE_BRUSH_FRAGMENT_PRELUDE                                                                      \
    "#ifdef GL_ES\n"                                                                                         \
    "precision highp float;\n"                                                                               \
    "#endif\n"                                                                                               \
    "varying vec4 v_fragmentColor;\n"                                                                        \
    "varying vec2 v_texCoord;\n"                                                                             \
    "varying vec2 v_targetPixel;\n"                                                                          \
    "uniform sampler2D s_texture_brush;\n"                                                                   \
    "uniform sampler2D s_texture_target;\n"                                                                  \
    "uniform float f_alpha_value_brush;\n"
extern const char* const ScribbleShader_frag;
