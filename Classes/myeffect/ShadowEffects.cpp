/*
 * Arranges a make-up tool's three sprites (normal, select and use) for its phases. The default
 * effects place the sprites and save those places as origins, the using effects bring the use
 * sprite out, and the after effects put it away. UsingShadow and the AfterShadow effects also work
 * through ToolManager: a tool that is active there is held in the hand, and the after effects
 * leave it as it is.
 */
#include "myeffect/ShadowEffects.h"

#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/runtimetool/tool_effect/EffectSupport.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TargetedAction.h"
#include "engine/actions/Visibility.h"
#include "engine/scene/Sprite.h"

using namespace effect_support;

namespace {
// All three shown; the use sprite where its anchor falls on the tool's area, the select sprite on top of it.
void stackOnUse(Tool& tool) {
    showAll(tool);
    engine::Sprite* use = tool.getUseSprite();
    engine::Sprite* select = tool.getSelectSprite();
    const engine::Size& area = tool.getContentSize();
    // In a 200 by 100 tool, an anchor of (0.5, 0) puts the sprite at (100, 0) and one of (0.5,
    // 0.5) at (100, 50).
    use->setPosition(area.width * use->getAnchorPoint().x, area.height * use->getAnchorPoint().y);
    // The anchor is copied along with the position; with different anchors the same position would
    // show the two images shifted against each other.
    select->setAnchorPoint(use->getAnchorPoint());
    select->setPosition(use->getPosition());
    // Has to follow the placing, because the hops and the way home aim at the saved origins.
    tool.saveOriginPos();
}

// The use sprite shown fully opaque, the select sprite fading out, the normal one shown.
void useOverNormal(Tool& tool) {
    tool.getUseSprite()->setOpacity(255);
    tool.getUseSprite()->setVisible(true);
    tool.getSelectSprite()->runAction(engine::FadeOut::create(0.15f));
    tool.getNormalSprite()->setVisible(true);
}

void useToTouch(Tool& tool) {
    engine::Vec2 point;
    // Without a finger the sprite stays where it is.
    if (touchPoint(tool, &point))
        tool.getUseSprite()->setPosition(point);
}
} // namespace

void DefaultShadow_8::run(Tool& tool, bool) {
    stackOnUse(tool);
}

void DefaultShadow_8_action::run(Tool& tool, bool) {
    // Comes before the hops are built, since they take their targets from the origins saved here.
    stackOnUse(tool);
    // Every 7 s both sprites hop home at once, the select sprite downwards.
    engine::FiniteTimeAction* selectHop =
        engine::TargetedAction::create(tool.getSelectSprite(), hop(tool.getOriginSelect(), -30));
    // Only the use sprite runs the loop; the targeted action moves the select sprite from within
    // it, which keeps both in step however long it repeats.
    tool.getUseSprite()->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(7), engine::Spawn::create(hop(tool.getOriginUse(), 30), selectHop))));
}

void DefaultNext_Scale::run(Tool& tool, bool) {
    engine::Sprite* normal = tool.getNormalSprite();
    engine::Sprite* select = tool.getSelectSprite();
    normal->setVisible(true);
    select->setVisible(false);
    // A pulse with a period of 3 s between full size and 0.85, running until the sprite's actions
    // are stopped.
    normal->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(1.5f, 1.0f), engine::ScaleTo::create(1.5f, 0.85f))));
    const engine::Size& area = tool.getContentSize();
    // Both sprites sit at the middle of the tool's top edge: (100, 100) in a 200 by 100 tool.
    normal->setPosition(area.width * 0.5f, area.height);
    select->setPosition(area.width * 0.5f, area.height);
    tool.saveOriginPos();
}

void AfterShadow::run(Tool& tool, bool) {
    // A tool still in the hand keeps its look when the touch ends; UsingShadow is what puts it
    // down.
    if (ToolManager::getInstance()->isActive(&tool))
        return;
    tool.stopToolAction();
    tool.getUseSprite()->setVisible(false);
    tool.getSelectSprite()->setVisible(false);
    tool.getNormalSprite()->setVisible(true);
}

