// The brush's fragment shader: the stroke takes its shape from the brush's alpha and its colour from the
// target image under each brush pixel (or, non-solid, a fade alpha for the canvas under the brush).
#pragma once

extern const char* const ScribbleShader_frag;
