/*
 * Each effect sets which of the tool's three sprites (normal, select, use) can be seen, then
 * brings the use sprite to the touch, at once or through an action. Most stop the tool's running
 * actions first, so that an earlier animation does not compete with the new one. Two effects go
 * through pickUp instead, which asks the tool manager whether the tool is already held and may end
 * the effect there. Fades change opacity and not visibility, so some effects restore opacity
 * before showing a sprite again.
 */
#include "depends/component/runtimetool/tool_effect/UsingEffects.h"

#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/runtimetool/tool_effect/EffectSupport.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using namespace effect_support;

namespace {
// Already in the hand: a touch on the tool itself puts it back, a touch on empty space keeps it. Otherwise
// the tool is picked up; true when the caller should now animate the pick-up.
bool pickUp(Tool& tool, bool outside) {
    ToolManager* manager = ToolManager::getInstance();
    // The outside flag matters only for a tool already in the hand; one that is not active is
    // picked up whatever the flag says.
    if (manager->isActive(&tool)) {
        if (!outside)
            manager->exitActive();
        // False covers both cases, put back and kept, so the caller starts no second pick-up
        // animation in either.
        return false;
    }
    // Stopped only on a real pick-up: a touch on empty space returns earlier and leaves the held
    // tool's sway running.
    tool.stopToolAction();
    manager->enterActive(&tool);
    return true;
}

// Normal shown, select fading out over `fade`, use shown.
void fadeSelect(Tool& tool, float fade) {
    tool.getNormalSprite()->setVisible(true);
    // The select sprite's visible flag is left alone, so the fade is seen only if the sprite was
    // already showing. Afterwards it is transparent but still flagged visible.
    tool.getSelectSprite()->runAction(engine::FadeOut::create(fade));
    tool.getUseSprite()->setVisible(true);
}

// Normal shown and then fading out over `fade`, select hidden, use shown.
void fadeNormal(Tool& tool, float fade) {
    tool.getNormalSprite()->setVisible(true);
    // The fade ends at opacity 0 with the visible flag still set, so showing this sprite again
    // takes an opacity reset as well as setVisible.
    tool.getNormalSprite()->runAction(engine::FadeOut::create(fade));
    tool.getSelectSprite()->setVisible(false);
    tool.getUseSprite()->setVisible(true);
}
} // namespace

void Using_1::run(Tool& tool, bool) {
    tool.stopToolAction();
    tool.getNormalSprite()->setVisible(false);
    tool.getSelectSprite()->setVisible(false);
    tool.getUseSprite()->setVisible(true);
    tool.moveUseToTouchPos(true);
}

void Using_2::run(Tool& tool, bool) {
    // An earlier fade may have left the sprite transparent, and setVisible alone would not bring
    // it back.
    tool.getNormalSprite()->setOpacity(255);
    tool.moveUseToTouchPos(true);
    tool.getNormalSprite()->setVisible(true);
    tool.getSelectSprite()->setVisible(false);
    tool.getUseSprite()->setVisible(true);
}

void Using_3::run(Tool& tool, bool outside) {
    // Has to come before any sprite is touched: on false the tool is either back in place or still
    // held, and its look must not be changed here.
    if (!pickUp(tool, outside))
        return;
    tool.moveUseToTouchPos(true);
    tool.getNormalSprite()->setVisible(false);
    tool.getSelectSprite()->setVisible(true);
    tool.getUseSprite()->setVisible(true);
    // The sway is endless and so cannot be a step of the sequence; a callback starts it on the
    // same sprite once the rise of 20 is done. The target is counted from the stored origin, not
    // the current position, so repeated pick-ups do not climb higher each time.
    tool.getSelectSprite()->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, tool.getOriginSelect() + engine::Vec2(0, 20)),
        engine::CallFuncN::create([](engine::Node* node) { node->runAction(sway(1.0f, 15, 2.0f)); })));
}

void Using_4::run(Tool& tool, bool) {
    tool.getNormalSprite()->setOpacity(255);
    tool.stopToolAction();
    tilt(tool, 0.3f, -90);
}

void Using_5::run(Tool& tool, bool) {
    tool.getNormalSprite()->setOpacity(255);
    tool.stopToolAction();
    tilt(tool, 0.3f, -45);
}

void Using_6::run(Tool& tool, bool) {
    tool.stopToolAction();
    tool.getNormalSprite()->setVisible(false);
    tool.getSelectSprite()->setVisible(false);
    tool.getUseSprite()->setVisible(true);
    tilt(tool, 0.3f, -45);
}

void UsingShadow_3::run(Tool& tool, bool) {
    tool.stopToolAction();
    fadeSelect(tool, 0.15f);
    tilt(tool, 0.15f, -45);
}

