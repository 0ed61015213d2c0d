/*
 * Brings a tool's normal, select and use sprites back to rest through engine actions. Every run
 * that goes ahead calls stopToolAction before it starts actions of its own; After_4 and
 * AfterShadow_2 return early while the tool is the active one. The locking runs set the action
 * lock first and leave its release to the last step of a sequence, so that sequence has to reach
 * its end. Two helpers build the common ways home and take that last step as `done`.
 */
#include "depends/component/runtimetool/tool_effect/AfterEffects.h"

#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/runtimetool/tool_effect/EffectSupport.h"

#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/Visibility.h"
#include "engine/scene/Sprite.h"

using namespace effect_support;

namespace {
// The select sprite turns upright, goes home and hides, the use sprite (hidden) goes home; then `done`.
void returnSelect(Tool& tool, engine::FiniteTimeAction* done) {
    tool.getUseSprite()->setVisible(false);
    // The steps take 0.3 + 0.5 = 0.8 s. `done` follows Hide, so a normal sprite shown by `done`
    // does not appear while the select sprite is still on its way.
    tool.getSelectSprite()->runAction(engine::Sequence::create(
        engine::RotateTo::create(0.3f, 0), engine::MoveTo::create(0.5f, tool.getOriginSelect()),
        engine::Hide::create(), done));
    // Ends at 0.3 s, well before the 0.8 s sequence above, so the use sprite is already home when
    // `done` runs.
    tool.getUseSprite()->runAction(engine::MoveTo::create(0.3f, tool.getOriginUse()));
}

// The use sprite goes home while it turns upright; then `done`.
void returnUpright(Tool& tool, float moveDuration, engine::FiniteTimeAction* done) {
    // A Spawn lasts as long as its longest part: with a moveDuration of 0.5 the turn ends at 0.3 s
    // and `done` runs at 0.5 s.
    tool.getUseSprite()->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(moveDuration, tool.getOriginUse()),
                              engine::RotateTo::create(0.3f, 0)),
        done));
}

void showNormalOnly(Tool& tool) {
    tool.getUseSprite()->setVisible(false);
    tool.getNormalSprite()->setVisible(true);
}
} // namespace

void After_1::run(Tool& tool, bool) {
    tool.setActionLock(true);
    tool.stopToolAction();
    returnSelect(tool, then(tool, [](Tool& done) {
                     done.getNormalSprite()->setVisible(true);
                     done.setActionLock(false);
                 }));
}

void After_4::run(Tool& tool, bool) {
    // The picked-up tool stays in the hand.
    if (ToolManager::getInstance()->isActive(&tool))
        return;
    // The same way home as After_1 but without the lock, so the tool stays touchable during the
    // 0.8 s.
    tool.stopToolAction();
    returnSelect(tool, then(tool, [](Tool& done) { done.getNormalSprite()->setVisible(true); }));
}

void After_2::run(Tool& tool, bool) {
    tool.setActionLock(true);
    tool.stopToolAction();
    // There is no turn here, so the use sprite keeps its angle; the swap to the normal sprite
    // waits for the end of the move.
    tool.getUseSprite()->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, tool.getOriginUse()),
                                                            then(tool, [](Tool& done) {
                                                                showNormalOnly(done);
                                                                done.setActionLock(false);
                                                            })));
}

void After_3::run(Tool& tool, bool) {
    tool.stopToolAction();
    // Undoes a dimming such as the 150 set by Before_3. The use sprite stays visible at its
    // origin, and nothing waits for its move.
    tool.getNormalSprite()->setOpacity(255);
    tool.getUseSprite()->runAction(engine::MoveTo::create(0.5f, tool.getOriginUse()));
}

void After_5::run(Tool& tool, bool) {
    tool.setActionLock(true);
    tool.stopToolAction();
    tool.getNormalSprite()->setOpacity(255);
    returnUpright(tool, 0.5f, unlock(tool));
}

void After_6::run(Tool& tool, bool) {
    tool.setActionLock(true);
    tool.stopToolAction();
    tool.getNormalSprite()->setOpacity(255);
    // Differs from After_5 in the last step: the use sprite gives way to the normal one before the
    // lock opens.
    returnUpright(tool, 0.5f, then(tool, [](Tool& done) {
                      showNormalOnly(done);
                      done.setActionLock(false);
                  }));
}

void AfterShadow_1::run(Tool& tool, bool) {
    tool.setActionLock(true);
    tool.stopToolAction();
    // Fade, move and turn all take 0.3 s, so the normal sprite reaches full opacity about when the
    // use sprite is hidden.
    tool.getNormalSprite()->runAction(engine::FadeIn::create(0.3f));
    returnUpright(tool, 0.3f, then(tool, [](Tool& done) {
                      showNormalOnly(done);
                      done.getSelectSprite()->setOpacity(255);
                      done.getSelectSprite()->setVisible(true);
                      done.setActionLock(false);
                  }));
}

void AfterShadow_2::run(Tool& tool, bool) {
    if (ToolManager::getInstance()->isActive(&tool))
        return;
    tool.stopToolAction();
    tool.getUseSprite()->setVisible(false);
    // No Hide ends this sequence: after 0.4 s the select sprite rests at its origin with its
    // visibility unchanged.
    tool.getSelectSprite()->runAction(engine::Sequence::create(
        engine::RotateTo::create(0.2f, 0), engine::MoveTo::create(0.2f, tool.getOriginSelect())));
    tool.getUseSprite()->runAction(engine::MoveTo::create(0.2f, tool.getOriginUse()));
    // The move ends at 0.5 s while the fade goes on to 0.9 s. No callback follows, as this effect
    // takes no lock.
    tool.getNormalSprite()->runAction(engine::Spawn::create(
        engine::MoveTo::create(0.5f, tool.getOriginDefault()), engine::FadeIn::create(0.9f)));
}

void AfterShadow_4::run(Tool& tool, bool) {
    tool.setActionLock(true);
    tool.stopToolAction();
    tool.getSelectSprite()->runAction(engine::FadeIn::create(0.3f));
    tool.getNormalSprite()->setOpacity(255);
    returnUpright(tool, 0.5f, unlock(tool));
}

void AfterNext::run(Tool& tool, bool) {
    tool.stopToolAction();
    // Reverses BeforeNext without moving anything: the select sprite goes from opacity 160 back to
    // 255 and is hidden, and the normal sprite shows again.
    tool.getNormalSprite()->setOpacity(255);
    tool.getSelectSprite()->setOpacity(255);
    tool.getNormalSprite()->setVisible(true);
    tool.getSelectSprite()->setVisible(false);
    tool.getNormalSprite()->runAction(blink());
}

void registerAfterEffects(RuntimeFactory& factory) {
    // The creators are passed as function pointers, so no effect is built at this point.
    factory.registRuntime("After_4", &After_4::createRuntime);
    factory.registRuntime("After_1", &After_1::createRuntime);
    factory.registRuntime("After_2", &After_2::createRuntime);
    factory.registRuntime("After_3", &After_3::createRuntime);
    factory.registRuntime("After_5", &After_5::createRuntime);
    factory.registRuntime("After_6", &After_6::createRuntime);
    factory.registRuntime("AfterShadow_1", &AfterShadow_1::createRuntime);
    factory.registRuntime("AfterShadow_2", &AfterShadow_2::createRuntime);
    factory.registRuntime("AfterShadow_4", &AfterShadow_4::createRuntime);
    factory.registRuntime("AfterNext", &AfterNext::createRuntime);
}
