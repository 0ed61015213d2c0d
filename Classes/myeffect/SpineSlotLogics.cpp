/*
 * Lets strokes on a model's slots reveal make-up pictures or wipe them off again. In the painting
 * classes dataRefresh goes through refreshSlot, which finds the slot and any painter cached under
 * its name; makePainter is called only when there is none. Touch down then sets the target and the
 * brush mode, and moves paint. SpineLogic2 makes no painters: it collects those already cached and
 * switches them to an erasing brush. As both kinds share painters, each sets its own mode at touch
 * down.
 */
#include "myeffect/SpineSlotLogics.h"

#include "depends/component/runtimetool/tool_effect/LogicSupport.h"
#include "myeffect/SlotPainting.h"
#include "util/StringHelper.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

#include <cstdio>

namespace {
const char* const kBrowSlot = "eyebrow1";
const char* const kBrowMask = "browmask.png";
} // namespace

// --- shared

std::string SlotPaintLogic::targetFileOf(long value) const {
    char path[512];
    // With the target path "lip" and the value 3 this gives "makeup/lip/3.png". A longer path is
    // cut at 511 characters instead of running over the buffer.
    std::snprintf(path, sizeof(path), "makeup/%s/%ld.png", bean ? bean->targetPath.c_str() : "", value);
    return path;
}

void SlotPaintLogic::updateIndex(long value) {
    index = value;
    // targetFileOf is virtual, so a class with another folder scheme needs to override only that.
    targetFile = targetFileOf(index);
}

// The result and scribbleNode together tell the caller what to do: no slot means stop, a slot with
// a null scribbleNode means a painter has yet to be made. After an early return, targetFile and
// cachedSlotName keep their earlier values.
engine::spSlot* SlotPaintLogic::refreshSlot() {
    OperateLogic::dataRefresh();
    if (!bean)
        return nullptr;
    skeleton = slot_painting::takeSkeleton(bean);
    if (!skeleton)
        return nullptr;
    engine::spSlot* slot = skeleton->findSlot(bean->boneName);
    if (!slot) {
        engine::log("逻辑要操作的骨骼不存在：%s", bean->boneName.c_str());
        return nullptr;
    }
    targetFile = targetFileOf(index);
    cachedSlotName = bean->boneName;
    scribbleNode = ScribbleSpineNode::getScribbleNodeIncache(bean->boneName);
    if (scribbleNode)
        slot_painting::attach(scribbleNode.get(), skeleton.get(), slot);
    return slot;
}

ScribbleSpineNode* SlotPaintLogic::makePainter(engine::spSlot* slot, bool withTarget) {
    // The picture is loaded first because its size becomes the size of the painter's canvas.
    engine::Texture2D* target = logic_support::loadTexture(targetFile);
    // Without its picture the painter would have no size; there is nothing to paint then.
    ScribbleSpineNode* painter =
        target ? ScribbleSpineNode::create(target->getContentSize(), bean->boneName) : nullptr;
    if (!painter) {
        engine::log("no painter for slot %s: \"%s\" gives no canvas", bean->boneName.c_str(),
                    targetFile.c_str());
        return nullptr;
    }
    scribbleNode = painter;
    slot_painting::attach(painter, skeleton.get(), slot);
    painter->setIgnoreAnchorPointForPosition(false);
    if (withTarget)
        painter->useTarget(targetFile);
    painter->useBrush(bean->brushPath, Scribble::kBrushReplace, 1.0f);
    // The painter's own touch handling stays off; strokes reach it through this logic's touchMove.
    painter->disable();
    painter->setBrushSolid(true, 1.0f);
    return painter;
}

void SlotPaintLogic::startWithBrush(const std::string& brush, bool stamp) {
    // Needs a painter, so callers come here only after makePainter has returned one.
    scribbleNode->enable();
    scribbleNode->useBrush(brush, Scribble::kBrushReplace, 1.0f);
    if (stamp)
        scribbleNode->paint(engine::Vec2(0, 0));
    scribbleNode->disable();
}

void SlotPaintLogic::dropPainterFromCache() {
    // If no slot was ever found, the painter is null and nothing is removed.
    slot_painting::dropFromCache(cachedSlotName, scribbleNode.get());
}

void SlotPaintLogic::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    if (!scribbleNode)
        return;
    scribbleNode->useTarget(targetFile);
    // An eraser may have used this shared painter since the last stroke and left it in
    // multiply-alpha mode; without this line the stroke would go on erasing.
    scribbleNode->useBrush(Scribble::kBrushReplace);
    scribbleNode->getScribble()->setTargetSolid(true, 1.0f);
    addResult(scribbleNode.get());
}

void SlotPaintLogic::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    if (scribbleNode)
        scribbleNode->paint(previous, current);
}

void SlotPaintLogic::clearResults() {
    logic_support::fadeAndReset(results, scribbleNode.get());
}

// --- the painting classes

