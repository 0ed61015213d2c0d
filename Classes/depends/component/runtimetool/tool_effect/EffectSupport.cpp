/*
 * Builds the placements and actions that the stock effects combine. Functions that return an
 * action only create it, and the caller runs it on a sprite, alone or in a sequence; tilt starts
 * its action itself. sway and blink repeat forever and so cannot be followed by a closing
 * callback, while hop ends and can be followed by then or unlock.
 */
#include "depends/component/runtimetool/tool_effect/EffectSupport.h"

#include "depends/component/runtimetool/tool_core/Tool.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/RefPtr.h"
#include "engine/events/Touch.h"
#include "engine/scene/Sprite.h"

namespace effect_support {

void align(Tool& tool, engine::Sprite* sprite, float fx, float fy) {
    const engine::Size& area = tool.getContentSize();
    const engine::Size& size = sprite->getContentSize();
    const engine::Vec2& anchor = sprite->getAnchorPoint();
    // The second term makes up for the anchor. With area width 200, sprite width 50, anchor 0.5
    // and fx 1, x is 200 - 25 = 175, which puts the sprite's right edge at 200.
    sprite->setPosition(area.width * fx + (anchor.x - fx) * size.width,
                        area.height * fy + (anchor.y - fy) * size.height);
}

bool touchPoint(const Tool& tool, engine::Vec2* point) {
    engine::Touch* touch = tool.getCurrentTouch();
    // The point is left unwritten here, so callers must check the answer before using it.
    if (!touch)
        return false;
    *point = tool.convertToNodeSpace(touch->getLocation());
    return true;
}

void tilt(Tool& tool, float duration, float angle) {
    engine::Vec2 point;
    engine::Sprite* use = tool.getUseSprite();
    if (touchPoint(tool, &point))
        use->runAction(engine::Spawn::create(engine::MoveTo::create(duration, point),
                                             engine::RotateTo::create(duration, angle)));
    else
        use->runAction(engine::RotateTo::create(duration, angle));
}

engine::FiniteTimeAction* then(Tool& tool, const std::function<void(Tool&)>& callback) {
    // The lambda captures this reference by value, so the tool is held for as long as the action
    // exists.
    engine::RefPtr<Tool> hold(&tool);
    return engine::CallFunc::create([hold, callback]() { callback(*hold.get()); });
}

engine::FiniteTimeAction* unlock(Tool& tool) {
    return then(tool, [](Tool& locked) { locked.setActionLock(false); });
}

engine::ActionInterval* sway(float first, float angle, float second) {
    // The middle turn covers twice the angle, so an even speed needs `second` to be twice `first`.
    // The angles are absolute and the cycle ends at 0, so repeats do not drift.
    return engine::RepeatForever::create(engine::Sequence::create(engine::RotateTo::create(first, angle),
                                                                  engine::RotateTo::create(second, -angle),
                                                                  engine::RotateTo::create(first, 0)));
}

engine::ActionInterval* blink() {
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(0.25f), engine::FadeTo::create(0.85f, 25),
                                 engine::DelayTime::create(0.25f), engine::FadeIn::create(0.85f)));
}

engine::FiniteTimeAction* hop(const engine::Vec2& to, float height) {
    // Two jumps share the 0.5 s, 0.25 s each; a negative height makes them dip instead of rise.
    return engine::JumpTo::create(0.5f, to, height, 2);
}

void showAll(Tool& tool) {
    tool.getNormalSprite()->setVisible(true);
    tool.getSelectSprite()->setVisible(true);
    tool.getUseSprite()->setVisible(true);
}

} // namespace effect_support
