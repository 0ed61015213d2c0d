/*
 * Each touch move is turned into a bone name by testing its previous point against stored
 * rectangles, and the bone found is then shown, hidden or faded. dataRefresh has to run first,
 * since it sets both the armature and the rectangles; before that a lookup finds no bone. The
 * rectangles are a snapshot and do not follow a bone that moves later, while the display node is
 * looked up by name at the moment it is changed.
 */
#include "depends/component/runtimetool/tool_effect/RectLogics.h"

#include "depends/component/runtimetool/tool_effect/LogicSupport.h"

#include "engine/particles/ParticleSystemQuad.h"

using engine::armature::Bone;

namespace {
const char* const kNoRect = "no_rect";
} // namespace

bool OperateLogic_rect::displayRect(Bone* bone, engine::Rect* rect) {
    engine::Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
    if (!display)
        return false;
    *rect = engine::Rect(display->convertToWorldSpace(engine::Vec2::ZERO), display->getContentSize());
    return true;
}

engine::Node* OperateLogic_rect::displayOf(const std::string& boneName) const {
    Bone* bone = armature ? armature->getBone(boneName) : nullptr;
    return bone ? bone->getDisplayRenderNode() : nullptr;
}

void OperateLogic_rect::dataRefresh() {
    OperateLogic::dataRefresh();
    if (!bean)
        return;
    armature = logic_support::armatureOf(bean);
    if (!armature)
        return;
    // Reached only with an armature in hand. A rectangle that a logic has erased comes back here,
    // so a refresh makes its bone touchable again.
    boneRects.clear();
    for (const auto& entry : armature->getBoneDic()) {
        engine::Rect rect;
        // The match is by substring: a bean bone name of "arm" takes in both "arm_1" and
        // "left_arm".
        if (entry.first.find(bean->boneName) != std::string::npos && displayRect(entry.second, &rect))
            boneRects[entry.first] = rect;
    }
}

std::string OperateLogic_rect::isInRect(const engine::Vec2& point) const {
    for (const auto& entry : boneRects)
        if (entry.second.containsPoint(point))
            return entry.first;
    return kNoRect;
}

std::string OperateLogic_rect::boneUnder(const engine::Vec2& point) const {
    const std::string name = isInRect(point);
    // A rectangle is only a stored name and area, so the name counts only while the current
    // armature still has that bone.
    return name != kNoRect && armature && armature->getBone(name) ? name : std::string();
}

void OperateLogic_rect::hideUnder(const engine::Vec2& point) {
    const std::string name = boneUnder(point);
    if (name.empty())
        return;
    if (engine::Node* display = displayOf(name))
        display->setOpacity(0);
    logic_support::send("logic_done", tool, name);
}

void OperateLogic_rect::burst(const engine::Vec2& point) {
    engine::ParticleSystemQuad* puff = bean && parentNode && !bean->particle.empty()
                                           ? engine::ParticleSystemQuad::create(bean->particle)
                                           : nullptr;
    if (!puff)
        return;
    // Nothing here keeps a pointer to the burst, so it has to leave the parent by itself once it
    // ends.
    puff->setAutoRemoveOnFinish(true);
    puff->setPosition(point);
    parentNode->addChild(puff);
}

void OperateLogic_rect::fadeStep(const engine::Vec2& point, int32_t& counter, int32_t threshold) {
    const std::string name = boneUnder(point);
    if (name.empty())
        return;
    // With a threshold of 40, counts 0 to 40 return early and the 42nd move, which reads 41, goes
    // on. The caller owns the counter and it is not kept per bone, so moves over different bones
    // add up.
    const int32_t count = counter;
    counter = count + 1;
    if (count <= threshold)
        return;
    counter = 0;
    engine::Node* display = displayOf(name);
    // The steps run 255, 204, 153, 102, 51, 0. The limit of 50 lets 51 drop to zero and keeps the
    // subtraction from wrapping round in eight bits. The counter has already been reset, so a
    // fully faded bone still uses up a whole cycle.
    if (!display || display->getOpacity() <= 50)
        return;
    const uint8_t opacity = display->getOpacity();
    logic_support::send("logic_done", tool, name);
    burst(point);
    display->setOpacity(static_cast<uint8_t>(opacity - 51));
}

void Logic_5::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic_rect::touchMove(previous, current);
    const std::string name = isInRect(previous);
    if (name == kNoRect)
        return;
    if (armature && armature->getBone(name)) {
        if (engine::Node* display = displayOf(name))
            display->setOpacity(255);
        logic_support::send("logic_done", tool, name);
    }
    // Erasing the entry is what limits a bone to one reveal. Where rectangles overlap, the next
    // move at the same point can find the next bone in name order.
    boneRects.erase(name);
}

void Logic_6::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic_rect::touchMove(previous, current);
    // The rectangle is kept, so a bone that is already hidden is still found and reported again.
    hideUnder(previous);
}

void Logic_8::touchMove(const engine::Vec2& previous, const engine::Vec2&) {
    // No base move: the logic's own particle stays where it is.
    fadeStep(previous, moveCount, 40);
}