void SpineLogic::dataRefresh() {
    engine::spSlot* slot = refreshSlot();
    if (!slot)
        return;
    if (scribbleNode) {
        // The cached painter may come from another logic, with another picture or brush.
        scribbleNode->useTarget(targetFile);
        scribbleNode->useBrush(bean->brushPath, Scribble::kBrushReplace, 1.0f);
        return;
    }
    ScribbleSpineNode* painter = makePainter(slot, true);
    // The brows show complete from the start.
    if (painter && bean->boneName == kBrowSlot)
        painter->paint(targetFile);
}

SpineLogic_Ext::~SpineLogic_Ext() {
    // Runs before the members are destroyed, while the slot name and the painter can still be
    // compared with the cache entry.
    dropPainterFromCache();
}

void SpineLogic_Ext::dataRefresh() {
    engine::spSlot* slot = refreshSlot();
    if (!slot || scribbleNode)
        return;
    if (makePainter(slot, true))
        startWithBrush(bean->brushPath, true);
}

void SpineLogic_Ext::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    // Lets an index changed in the middle of a stroke show from the next move on.
    if (scribbleNode)
        scribbleNode->useTarget(targetFile);
    SlotPaintLogic::touchMove(previous, current);
}

MySpineLogic_Ext::~MySpineLogic_Ext() {
    dropPainterFromCache();
}

std::string MySpineLogic_Ext::targetFileOf(long value) const {
    char path[512];
    std::snprintf(path, sizeof(path), "%s/%ld.png", bean ? bean->targetPath.c_str() : "", value);
    return path;
}

void MySpineLogic_Ext::dataRefresh() {
    engine::spSlot* slot = refreshSlot();
    if (!slot || scribbleNode)
        return;
    // No target and no stamp yet: the picture is chosen through updateIndex and reaches the
    // painter at touch down.
    if (makePainter(slot, false))
        startWithBrush(bean->brushPath, false);
}

void SpineLogic_Ext1::dataRefresh() {
    engine::spSlot* slot = refreshSlot();
    if (!slot || scribbleNode)
        return;
    if (makePainter(slot, true))
        startWithBrush(kBrowMask, true);
}

SpineLogic1::~SpineLogic1() {
    dropPainterFromCache();
}

void SpineLogic1::updateIndex(int value) {
    // An int argument lands here and changes the painter at once; a long one takes the inherited
    // overload, which waits for the next touch down.
    SpineLogic::updateIndex(static_cast<long>(value));
    if (scribbleNode)
        scribbleNode->useTarget(targetFile);
}

// --- the eraser

void SpineLogic2::dataRefresh() {
    OperateLogic::dataRefresh();
    if (!bean)
        return;
    skeleton = slot_painting::takeSkeleton(bean);
    if (!skeleton)
        return;
    // Only the waiting names start afresh; painters found by an earlier refresh stay in
    // scribbleNodes.
    pendingSlots.clear();
    if (StringHelper::splitWithForm(bean->boneName, pendingSlots))
        addScibbleNodeByName();
}

void SpineLogic2::addScibbleNodeByName() {
    if (!skeleton)
        return;
    // Runs backwards so that an erase moves only names already visited. With a, b, c waiting and
    // painters for a and c, c goes first, b is kept, then a goes, and b alone is left for the next
    // try. An empty list ends the loop at once.
    for (size_t i = pendingSlots.size(); i-- > 0;) {
        engine::log("bone name = %s", pendingSlots[i].c_str());
        engine::spSlot* slot = skeleton->findSlot(pendingSlots[i]);
        ScribbleSpineNode* painter =
            slot ? ScribbleSpineNode::getScribbleNodeIncache(pendingSlots[i]) : nullptr;
        if (!painter)
            continue;
        slot_painting::attach(painter, skeleton.get(), slot);
        addScibbleNode(painter);
        pendingSlots.erase(pendingSlots.begin() + static_cast<long>(i));
    }
}

void SpineLogic2::addScibbleNode(ScribbleSpineNode* painter) {
    // Each painter is held once; a second entry would apply every erasing stroke twice.
    if (painter && !scribbleNodes.contains(painter))
        scribbleNodes.pushBack(painter);
}

void SpineLogic2::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    // A painting logic may have made its painter since the last try, so the names left over are
    // looked up again before the brushes are set.
    addScibbleNodeByName();
    if (bean)
        for (ScribbleSpineNode* painter : scribbleNodes) {
            // Repeated at each touch down, because a painting logic sets the shared painter back
            // to replace mode.
            painter->useBrush(bean->brushPath, Scribble::kBrushMultiplyAlpha, 1.0f);
            painter->setBrushSolid(false, 1.0f);
        }
    logic_support::send("logic_begin", tool, logic_support::boneNameOf(bean));
}

void SpineLogic2::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    for (ScribbleSpineNode* painter : scribbleNodes)
        painter->paint(previous, current);
}

void SpineLogic2::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    logic_support::send("logic_done", tool, logic_support::boneNameOf(bean));
}
