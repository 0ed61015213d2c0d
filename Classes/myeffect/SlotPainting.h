// Slot painters of the painter cache as the game's logics use them.
#pragma once

#include <string>

namespace engine {
class SkeletonRenderer;
struct spSlot;
} // namespace engine

class ScribbleSpineNode;
struct ToolBean;

namespace slot_painting {

// The bean's target when it is a skeleton node; logs "传入数据与逻辑处理类所需数据不符..." otherwise.
engine::SkeletonRenderer* takeSkeleton(const ToolBean* bean);

// Puts a painter from the cache on this skeleton's slot: a painter made in an earlier scene has lost its
// parent and its per-frame placement with that scene, and still names the old skeleton and slot. It shows in
// the slot again, under the skeleton's parent at z-order -1000, and follows the slot again.
void attach(ScribbleSpineNode* painter, engine::SkeletonRenderer* skeleton, engine::spSlot* slot);

// Drops the cache entry of the slot name when it still holds this painter: several logics share one
// painter, and a later logic may have cached a new one under the name.
void dropFromCache(const std::string& slotName, ScribbleSpineNode* painter);

} // namespace slot_painting
