// The tap area of a skeleton: the smallest rectangle around the screen corners of its slots as last drawn,
// in the skeleton node's parent space. Slots whose corners are all still zero (never drawn, or not a region)
// are left out; with none left the rectangle has a negative size and contains no point.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class SkeletonRenderer;
}

engine::Rect slotCornerBounds(const engine::SkeletonRenderer* skeleton);
