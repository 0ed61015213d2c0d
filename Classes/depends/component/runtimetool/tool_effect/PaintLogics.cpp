/*
 * Turns touches into strokes on a painter that a bone shows as its display. dataRefresh finds the
 * armature and, in most of the logics, the painter; touchDown sets target and brush, and touchMove
 * paints or records the segment. Overrides call the base handler first, then do their own work. A
 * missing bean, armature, bone or picture is normal and leaves the logic without a painter, which
 * the later steps check for.
 */
#include "depends/component/runtimetool/tool_effect/PaintLogics.h"

#include "depends/component/runtimetool/tool_effect/LogicSupport.h"
#include "depends/component/scribble/ScribbleArmatureNode.h"
#include "util/StringHelper.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

#include <cstdio>

using engine::armature::Armature;
using engine::armature::Bone;
using namespace logic_support;

namespace {

// Where the one stamp that copies a target picture onto a new canvas lands.
engine::Vec2 armatureWorldPosition(Armature* armature) {
    // A position is relative to the parent, so it needs converting; without a parent it is used as
    // it stands.
    engine::Node* parent = armature->getParent();
    return parent ? parent->convertToWorldSpace(armature->getPosition()) : armature->getPosition();
}

// A new painter that starts with the picture: with the picture as its target and as its brush, one stamp at
// the armature's position copies it onto the canvas. Shows the painter on the bone first when asked.
void stampPicture(ScribbleArmatureNode* painter, const std::string& picture, Armature* armature, Bone* bone,
                  bool show) {
    // The picture is still the brush when this returns, so the caller must set the stroke brush
    // afterwards. The brush and the armature's transform have to be in place before the single
    // paint call.
    painter->useTarget(picture);
    useBrush(painter, picture, Scribble::kBrushReplace);
    takeArmatureTransform(painter, armature);
    if (show)
        showOnBone(painter, bone);
    painter->paint(armatureWorldPosition(armature));
    painter->setBone(bone);
    painter->antiAliasing();
}

} // namespace

// --- Logic_1

void Logic_1::dataRefresh() {
    OperateLogic::dataRefresh();
    // Without a bean the former armature is kept; a bean whose target is no armature sets it to
    // null.
    if (bean)
        armature = takeArmature(bean);
}

void Logic_1::prepareStroke() {
    // Needs both a bean and a painter, which touchDown has checked. Target and brush are set at
    // every touch, so changed bean paths take effect with the next stroke.
    scribbleNode->useTarget(bean->targetPath);
    useBrush(scribbleNode.get(), bean->brushPath, Scribble::kBrushReplace);
    scribbleNode->setBrushSolid(true, 1.0f);
    scribbleNode->setBrushAlphaTestValue(0);
    addResult(scribbleNode.get());
}

void Logic_1::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    if (!bean)
        return;
    if (scribbleNode) {
        prepareStroke();
        return;
    }
    if (!armature)
        return;
    Bone* bone = armature->getBone(bean->boneName);
    if (!bone)
        return;
    // The bone may already show a painter that this logic did not store, such as the one made
    // below at an earlier touch. It is adopted and can paint in this same touch.
    if (ScribbleArmatureNode* painter = bonePainter(bone)) {
        scribbleNode = painter;
        prepareStroke();
        return;
    }
    engine::Texture2D* target = loadTexture(bean->targetPath);
    if (!target)
        return;
    ScribbleArmatureNode* painter = makeBonePainter(target);
    if (!painter)
        return;
    // scribbleNode stays null here, so touchMove paints nothing for the rest of this touch. The
    // next touchDown finds the painter through the bone and prepares it.
    painter->setBone(bone);
    showOnBone(painter, bone);
    takeArmatureTransform(painter, armature.get());
    painter->useTarget(bean->targetPath);
    useBrush(painter, bean->brushPath, Scribble::kBrushReplace);
    painter->antiAliasing();
}

void Logic_1::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    if (scribbleNode)
        scribbleNode->paint(previous, current);
}

void Logic_1::clearResults() {
    fadeAndReset(results, scribbleNode.get());
}

// --- Logic_9

void Logic_9::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    // The results are emptied at once, while the canvas needs 0.3 s to fade.
    clearResults();
}

// --- Logic_2

