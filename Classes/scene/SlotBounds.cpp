/*
 * Folds slot corners into one running minimum and maximum per axis, which turns a skeleton of many
 * parts into a single rectangle for hit tests. A null skeleton skips the loop and ends like an
 * empty one.
 */
#include "scene/SlotBounds.h"

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/skeleton/Slot.h"

#include <algorithm>

namespace {
// Where the search starts: an empty skeleton keeps it and so gives a rectangle of negative size.
const float kFar = 32767.0f;
} // namespace

engine::Rect slotCornerBounds(const engine::SkeletonRenderer* skeleton) {
    float minX = kFar, minY = kFar, maxX = -kFar, maxY = -kFar;
    const engine::spSkeleton* data = skeleton ? skeleton->getSkeleton() : nullptr;
    for (int i = 0; data && i < data->slotsCount; ++i) {
        const engine::spSlot* slot = data->slots[i];
        const engine::Vec2 corners[] = {slot->screenTopLeft, slot->screenBottomLeft, slot->screenTopRight,
                                        slot->screenBottomRight};
        float sum = 0;
        for (const engine::Vec2& corner : corners)
            sum += corner.x + corner.y;
        // Counting such a slot would stretch the rectangle to the origin.
        if (sum == 0)
            continue;
        for (const engine::Vec2& corner : corners) {
            minX = std::min(minX, corner.x);
            minY = std::min(minY, corner.y);
            maxX = std::max(maxX, corner.x);
            maxY = std::max(maxY, corner.y);
        }
    }
    // Corners spanning 10 to 50 across and 20 to 60 up give Rect(10, 20, 40, 40); with no slot
    // counted the width is -65534.
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}
