/*
 * Gives a tool two mask children and moves them through its states: the default effect adds them,
 * the using effect makes one half transparent, the after effect restores both, and the click
 * effect makes those still opaque hop. The effects share no objects and find the masks by tag on
 * the tool, so the tags must agree between them. Only the number of the next image set is kept
 * outside the tool.
 */
#include "myeffect/EyeMaskEffects.h"

#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_effect/EffectSupport.h"

#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/scene/Sprite.h"

#include <string>

using namespace effect_support;

namespace {
const int kMaskTags[] = {1, 2};
const int kMaskSets = 4;

std::string maskImage(int32_t set, int tag) {
    return "spa/eye_mask" + std::to_string(set) + "_s" + std::to_string(tag) + ".png";
}
} // namespace

int32_t DefaultEyeMask::maskSet = 1;

void DefaultEyeMask::run(Tool& tool, bool) {
    const engine::Size& area = tool.getContentSize();
    for (int tag : kMaskTags) {
        engine::Sprite* mask = engine::Sprite::create(maskImage(maskSet, tag));
        if (!mask) {
            engine::log("DefaultEyeMask: no mask image %s", maskImage(maskSet, tag).c_str());
            continue;
        }
        mask->setLocalZOrder(10);
        mask->setTag(tag);
        mask->setPosition(area.width / 2, area.height / 2);
        tool.addSlefChild(mask, false);
    }
    // Steps 1, 2, 3, 4 and back to 1, since 4 % 4 + 1 is 1. It moves on even when an image was
    // missing, so one bad set does not hold up the following tools.
    maskSet = maskSet % kMaskSets + 1;
    tool.getNormalSprite()->setVisible(true);
    tool.getSelectSprite()->setVisible(true);
    tool.saveOriginPos();
}

void UsingEyeMask::run(Tool& tool, bool) {
    tool.getNormalSprite()->setOpacity(255);
    engine::Vec2 point;
    if (!touchPoint(tool, &point))
        return;
    // The use picture follows the finger even when there turns out to be no mask to take off.
    tool.getUseSprite()->runAction(engine::MoveTo::create(0.15f, point));
    // The half is judged in the parent's space, where the bounding box is, so that a shelf page that does
    // not start at the screen's left edge still takes off the mask under the finger.
    engine::Vec2 touched = tool.getCurrentTouch()->getLocation();
    if (tool.getParent())
        touched = tool.getParent()->convertToNodeSpace(touched);
    const engine::Rect box = tool.getBoundingBox();
    // With a box starting at x 100 and 80 wide, a touch at 130 picks mask 1, and one at 140,
    // exactly the middle, picks mask 2.
    const int tag = touched.x - box.getMinX() < box.size.width / 2 ? 1 : 2;
    engine::Node* mask = tool.getChildByTag(tag);
    if (!mask || !mask->isVisible())
        return;
    // Made transparent rather than removed, so that AfterEyeMask can bring the same child back by
    // its tag.
    mask->setOpacity(0);
    showAll(tool);
    tool.getUseSprite()->setOpacity(255);
}

void AfterEyeMask::run(Tool& tool, bool) {
    tool.stopToolAction();
    tool.getNormalSprite()->setOpacity(255);
    tool.getUseSprite()->setPosition(tool.getOriginUse());
    tool.getUseSprite()->setVisible(false);
    // A mask whose image was not found has no child here, hence the null check.
    for (int tag : kMaskTags)
        if (engine::Node* mask = tool.getChildByTag(tag))
            mask->setOpacity(255);
}

void ClickEyeMask::run(Tool& tool, bool) {
    tool.setActionLock(true);
    tool.stopToolAction();
    // Only a mask still on the tool hops; with none on it the tool stays locked.
    for (int tag : kMaskTags) {
        engine::Node* mask = tool.getChildByTag(tag);
        // Opacity tells the masks apart: 255 is still on, 0 has been taken off. If both are on,
        // each runs its own hop and its own unlock.
        if (mask && mask->getOpacity() > 200)
            mask->runAction(engine::Sequence::create(hop(tool.getOriginUse(), 30), unlock(tool)));
    }
}
