/*
 * Plays the closing stroke of a hair tool as one chain of actions on its use sprite: the stroke,
 * an event to the scene, the way home and a finish function. The scene's request is a flag and a
 * position in GameData; a run clears the flag and plays, or sends the tool straight home when it
 * is not set. Each run sets the action lock and leaves its release to the finish function, so
 * every path has to end in one.
 */
#include "myeffect/HairEffects.h"

#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_effect/EffectSupport.h"
#include "manage/GameData.h"

#include "engine/actions/Animate.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <cstdint>
#include <functional>
#include <string>

using namespace effect_support;

namespace {
const int32_t kCutDone = 1;
const int32_t kPullDone = 2;

// The flag is true after a stroke and false when the tool only went home.
typedef void (*Finish)(Tool& tool, bool played);

engine::FiniteTimeAction* tellScene(Tool& tool, int32_t what) {
    return then(tool, [what](Tool&) {
        // The event carries the address of this local, so a listener has to read the number during
        // the dispatch and must not keep the pointer.
        int32_t done = what;
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("AfterEffectDone", &done);
    });
}

engine::FiniteTimeAction* homeUpright(Tool& tool) {
    return engine::Spawn::create(engine::MoveTo::create(0.3f, tool.getOriginUse()),
                                 engine::RotateTo::create(0.3f, 0));
}

// Nothing prepared: the tool only goes home.
void goHome(Tool& tool, Finish finish) {
    // The normal sprite fades in during the same 0.3 s in which the use sprite travels. No event
    // is sent on this path.
    tool.getNormalSprite()->runAction(engine::FadeIn::create(0.3f));
    tool.getUseSprite()->runAction(engine::Sequence::create(
        homeUpright(tool), then(tool, [finish](Tool& home) { finish(home, false); })));
}

// The use sprite plays `stroke`, the scene is told, the use sprite goes home and the tool is finished.
void play(Tool& tool, engine::FiniteTimeAction* stroke, int32_t what, Finish finish) {
    tool.getUseSprite()->runAction(
        engine::Sequence::create(stroke, tellScene(tool, what), homeUpright(tool),
                                 then(tool, [finish](Tool& home) { finish(home, true); })));
}

void showNormalAndSelect(Tool& tool) {
    tool.getNormalSprite()->setVisible(true);
    // Opacity is restored as well as visibility, because a sprite faded to 0 shows nothing even
    // when visible.
    tool.getSelectSprite()->setOpacity(255);
    tool.getSelectSprite()->setVisible(true);
    tool.setActionLock(false);
}

void finishHidden(Tool& tool, bool) {
    tool.getUseSprite()->setVisible(false);
    showNormalAndSelect(tool);
}

std::string pullImage() {
    return "hair/module_style/" + GameData::getInstance()->getToolUseName() + "2.png";
}

void finishPullImage(Tool& tool, bool pulled) {
    // The image name is read afresh at the end of the pull, so it follows the tool-use name of
    // that moment. A tool that only went home keeps its image.
    if (pulled)
        tool.updateUseImg(pullImage());
    finishHidden(tool, pulled);
}

void finishShown(Tool& tool, bool) {
    tool.getUseSprite()->setVisible(true);
    tool.getUseSprite()->setRotation(0);
    showNormalAndSelect(tool);
}

void finishHiddenUpright(Tool& tool, bool) {
    tool.getUseSprite()->setVisible(false);
    tool.getUseSprite()->setRotation(0);
    showNormalAndSelect(tool);
}

// The scissors snip for 0.8 s while they travel the cut line in 0.6 s. The snip frames that do not load are
// left out; the stroke keeps its length without them.
engine::FiniteTimeAction* cutStroke(Tool& tool, const CutLine& line) {
    engine::Animation* snip = engine::Animation::create();
    for (int frame = 1; frame <= 2; ++frame)
        snip->addSpriteFrameWithFile("hair/module_style/scissor_u_" + std::to_string(frame) + ".png");
    snip->setDelayPerUnit(0.1f);
    snip->setRestoreOriginalFrame(true);
    // Two frames of 0.1 s played four times last 0.8 s, so the scissors reach the end of the line
    // after 0.6 s and snip on the spot for the last 0.2 s.
    engine::FiniteTimeAction* travel =
        engine::MoveTo::create(0.6f, tool.convertToNodeSpace(engine::Vec2(line.z, line.w)));
    // With no frame to animate, a plain delay holds the 0.8 s, and the scene is told at the same
    // moment as with the snip.
    if (snip->getFrames().empty())
        return engine::Spawn::create(engine::DelayTime::create(0.8f), travel);
    return engine::Spawn::create(engine::Repeat::create(engine::Animate::create(snip), 4), travel);
}

void pull(Tool& tool, bool newImage, Finish finish) {
    tool.setActionLock(true);
    tool.stopToolAction();
    GameData* data = GameData::getInstance();
    if (!data->getIsUseGrow()) {
        goHome(tool, finish);
        return;
    }
    // Cleared before the stroke and not after it, so a flag set while the stroke runs is kept for
    // the next run.
    data->setIsUseGrow(false);
    const engine::Vec2 from = data->getPosGrow();
    tool.getUseSprite()->setPosition(tool.convertToNodeSpace(from));
    if (newImage)
        tool.updateUseImg(pullImage());
    // The 400 is taken off before the conversion and so counts in the scene's coordinates: from
    // (300, 900) the tool is pulled to (300, 500), whatever the tool's own position.
    play(tool, engine::MoveTo::create(0.6f, tool.convertToNodeSpace(from - engine::Vec2(0, 400))), kPullDone,
         finish);
}
} // namespace

void After_CutHair::run(Tool& tool, bool) {
    tool.setActionLock(true);
    tool.stopToolAction();
    GameData* data = GameData::getInstance();
    if (!data->getUseCut()) {
        goHome(tool, &finishHidden);
        return;
    }
    data->setUseCut(false);
    const CutLine line = data->getPosCut();
    // The x and y of the line are its start, z and w its end. The sprite moves inside the tool, so
    // both points are converted to the tool's space.
    tool.getUseSprite()->setPosition(tool.convertToNodeSpace(engine::Vec2(line.x, line.y)));
    play(tool, cutStroke(tool, line), kCutDone, &finishHidden);
}

void After_GrowStraightHair::run(Tool& tool, bool) {
    pull(tool, true, &finishPullImage);
}

void After_GrowStraightHair_EX::run(Tool& tool, bool) {
    pull(tool, false, &finishShown);
}

void After_GrowStraightHair_EXT::run(Tool& tool, bool) {
    pull(tool, false, &finishHiddenUpright);
}
