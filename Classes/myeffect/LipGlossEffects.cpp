/*
 * Poses the lip-gloss brush and its pot. The two using effects show the use sprite at a set angle
 * and, while a finger is down, lift it, turn it and drop it at the finger; the after effect hides
 * it and shows the pot again. The pot image is chosen from the tool's tag alone, so the effects
 * share no state of their own.
 */
#include "myeffect/LipGlossEffects.h"

#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_effect/EffectSupport.h"

#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

#include <string>

using namespace effect_support;

namespace {
// The select sprite shows the pot image of the tool's digit, "%d" in the pattern. A tag that does not end
// in a digit names no pot: the image stays as it is.
void showPot(Tool& tool, const char* prefix, const char* suffix) {
    const std::string tag = tool.getToolTag();
    // Only the last character counts: a tag ending in 12 picks pot 2, which gives
    // "makeup/lip_gross/lip_gross2_s.png" in the after effect. An empty tag becomes a zero
    // character and fails the digit test.
    const char last = tag.empty() ? '\0' : tag.back();
    if (last < '0' || last > '9')
        engine::log("lip gloss tool %s: the tag does not end in a digit, no pot image", tag.c_str());
    else
        tool.updateSelectImg(std::string(prefix) + std::to_string(last - '0') + suffix);
    tool.getSelectSprite()->setVisible(true);
    tool.getSelectSprite()->setOpacity(255);
}

// Run last in the brush's sequence: the brush lands where the finger is by then, if one still is.
engine::FiniteTimeAction* landOnTouch(Tool& tool) {
    return then(tool, [](Tool& brush) {
        engine::Vec2 point;
        if (touchPoint(brush, &point))
            brush.getUseSprite()->setPosition(point);
    });
}

void showUse(Tool& tool, float rotation) {
    engine::Sprite* use = tool.getUseSprite();
    // The angle is set outright, which gives the relative turn in Using_LipGross a fixed start.
    use->setRotation(rotation);
    use->setOpacity(255);
    use->setVisible(true);
}
} // namespace

void Using_LipGross::run(Tool& tool, bool) {
    tool.stopToolAction();
    showUse(tool, 180);
    engine::Sprite* select = tool.getSelectSprite();
    select->setVisible(true);
    // An earlier run leaves the sprite faded to 0, so it is made opaque again to have something to
    // fade.
    select->setOpacity(255);
    select->runAction(engine::FadeOut::create(0.15f));
    tool.getNormalSprite()->setVisible(false);
    // Without a finger there is nowhere to land, and the brush stays in place at its starting
    // angle.
    if (!tool.getCurrentTouch())
        return;
    // Half a second up and half a second of turning, from 180 to 330 degrees; the finger is looked
    // up only after that full second.
    tool.getUseSprite()->runAction(
        engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Vec2(0, 100)),
                                 engine::RotateBy::create(0.5f, 150), landOnTouch(tool)));
}

void Using_LipGross_EX1::run(Tool& tool, bool) {
    tool.stopToolAction();
    showUse(tool, -135);
    showPot(tool, "makeup/lip_gross/lip_gross", "_s_2.png");
    tool.getNormalSprite()->setVisible(true);
    if (!tool.getCurrentTouch())
        return;
    // Reached only with a finger down, so the brush is not enlarged when it merely shows its pose.
    tool.getUseSprite()->setScale(1.5f);
    tool.getUseSprite()->runAction(engine::Sequence::create(engine::MoveBy::create(0.2f, engine::Vec2(0, 50)),
                                                            engine::RotateTo::create(0.3f, 0),
                                                            landOnTouch(tool)));
}

void After_LipGross_EX1::run(Tool& tool, bool) {
    tool.stopToolAction();
    // Made opaque although it is hidden next, so that showing it later needs no more than the
    // visibility.
    tool.getUseSprite()->setOpacity(255);
    tool.getUseSprite()->setVisible(false);
    showPot(tool, "makeup/lip_gross/lip_gross", "_s.png");
    tool.getNormalSprite()->setVisible(true);
}
