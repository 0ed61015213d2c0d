/*
 * Marks or lifts a tool at touch-down by switching its normal, select and use sprites and starting
 * short actions on them. Apart from BeforeEffect_None, which leaves running actions alone, each
 * run calls stopToolAction before it changes a sprite.
 */
#include "depends/component/runtimetool/tool_effect/BeforeEffects.h"

#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_effect/EffectSupport.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Sprite.h"

using namespace effect_support;

void BeforeEffect_None::run(Tool&, bool) {}

void Before_1::run(Tool& tool, bool) {
    tool.stopToolAction();
    engine::Sprite* select = tool.getSelectSprite();
    tool.getNormalSprite()->setVisible(false);
    select->setVisible(true);
    tool.getUseSprite()->setVisible(true);
    // The sway starts from a callback once the 0.5 s lift of 20 units has ended, so the two do not
    // compete for the sprite. The callback works on the node it is handed and captures nothing.
    select->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, tool.getOriginSelect() + engine::Vec2(0, 20)),
        engine::CallFuncN::create([](engine::Node* node) { node->runAction(sway(1.0f, 15, 2.0f)); })));
    tool.moveUseToTouchPos(true);
}

void BeforeEffect_3::run(Tool& tool, bool) {
    tool.stopToolAction();
    tool.getNormalSprite()->setVisible(false);
    tool.getSelectSprite()->setVisible(true);
    tool.getUseSprite()->setVisible(true);
    // With a zero offset the two hops of height 30 land where they began.
    tool.getUseSprite()->runAction(engine::JumpBy::create(0.5f, engine::Vec2::ZERO, 30, 2));
}

void Before_3::run(Tool& tool, bool outside) {
    tool.stopToolAction();
    // Dims the tool only when the flag is false; otherwise its opacity stays as it was.
    if (!outside)
        tool.getNormalSprite()->setOpacity(150);
}

void BeforeNext::run(Tool& tool, bool) {
    tool.stopToolAction();
    tool.getNormalSprite()->setVisible(false);
    tool.getSelectSprite()->setOpacity(160);
    tool.getSelectSprite()->setVisible(true);
}

void registerBeforeEffects(RuntimeFactory& factory) {
    factory.registRuntime("BeforeEffect_None", &BeforeEffect_None::createRuntime);
    factory.registRuntime("Before_1", &Before_1::createRuntime);
    // Before_2 is declared as an alias of Before_1, so it has no run of its own here.
    factory.registRuntime("Before_2", &Before_2::createRuntime);
    factory.registRuntime("BeforeEffect_3", &BeforeEffect_3::createRuntime);
    factory.registRuntime("Before_3", &Before_3::createRuntime);
    factory.registRuntime("BeforeNext", &BeforeNext::createRuntime);
}
