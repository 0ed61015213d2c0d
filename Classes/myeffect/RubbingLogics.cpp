/*
 * Turns rubbing over one slot into progress and a single done event. A touch down measures the
 * slot's rectangle and restarts the count; each move then passes through counts(), and the class
 * decides how far it advances and what it sends. The trail classes add a particle that lives from
 * the touch down to the done event or the release, whichever comes first.
 */
#include "myeffect/RubbingLogics.h"

#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_effect/LogicSupport.h"
#include "myeffect/SlotPainting.h"

#include "engine/scene/Director.h"
#include "engine/skeleton/Slot.h"

// --- MySpineLogic_2

void MySpineLogic_2::dataRefresh() {
    // No particle of the base: the trail classes make their own.
    if (!bean)
        return;
    skeleton = slot_painting::takeSkeleton(bean);
    // Set only with a skeleton, which is enough because counts() rejects every point without one.
    if (skeleton)
        visibleSize = engine::Director::getInstance()->getVisibleSize();
}

void MySpineLogic_2::touchDown(const engine::Vec2& point) {
    engine::spSlot* slot = skeleton && bean ? skeleton->findSlot(bean->boneName) : nullptr;
    // Measured anew at each touch down and fixed until the next, so a slot that moves during the
    // rub is judged by its place at the start.
    slotRect = slot ? engine::Rect(slot->screenBottomLeft.x, slot->screenBottomLeft.y,
                                   slot->screenBottomRight.x - slot->screenBottomLeft.x,
                                   slot->screenTopLeft.y - slot->screenBottomLeft.y)
                    : engine::Rect();
    OperateLogic::touchDown(point);
    progress = 0;
    canFinish = true;
}

bool MySpineLogic_2::counts(const engine::Vec2& p) const {
    const float w = visibleSize.width, h = visibleSize.height;
    // On a 900 by 1500 screen, any x counts above y 1000, while between 750 and 1000 only x below
    // 300 or above 600 does. So (200, 900) counts and (450, 900), on the face, does not.
    const bool hairZone = (p.y > h / 2 && (p.x < w / 3 || p.x > 2 * w / 3)) || p.y > 2 * h / 3;
    // An empty rectangle (no slot) holds no point.
    return hairZone && skeleton && slotRect.size.width > 0 && slotRect.size.height > 0 &&
           slotRect.containsPoint(p);
}

void MySpineLogic_2::finish() {
    // Progress goes on past 100 while the finger rubs, so this flag, set again by the next touch
    // down, keeps the event single.
    if (!canFinish)
        return;
    logic_support::send("logic_done", tool, logic_support::boneNameOf(bean));
    canFinish = false;
}

void MySpineLogic_2::reportNamedMove() {
    logic_support::send("logic_move", tool, logic_support::boneNameOf(bean));
}

void MySpineLogic_2::touchMove(const engine::Vec2& previous, const engine::Vec2&) {
    if (!counts(previous))
        return;
    // The first 49 counted moves report 2 to 98, and the fiftieth reaches 100 and finishes.
    progress += 2;
    if (progress <= 99) {
        LogicProgress step(progress);
        sendLogicEvent("logic_move", step);
    } else {
        finish();
    }
}

// --- the trail classes

MySpineLogic_2_ex::~MySpineLogic_2_ex() {
    dropTrail();
}

void MySpineLogic_2_ex::moveTrail(const engine::Vec2& point) {
    if (trailParticle)
        trailParticle->setPosition(point);
}

void MySpineLogic_2_ex::dropTrail() {
    // Called on touch down, on done, on release and from the destructor; after the first call the
    // rest find nothing to do.
    if (!trailParticle)
        return;
    trailParticle->removeFromParent();
    trailParticle.reset();
}

void MySpineLogic_2_ex::touchDown(const engine::Vec2& point) {
    dropTrail();
    engine::ParticleSystemQuad* trail = bean && parentNode && !bean->particle.empty()
                                            ? engine::ParticleSystemQuad::create(bean->particle)
                                            : nullptr;
    // Without a particle name, a parent node or a loadable effect there is no trail, and the
    // rubbing counts all the same.
    if (trail) {
        trail->setAutoRemoveOnFinish(true);
        trail->setPosition(point);
        parentNode->addChild(trail);
        trailParticle = trail;
    }
    MySpineLogic_2::touchDown(point);
}

void MySpineLogic_2_ex::touchMove(const engine::Vec2& previous, const engine::Vec2&) {
    // The trail follows the finger everywhere, even where the move does not count.
    moveTrail(previous);
    if (!counts(previous))
        return;
    progress += 2;
    if (progress >= 100 && canFinish) {
        finish();
        dropTrail();
    }
}

void MySpineLogic_2_ex::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    dropTrail();
}

void MySpineLogic_2_ext::touchMove(const engine::Vec2& previous, const engine::Vec2&) {
    moveTrail(previous);
    if (!counts(previous))
        return;
    progress += 1;
    // The step is 1, so it takes 99 reports and then a hundredth counted move to finish.
    if (progress <= 99) {
        reportNamedMove();
    } else if (canFinish) {
        finish();
        dropTrail();
    }
}

void MySpineLogic_2_ext1::touchMove(const engine::Vec2& previous, const engine::Vec2&) {
    moveTrail(previous);
    // Progress is not advanced here and stays at the 0 set by the touch down.
    if (counts(previous))
        reportNamedMove();
}

void MySpineLogic_2_ext2::touchDown(const engine::Vec2& point) {
    // Goes past the direct base class to skip its particle; the inherited trail pointer stays
    // empty, so the inherited touchEnd has no trail to remove.
    MySpineLogic_2::touchDown(point);
}

void MySpineLogic_2_ext2::touchMove(const engine::Vec2& previous, const engine::Vec2&) {
    if (counts(previous))
        reportNamedMove();
}

void MySpineLogic_2_::touchMove(const engine::Vec2& previous, const engine::Vec2&) {
    // The flag is tested first, so moves made while it is off neither advance nor report.
    if (!counting || !counts(previous))
        return;
    progress += 1;
    if (progress <= 99)
        reportNamedMove();
    else
        finish();
}