void AfterShadow_delay::run(Tool& tool, bool) {
    if (ToolManager::getInstance()->isActive(&tool))
        return;
    tool.stopToolAction();
    // Moving and shrinking back to scale 1 share the same 0.5 s, and the sprites are switched only
    // once the tool is home.
    tool.getUseSprite()->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(0.5f, tool.getOriginUse()),
                              engine::ScaleTo::create(0.5f, 1.0f)),
        then(tool, [](Tool& home) {
            home.getSelectSprite()->setVisible(false);
            home.getNormalSprite()->setVisible(true);
            // A use sprite that is hidden on arrival comes back after a further 1.5 s, about 2 s
            // after the run began. The wait runs on the tool and only its last step targets the
            // sprite.
            if (!home.getUseSprite()->isVisible())
                home.runAction(engine::Sequence::create(
                    engine::DelayTime::create(1.5f),
                    engine::TargetedAction::create(home.getUseSprite(), engine::Show::create())));
        })));
}

void After_ShowSelectDefault::run(Tool& tool, bool) {
    // Switches the sprites at once, without asking the manager or stopping running actions, so it
    // also applies to an active tool.
    tool.getSelectSprite()->setVisible(true);
    tool.getNormalSprite()->setVisible(true);
    tool.getUseSprite()->setVisible(false);
}

void UsingShadow::run(Tool& tool, bool outside) {
    ToolManager* manager = ToolManager::getInstance();
    // The outside flag matters only for a tool already active; the first run takes the tool up
    // either way.
    if (manager->isActive(&tool)) {
        // A touch on the tool in the hand puts it down; a touch elsewhere keeps it.
        if (!outside)
            manager->exitActive();
        return;
    }
    tool.stopToolAction();
    manager->enterActive(&tool);
    tool.getSelectSprite()->setVisible(true);
    tool.getUseSprite()->setVisible(true);
    tool.getNormalSprite()->setVisible(false);
}

void UsingShadow_Stone::run(Tool& tool, bool) {
    tool.stopToolAction();
    tool.getUseSprite()->setOpacity(255);
    tool.getUseSprite()->setVisible(true);
    tool.getNormalSprite()->setVisible(true);
    // The sprite jumps to the finger without a glide, and the select sprite is left as it was.
    useToTouch(tool);
}

void UsingShadow_3_d::run(Tool& tool, bool) {
    tool.stopToolAction();
    tool.getNormalSprite()->setVisible(false);
    tool.getSelectSprite()->runAction(engine::FadeOut::create(0.15f));
    tool.getUseSprite()->setVisible(true);
    // Turns in place: unlike UsingShadow_3_1, it does not look for the finger and hides the normal
    // sprite.
    tilt(tool, 0.15f, -45);
}

void UsingShadow_3_1::run(Tool& tool, bool) {
    tool.stopToolAction();
    tool.getNormalSprite()->setVisible(true);
    tool.getSelectSprite()->runAction(engine::FadeOut::create(0.15f));
    engine::Sprite* use = tool.getUseSprite();
    use->setVisible(true);
    // Upright under the finger, but tilted when no finger drives it.
    engine::Vec2 point;
    // The finger's place is read once, so the 0.15 s glide ends where the finger was at the start.
    if (touchPoint(tool, &point))
        use->runAction(
            engine::Spawn::create(engine::MoveTo::create(0.15f, point), engine::RotateTo::create(0.15f, 0)));
    else
        use->runAction(engine::RotateTo::create(0.15f, -45));
}

void UsingShadow_5_Lashes::run(Tool& tool, bool) {
    tool.stopToolAction();
    // The larger scale outlasts this effect; AfterShadow_delay is one that brings it back to 1.
    tool.getUseSprite()->setScale(1.5f);
    useOverNormal(tool);
    useToTouch(tool);
}

void UsingShadow_5_rote::run(Tool& tool, bool) {
    tool.stopToolAction();
    useOverNormal(tool);
    // The angle is set at once, so the sprite already appears tilted at the finger.
    tool.getUseSprite()->setRotation(45);
    useToTouch(tool);
}

void ClickShadow::run(Tool& tool, bool) {
    tool.setActionLock(true);
    tool.stopToolAction();
    tool.getSelectSprite()->setVisible(true);
    tool.getUseSprite()->setVisible(true);
    tool.getNormalSprite()->setVisible(false);
    // Nothing here is animated, so the lock can be released before returning instead of by a
    // callback at the end of a sequence.
    tool.setActionLock(false);
}
