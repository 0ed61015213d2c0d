// The brush's shaders: the stroke takes its shape from the brush's alpha and its colour from the target image
// under each brush pixel (or, non-solid, a fade alpha for the canvas under the brush).
#pragma once

// Forwards position, colour and brush coordinate like the engine's stock vertex shader, and where each vertex
// lies in the target (v_targetPixel, target pixels, y down).
extern const char* const ScribbleShader_vert;
extern const char* const ScribbleShader_frag;
