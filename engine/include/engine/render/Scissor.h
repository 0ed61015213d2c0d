// Queued scissor rectangles, in design points. pushScissor opens a group whose contents are clipped to the
// rectangle, narrowed by any rectangle already active on the same target; popScissor closes it. Pairs nest
// with each other and with frame buffer passes like brackets.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class Renderer;

void pushScissor(Renderer* renderer, const Rect& inPoints, float globalZ = 0);
void popScissor(Renderer* renderer);

} // namespace engine