void Logic_2::dataRefresh() {
    OperateLogic::dataRefresh();
    if (!bean)
        return;
    armature = takeArmature(bean);
    if (!armature)
        return;
    engine::Texture2D* target = loadTexture(bean->targetPath);
    if (!target) {
        // Without a picture only a painter that the bone already shows can be used. It may be
        // null, and touchDown then looks again.
        scribbleNode = findBonePainter(armature.get(), bean->boneName);
        return;
    }
    Bone* bone = armature->getBone(bean->boneName);
    if (!bone)
        return;
    if (ScribbleArmatureNode* painter = bonePainter(bone)) {
        scribbleNode = painter;
        // Stamping again brings the picture back on a canvas that was rubbed before. The painter
        // is on the bone already, so it need not be shown.
        stampPicture(painter, bean->targetPath, armature.get(), bone, false);
        useBrush(painter, bean->brushPath, Scribble::kBrushMultiplyAlpha);
        return;
    }
    ScribbleArmatureNode* painter = makeBonePainter(target);
    if (!painter)
        return;
    scribbleNode = painter;
    stampPicture(painter, bean->targetPath, armature.get(), bone, true);
    // This brush type is only a start: touchDown switches to kBrushMultiplyAlpha before the first
    // tick paints.
    useBrush(painter, bean->brushPath, Scribble::kBrushReplace);
}

void Logic_2::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    if (!scribbleNode && armature && bean)
        scribbleNode = findBonePainter(armature.get(), bean->boneName);
    else if (scribbleNode)
        strokeFrom = strokeTo = point;
    if (scribbleNode && bean) {
        useBrush(scribbleNode.get(), bean->brushPath, Scribble::kBrushMultiplyAlpha);
        scribbleNode->setBrushSolid(false, 0.1f);
        scribbleNode->setBrushAlphaTestValue(0.99f);
        // The tick, 20 times a second, goes on while the finger rests, so staying on one spot
        // keeps rubbing it.
        timers.every(schedule_selector(Logic_2::schdulePaint), 0.05f);
    }
    // Sent even when there is no painter; the name is empty without a bean.
    send("logic_begin", tool, boneNameOf(bean));
}

void Logic_2::schdulePaint(float) {
    if (scribbleNode)
        scribbleNode->paint(strokeFrom, strokeTo);
}

void Logic_2::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    if (scribbleNode) {
        // Only records the segment. The timer does the painting, so the strength depends on time
        // and not on the number of move events.
        strokeFrom = previous;
        strokeTo = current;
    }
}

void Logic_2::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    // Stopped before the event goes out, so no tick paints after "logic_done".
    timers.stop(schedule_selector(Logic_2::schdulePaint));
    send("logic_done", tool, boneNameOf(bean));
}

// --- Logic_10

void Logic_10::updateTargetFile() {
    char path[512];
    // With targetPath "a/b" and index 3 this gives "makeup/a/b/3.png". Longer results are cut to
    // 511 characters, so the buffer cannot overflow.
    std::snprintf(path, sizeof(path), "makeup/%s/%ld.png", bean ? bean->targetPath.c_str() : "", index);
    targetFile = path;
}

Bone* Logic_10::refreshBone() {
    // The base version is named explicitly: a plain dataRefresh() would reach the override that
    // called this method and recurse without end.
    OperateLogic::dataRefresh();
    if (!bean)
        return nullptr;
    armature = takeArmature(bean);
    if (!armature)
        return nullptr;
    Bone* bone = armature->getBone(bean->boneName);
    if (!bone) {
        engine::log("逻辑要操作的骨骼不存在：%s", bean->boneName.c_str());
        return nullptr;
    }
    updateTargetFile();
    return bone;
}

ScribbleArmatureNode* Logic_10::newPainter(Bone* bone) {
    if (ScribbleArmatureNode* painter = bonePainter(bone)) {
        // The null answer makes dataRefresh return early, so an adopted painter keeps its canvas,
        // and the new target file reaches it only at touch down or through useTargetFileNow.
        scribbleNode = painter;
        return nullptr;
    }
    engine::Texture2D* target = loadTexture(targetFile);
    ScribbleArmatureNode* painter = target ? makeBonePainter(target) : nullptr;
    // When the picture does not load, the former painter stays in the field.
    if (painter)
        scribbleNode = painter;
    return painter;
}