void UsingShadow_4::run(Tool& tool, bool) {
    // Comes before the fade and the move are started, so that it clears old actions and not the
    // new ones.
    tool.stopToolAction();
    engine::Sprite* use = tool.getUseSprite();
    use->setOpacity(255);
    use->setVisible(true);
    tool.getSelectSprite()->setVisible(false);
    // Takes 0.3 seconds, as the move below does, so the normal sprite is gone just as the use
    // sprite arrives.
    tool.getNormalSprite()->runAction(engine::FadeOut::create(0.3f));
    engine::Vec2 point;
    if (touchPoint(tool, &point))
        use->runAction(engine::MoveTo::create(0.3f, point));
}

void UsingShadow_5::run(Tool& tool, bool) {
    tool.stopToolAction();
    engine::Sprite* use = tool.getUseSprite();
    use->setOpacity(255);
    use->setVisible(true);
    tool.getSelectSprite()->runAction(engine::FadeOut::create(0.15f));
    tool.getNormalSprite()->setVisible(true);
    engine::Vec2 point;
    // Jumps to the touch at once, where UsingShadow_4 glides there. Without a touch point the
    // sprite keeps its position.
    if (touchPoint(tool, &point))
        use->setPosition(point);
}

void UsingShadow_6::run(Tool& tool, bool) {
    tool.stopToolAction();
    fadeSelect(tool, 0.3f);
    tilt(tool, 0.15f, 45);
}

void UsingShadow_7::run(Tool& tool, bool) {
    tool.stopToolAction();
    fadeNormal(tool, 0.3f);
    tilt(tool, 0.3f, -45);
}

void UsingShadow_8::run(Tool& tool, bool) {
    tool.stopToolAction();
    fadeNormal(tool, 0.15f);
    tilt(tool, 0.15f, 45);
}

void UsingShadow_9::run(Tool& tool, bool) {
    tool.stopToolAction();
    fadeNormal(tool, 0.3f);
    tilt(tool, 0.15f, -120);
}

void UsingShadow_10::run(Tool& tool, bool outside) {
    // pickUp has already stopped the tool's actions when it returns true, so no further stop is
    // needed.
    if (!pickUp(tool, outside))
        return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // A sprite's position is relative to its parent, so the window centre is converted into the
    // tool's space. In a 960 by 640 window the world point (480, 320) is converted.
    tool.getUseSprite()->setPosition(
        tool.convertToNodeSpace(engine::Vec2(window.width / 2, window.height / 2)));
    tool.getSelectSprite()->setVisible(true);
    tool.getUseSprite()->setVisible(true);
    // An endless sway cannot go inside a spawn: the rise and the sway run side by side.
    tool.getSelectSprite()->runAction(
        engine::MoveTo::create(0.4f, tool.getOriginSelect() + engine::Vec2(0, 40)));
    tool.getSelectSprite()->runAction(sway(0.5f, 20, 1.0f));
    // The spawn lasts as long as its longer part, 0.8 seconds, but the fade is over at 0.6.
    // Starting from its origin, the sprite has sunk 3.75 of the 5 units when it vanishes, and the
    // rest of the move is unseen.
    tool.getNormalSprite()->runAction(
        engine::Spawn::create(engine::MoveTo::create(0.8f, tool.getOriginDefault() + engine::Vec2(0, -5)),
                              engine::FadeOut::create(0.6f)));
}

void UsingShadow_11::run(Tool& tool, bool) {
    tool.stopToolAction();
    fadeSelect(tool, 0.15f);
    tilt(tool, 0.15f, -90);
}

// Declaring an effect with the macro does not register it, so a new one needs its own line here.
// The keys are plain strings and do not follow when a class is renamed.
void registerUsingEffects(RuntimeFactory& factory) {
    factory.registRuntime("Using_1", &Using_1::createRuntime);
    factory.registRuntime("Using_2", &Using_2::createRuntime);
    factory.registRuntime("Using_3", &Using_3::createRuntime);
    factory.registRuntime("Using_4", &Using_4::createRuntime);
    factory.registRuntime("Using_5", &Using_5::createRuntime);
    factory.registRuntime("Using_6", &Using_6::createRuntime);
    factory.registRuntime("UsingShadow_3", &UsingShadow_3::createRuntime);
    factory.registRuntime("UsingShadow_4", &UsingShadow_4::createRuntime);
    factory.registRuntime("UsingShadow_5", &UsingShadow_5::createRuntime);
    factory.registRuntime("UsingShadow_6", &UsingShadow_6::createRuntime);
    factory.registRuntime("UsingShadow_7", &UsingShadow_7::createRuntime);
    factory.registRuntime("UsingShadow_8", &UsingShadow_8::createRuntime);
    factory.registRuntime("UsingShadow_9", &UsingShadow_9::createRuntime);
    factory.registRuntime("UsingShadow_10", &UsingShadow_10::createRuntime);
    factory.registRuntime("UsingShadow_11", &UsingShadow_11::createRuntime);
}
