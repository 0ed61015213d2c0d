// The region colouring shader, drawn over the region-coded template into the colouring canvas: it keeps
// the template pixels of the touched region's colour and paints them flat or with a gradient across the
// region's box. Pairs with the stock vertex shader (v_fragmentColor, v_texCoord).
#pragma once

extern const char* const Coloring_frag;
