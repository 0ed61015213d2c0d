/*
 * Each tap effect stops the tool's action and makes the normal sprite opaque again. Apart from
 * Click_3, the effects then let sprites hop to the origins stored in the tool. An effect that
 * starts a hop sets the action lock first, and a callback at the end of a sequence releases it, so
 * each locking path needs exactly one such ending. The register functions tie the names to the
 * creators.
 */
#include "depends/component/runtimetool/tool_effect/ClickEffects.h"

#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_effect/EffectSupport.h"

#include "engine/actions/Sequence.h"
#include "engine/scene/Sprite.h"

using namespace effect_support;

void Click_1::run(Tool& tool, bool) {
    tool.stopToolAction();
    tool.getNormalSprite()->setOpacity(255);
    // Only a shown use sprite hops; otherwise the tool stays touchable.
    if (!tool.getUseSprite()->isVisible())
        return;
    tool.setActionLock(true);
    tool.getUseSprite()->runAction(engine::Sequence::create(hop(tool.getOriginUse(), 30), unlock(tool)));
}

void Click_2::run(Tool& tool, bool) {
    tool.setActionLock(true);
    tool.stopToolAction();
    tool.getNormalSprite()->setOpacity(255);
    tool.getNormalSprite()->setVisible(false);
    tool.getSelectSprite()->setVisible(true);
    // The select sprite hops in place of the hidden normal one and lands on the use sprite's
    // origin. The callback swaps the two back and releases the lock last.
    tool.getSelectSprite()->runAction(
        engine::Sequence::create(hop(tool.getOriginUse(), 30), then(tool, [](Tool& done) {
                                     done.getNormalSprite()->setVisible(true);
                                     done.getSelectSprite()->setVisible(false);
                                     done.setActionLock(false);
                                 })));
}

void Click_3::run(Tool& tool, bool) {
    tool.stopToolAction();
    tool.getNormalSprite()->setOpacity(255);
}

void ClickShadow_1::run(Tool& tool, bool) {
    tool.setActionLock(true);
    tool.stopToolAction();
    tool.getNormalSprite()->setOpacity(255);
    tool.getNormalSprite()->setVisible(true);
    tool.getSelectSprite()->setVisible(true);
    // Both sprites make for the same point, one with height 30 and the other with -30, so they
    // part and meet again. Both hops take 0.5 s, so one callback, on the normal sprite, is enough
    // to end the effect.
    tool.getSelectSprite()->runAction(hop(tool.getOriginUse(), 30));
    tool.getNormalSprite()->runAction(
        engine::Sequence::create(hop(tool.getOriginUse(), -30), then(tool, [](Tool& done) {
                                     done.getNormalSprite()->setVisible(true);
                                     done.getSelectSprite()->setVisible(true);
                                     done.setActionLock(false);
                                 })));
}

void ClickShadow_2::run(Tool& tool, bool) {
    tool.stopToolAction();
    tool.getNormalSprite()->setOpacity(255);
    // This must come before the lock: a hidden use sprite starts no sequence, so nothing would
    // release it.
    if (!tool.getUseSprite()->isVisible())
        return;
    tool.setActionLock(true);
    tool.getUseSprite()->runAction(
        engine::Sequence::create(hop(tool.getOriginUse(), 30), then(tool, [](Tool& done) {
                                     done.getNormalSprite()->setOpacity(255);
                                     // The second hop starts only when the first has landed, so
                                     // the lock lasts about 1 s (0.5 + 0.5) and is released by the
                                     // inner sequence.
                                     done.getSelectSprite()->runAction(engine::Sequence::create(
                                         hop(done.getOriginSelect(), -30), unlock(done)));
                                 })));
}

void ClickShadow_3::run(Tool& tool, bool) {
    tool.setActionLock(true);
    tool.stopToolAction();
    tool.getNormalSprite()->setOpacity(255);
    tool.getNormalSprite()->setVisible(true);
    tool.getSelectSprite()->setVisible(true);
    tool.getSelectSprite()->runAction(engine::Sequence::create(hop(tool.getOriginUse(), 30), unlock(tool)));
}

void registerClickEffects(RuntimeFactory& factory) {
    factory.registRuntime("Click_1", &Click_1::createRuntime);
    factory.registRuntime("Click_2", &Click_2::createRuntime);
    factory.registRuntime("Click_3", &Click_3::createRuntime);
    // Click_4 is declared as an alias of Click_1 and so has no run of its own here.
    factory.registRuntime("Click_4", &Click_4::createRuntime);
}

void registerClickShadowEffects(RuntimeFactory& factory) {
    factory.registRuntime("ClickShadow_1", &ClickShadow_1::createRuntime);
    factory.registRuntime("ClickShadow_2", &ClickShadow_2::createRuntime);
    factory.registRuntime("ClickShadow_3", &ClickShadow_3::createRuntime);
}
