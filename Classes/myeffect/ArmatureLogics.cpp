/*
 * Adapts stock armature logics by overriding single steps of the touch sequence. The bubble makers
 * and painters call OperateLogic's handler by name before their own work, so an override in the
 * direct stock parent is passed over. What happens next depends on state the base classes hold,
 * such as bean, results and the painter nodes.
 */
#include "myeffect/ArmatureLogics.h"

#include "depends/component/runtimetool/tool_effect/LogicSupport.h"

#include "engine/scene/Sprite.h"

#include <cstdio>

// --- foam

void MyLogic_1::dataRefresh() {
    refreshSpriteSkin(true);
}

void MyLogic_1::readSpritePixels(engine::Sprite* sprite, float scaleX, float scaleY) {
    readFramePixels(sprite, scaleX, scaleY);
}

void MyLogic_1::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    // The bubble goes where the finger was, not where it is now, and only if that point passes
    // isInRect().
    if (isInRect(previous))
        createBubbles(previous);
}

void MyLogic_1::createBubbles(const engine::Vec2& point) {
    createGatedRandomBubble(point, -1);
}

void MyLogic_5::dataRefresh() {
    refreshSpriteSkin(false);
}

void MyLogic_5::readSpritePixels(engine::Sprite* sprite) {
    readFramePixels(sprite, 1, 1);
}

void MyLogic_5::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    if (isInRect(previous))
        createBubbles(previous);
}

void MyLogic_5::createBubbles(const engine::Vec2& point) {
    if (!canCreate)
        return;
    // makeRandomBubble() may give null, and only a real sprite is kept in results.
    if (engine::Sprite* bubble = makeRandomBubble(point, 10))
        results.pushBack(bubble);
}

// --- painter, popper, eraser

void MyLogic_e1::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    clearResults();
}

void MyLogic_e1::clearResults() {
    logic_support::fadeAndReset(results, scribbleNode.get());
}

void MyLogic_e4::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    // Stored before the timer is started, so the point of this touch is in place when the checks
    // begin.
    touchPoint = point;
    timers.every(schedule_selector(Logic_4::checkBubbles), 0.1f);
}

void MyLogic_11::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    // Without a bean the painters keep their brushes, but the message below is still sent.
    if (bean)
        for (ScribbleArmatureNode* painter : scribbleNodes)
            logic_support::useBrush(painter, bean->brushPath, Scribble::kBrushMultiplyAlpha);
    logic_support::send("logic_done", tool, logic_support::boneNameOf(bean));
}

// --- item painters

void MyLogic_4::updateIndex(int value) {
    // The index is set first, because useTargetFileNow() is meant to act on the item just chosen.
    Logic_10::updateIndex(static_cast<long>(value));
    useTargetFileNow();
}

void MyLogic_4_ex::updateIndex(int group, int value) {
    index = value;
    char path[512];
    // With targetPath "lip", group 2 and value 5 this gives "makeup/lip/2/5.png". Without a bean
    // the folder part is empty. A path longer than the buffer is cut off.
    std::snprintf(path, sizeof(path), "makeup/%s/%d/%ld.png", bean ? bean->targetPath.c_str() : "", group,
                  index);
    targetFile = path;
    useTargetFileNow();
}

void MyLogic_4_s::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    // The brush path lives in the bean, so without one no stroke is prepared.
    if (bean)
        prepareItemStroke(&bean->brushPath, Scribble::kBrushPremultiplied, 0.05f);
}

void MyLogic_4_s::updateIndex(int value) {
    Logic_10::updateIndex(static_cast<long>(value));
    useTargetFileNow();
}

void MyLogic_4_s_alpha::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    if (bean)
        prepareItemStroke(&bean->brushPath, Scribble::kBrushAlphaBlend, 0.05f);
}

void MyLogic_4_s_alpha::updateIndex(int value) {
    Logic_10::updateIndex(static_cast<long>(value));
    useTargetFileNow();
}
