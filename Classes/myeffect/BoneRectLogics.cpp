/*
 * Reacts to moves over the rectangles of an armature's bones by reporting, hiding, fading or
 * changing a bone. The handlers test the previous point of a move, not the current one. MyLogic_3
 * fills boneRects in dataRefresh(), so its moves find nothing until that has run, while the
 * counting logics carry moveCount from one move to the next.
 */
#include "myeffect/BoneRectLogics.h"

#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_effect/LogicSupport.h"
#include "util/StringHelper.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <cstdio>
#include <vector>

void MyLogic_3::dataRefresh() {
    // No particle: the stock refresh is not run.
    if (!bean)
        return;
    armature = logic_support::takeArmature(bean);
    if (!armature)
        return;
    std::vector<std::string> names;
    if (!StringHelper::splitWithForm(bean->boneName, names))
        return;
    for (const std::string& name : names) {
        engine::log("bone name = %s", name.c_str());
        engine::Rect rect;
        // A bone for which displayRect() fails gets no entry and so is never reported.
        if (displayRect(armature->getBone(name), &rect))
            boneRects.emplace(name, rect);
    }
}

void MyLogic_3::touchMove(const engine::Vec2& previous, const engine::Vec2&) {
    // isInRect() here answers with a bone name, and "no_rect" stands for no hit.
    const std::string name = isInRect(previous);
    if (name != "no_rect")
        logic_support::send("logic_done", tool, name);
}

void MyLogic_e6::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    Logic_6::touchMove(previous, current);
}

void Logic_6_visiable::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    if (!tool || !tool->getUseSprite()->isVisible())
        return;
    OperateLogic_rect::touchMove(previous, current);
    hideUnder(previous);
}

void Logic_8_s::touchMove(const engine::Vec2& previous, const engine::Vec2&) {
    fadeStep(previous, moveCount, 20);
}

Mylogic_8_EX::Mylogic_8_EX() : visibleSize(engine::Director::getInstance()->getVisibleSize()) {}

void Mylogic_8_EX::touchMove(const engine::Vec2& previous, const engine::Vec2&) {
    const engine::Vec2& p = previous;
    const float w = visibleSize.width, h = visibleSize.height;
    // Only the upper half counts, and there only the outer thirds: with a visible size of 960 by
    // 640, y above 320 and x below 320 or above 640.
    if (!(p.y > h / 2 && (p.x < w / 3 || p.x > 2 * w / 3)))
        return;
    if (!bean || isInRect(p) != bean->boneName || !armature)
        return;
    engine::armature::Bone* bone = armature->getBone(bean->boneName);
    if (!bone)
        return;
    const int32_t count = moveCount;
    moveCount = count + 1;
    // Tests the count from before this move, so values 0 to 90 stop here and the 92nd move, with
    // 91, goes on.
    if (count <= 90)
        return;
    // Reset before the remaining checks, so a missing display node or picture costs a full new
    // round of moves.
    moveCount = 0;
    if (!bone->getDisplayRenderNode())
        return;
    burst(p);
    char path[512];
    std::snprintf(path, sizeof(path), "hair/%s/%ld.png", bean->targetPath.c_str(), hairIndex);
    engine::Sprite* hair = engine::Sprite::create(path);
    if (!hair)
        return;
    bone->changeDisplayWithIndex(0, true);
    // The display node is fetched again because display 0 has just been selected, and the frame
    // must go to the node now showing. If that is not a sprite, the bone simply stays on display
    // 0.
    if (auto* shown = dynamic_cast<engine::Sprite*>(bone->getDisplayRenderNode()))
        shown->setSpriteFrame(hair->getSpriteFrame());
}