void Logic_10::dataRefresh() {
    Bone* bone = refreshBone();
    ScribbleArmatureNode* painter = bone ? newPainter(bone) : nullptr;
    if (!painter)
        return;
    painter->setBone(bone);
    painter->useTarget(targetFile);
    // The brush image is set here once; touchDown later changes only the brush type.
    useBrush(painter, bean->brushPath, Scribble::kBrushReplace);
    takeArmatureTransform(painter, armature.get());
    painter->antiAliasing();
    showOnBone(painter, bone);
}

void Logic_10::updateIndex(long value) {
    // Only the path changes here. The painter goes on with its old target until the next touch
    // down, unless useTargetFileNow is called.
    index = value;
    updateTargetFile();
}

void Logic_10::useTargetFileNow() {
    if (scribbleNode)
        scribbleNode->useTarget(targetFile);
}

void Logic_10::prepareItemStroke(const std::string* brushImage, Scribble::BrushType type, float solidRate) {
    if (!scribbleNode)
        return;
    scribbleNode->useTarget(targetFile);
    // A null image keeps the brush image that the painter has and sets just the type.
    if (brushImage)
        useBrush(scribbleNode.get(), *brushImage, type);
    else
        scribbleNode->useBrush(type);
    scribbleNode->getScribble()->setTargetSolid(true, solidRate);
    addResult(scribbleNode.get());
}

void Logic_10::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    prepareItemStroke(nullptr, Scribble::kBrushReplace, 1.0f);
}

void Logic_10::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    if (scribbleNode)
        scribbleNode->paint(previous, current);
}

void Logic_10::clearResults() {
    fadeAndReset(results, scribbleNode.get());
}

// --- Logic_12

void Logic_12::dataRefresh() {
    Bone* bone = refreshBone();
    ScribbleArmatureNode* painter = bone ? newPainter(bone) : nullptr;
    if (!painter)
        return;
    stampPicture(painter, targetFile, armature.get(), bone, true);
    // Replaces the item picture, which stampPicture left as the brush, with the bean's brush for
    // the strokes.
    useBrush(painter, bean->brushPath, Scribble::kBrushReplace);
}

// --- Logic_11

void Logic_11::dataRefresh() {
    OperateLogic::dataRefresh();
    if (!bean)
        return;
    armature = takeArmature(bean);
    if (!armature)
        return;
    // Names left over from an earlier refresh must not mix with the new ones.
    boneNames.clear();
    if (StringHelper::splitWithForm(bean->boneName, boneNames))
        addScibbleNodeByName();
}

void Logic_11::addScibbleNodeByName() {
    if (!armature)
        return;
    // Runs from the back so that erasing does not shift names still to be visited: with a, b, c
    // and a painter only for b, erasing index 1 moves c, which is already done, and a follows at
    // 0. Testing before the decrement also ends the loop correctly for an empty list.
    for (size_t i = boneNames.size(); i-- > 0;) {
        engine::log("bone name = %s", boneNames[i].c_str());
        ScribbleArmatureNode* painter = findBonePainter(armature.get(), boneNames[i]);
        if (!painter)
            continue;
        // A painter listed twice would be painted twice for each move.
        if (!scribbleNodes.contains(painter))
            scribbleNodes.pushBack(painter);
        boneNames.erase(boneNames.begin() + static_cast<long>(i));
    }
}

void Logic_11::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    // Comes before the brush loop, so painters found only now get their brush for this same
    // stroke.
    addScibbleNodeByName();
    if (bean)
        for (ScribbleArmatureNode* painter : scribbleNodes) {
            useBrush(painter, bean->brushPath, Scribble::kBrushMultiplyAlpha);
            painter->setBrushSolid(false, 1.0f);
        }
    send("logic_begin", tool, boneNameOf(bean));
}

void Logic_11::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    // Every painter gets the same segment, so one stroke can erase across several bones.
    for (ScribbleArmatureNode* painter : scribbleNodes)
        painter->paint(previous, current);
}

void Logic_11::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    send("logic_done", tool, boneNameOf(bean));
}

// --- Logic_7

void Logic_7::touchDown(const engine::Vec2& point) {
    // Relays without painting: the base handler runs first, so its work is done when listeners
    // hear the event.
    OperateLogic::touchDown(point);
    send("logic_begin", tool, boneNameOf(bean));
}

void Logic_7::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    send("logic_move", tool, boneNameOf(bean));
}

void Logic_7::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    send("logic_done", tool, boneNameOf(bean));
}

void Logic_7::touchClick(const engine::Vec2& point) {
    OperateLogic::touchClick(point);
    send("logic_click", tool, boneNameOf(bean));
}
