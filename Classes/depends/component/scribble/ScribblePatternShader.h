// The pattern and shape brushes' fragment shaders, paired with the brush vertex shader (ScribbleShader_vert):
// v_targetPixel is the brush pixel's place in the pattern or shape (pixels, y down), which the target
// shares.
#pragma once

// Paints only where the pattern holds the chosen colour (within the tolerance), with the target's colour
// (v_taret_type_color 0) or a flat one (1).
extern const char* const ScribblePatternShader_frag;
// Paints only where the shape is not transparent.
extern const char* const ScribbleShapeShader_frag;
