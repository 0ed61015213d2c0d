/*
 * Finds the skeleton a tool's bean points at and binds a cached painter to one of its slots.
 * attach does nothing when the binding already holds; otherwise it renames skeleton and slot,
 * moves the painter to the skeleton's parent and restarts its update.
 */
#include "myeffect/SlotPainting.h"

#include "depends/component/runtimetool/tool_core/ToolBean.h"
#include "depends/component/scribble/ScribbleSpineNode.h"

#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace slot_painting {

namespace {
// Below a model added at z-order 0, so the painter is drawn first and lies behind it.
const int kPainterZOrder = -1000;
} // namespace

engine::SkeletonRenderer* takeSkeleton(const ToolBean* bean) {
    auto* skeleton = bean ? dynamic_cast<engine::SkeletonRenderer*>(bean->target) : nullptr;
    if (!skeleton)
        engine::log("传入数据与逻辑处理类所需数据不符...");
    return skeleton;
}

void attach(ScribbleSpineNode* painter, engine::SkeletonRenderer* skeleton, engine::spSlot* slot) {
    engine::Node* parent = skeleton->getParent();
    // The old skeleton may be gone: its address is only compared, never followed.
    if (painter->getParent() && painter->getParent() == parent &&
        painter->getSkeletonAnimation() == skeleton && painter->getSlot() == slot)
        return;
    painter->setSkeletonAnimation(skeleton);
    painter->setSlot(slot);
    painter->displaySkin();
    painter->removeFromParent();
    if (parent)
        parent->addChild(painter, kPainterZOrder);
    // Scheduled after removeFromParent, which can take a node's scheduled update with it.
    painter->scheduleUpdate();
}

void dropFromCache(const std::string& slotName, ScribbleSpineNode* painter) {
    if (painter && ScribbleSpineNode::getScribbleNodeIncache(slotName) == painter)
        ScribbleSpineNode::removeScribbleNodeInCache(slotName);
}

} // namespace slot_painting
