// What drawing a slot takes: its attachment's world vertices, texture coordinates, triangles, texture, colour
// and blend mode. The skeleton renderer node fills one of these per slot in draw order.
#pragma once

#include "engine/skeleton/SlotData.h"

#include <vector>

namespace engine {

struct spSlot;

struct SlotDrawData {
    std::vector<float> vertices; // x, y pairs in skeleton space (the skeleton's x, y included)
    std::vector<float> uvs;      // one pair per vertex
    std::vector<int> triangles;  // vertex indices, three per triangle
    void* texture = nullptr;     // the region's page texture; null when the page has none
    spBlendMode blendMode = SP_BLEND_MODE_NORMAL;
    float r = 1, g = 1, b = 1, a = 1; // skeleton x slot x attachment, not premultiplied
};

// Fills `out` for the slot's current attachment (a region gives its 4 corners in the region corner order and
// the triangles (0, 1, 2), (2, 3, 0)). False, with `out` emptied, when the slot shows nothing that draws: no
// attachment, a kind that draws nothing, or an attachment without an atlas region. The vectors keep their
// capacity between calls.
bool computeSlotDrawData(const spSlot* slot, SlotDrawData& out);

} // namespace engine
