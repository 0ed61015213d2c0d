/*
 * Turns finger moves into hair-spa effects: foam on the masked area of a slot, towel reports over
 * the same area, and popped bubbles under the shower. The foam logic loads its mask in dataRefresh
 * and takes the slot's rectangle at touch down, and its moves are tested against both; the towel
 * inherits this test. The shower only stores the finger's position on a move, and a timer running
 * between touch down and release does the popping. Bubbles live in the results list until
 * clearResults fades them.
 */
#include "myeffect/SpaLogics.h"

#include "depends/component/runtimetool/tool_effect/BubbleLogics.h"
#include "depends/component/runtimetool/tool_effect/LogicSupport.h"
#include "myeffect/SlotPainting.h"

#include "engine/actions/Scale.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Slot.h"

namespace {
const char* const kWashMask = "content/hairSpa/spa/washinghair.png";
} // namespace

// --- foam

void MySpineLogic_Pop::dataRefresh() {
    OperateLogic::dataRefresh();
    if (!bean)
        return;
    skeleton = slot_painting::takeSkeleton(bean);
    if (!skeleton || !skeleton->findSlot(bean->boneName))
        return;
    // The new image starts with one reference and the RefPtr adds its own. The release gives up
    // the first, so the RefPtr alone owns the image and frees it when loading fails.
    engine::RefPtr<engine::Image> mask(new engine::Image());
    mask->release();
    if (mask->initWithImageFile(kWashMask))
        washMask = mask;
}

void MySpineLogic_Pop::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    engine::spSlot* slot = skeleton && bean ? skeleton->findSlot(bean->boneName) : nullptr;
    // Measured once per touch, so the whole stroke is tested against the place the slot had at its
    // start. Without a slot the rectangle is empty and isInRect answers false.
    slotRect = slot ? engine::Rect(slot->screenBottomLeft.x, slot->screenBottomLeft.y,
                                   slot->screenBottomRight.x - slot->screenBottomLeft.x,
                                   slot->screenTopLeft.y - slot->screenBottomLeft.y)
                    : engine::Rect();
}

bool MySpineLogic_Pop::isInRect(const engine::Vec2& p) const {
    if (!washMask || !washMask->getData() || slotRect.size.width <= 0 || slotRect.size.height <= 0 ||
        !slotRect.containsPoint(p))
        return false;
    const int column = static_cast<int>(p.x - slotRect.getMinX());
    // Image rows run downwards from the top while y grows upwards. With a mask 100 high and the
    // rectangle's bottom at y 200, a point at y 230 falls in row 70. A point exactly on the bottom
    // edge gives row 100 and is refused by the next check.
    const int row = static_cast<int>(static_cast<float>(washMask->getHeight()) - (p.y - slotRect.getMinY()));
    if (column < 0 || row < 0 || column >= washMask->getWidth() || row >= washMask->getHeight())
        return false;
    // Four bytes a pixel, alpha last: column 5 of row 2 in a mask 10 wide starts at (2 * 10 + 5) *
    // 4 = 100, and its alpha is byte 103.
    const size_t at =
        (static_cast<size_t>(row) * static_cast<size_t>(washMask->getWidth()) + static_cast<size_t>(column)) *
        4;
    return washMask->getData()[at + 3] != 0;
}

void MySpineLogic_Pop::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    if (canBeUse && isInRect(previous))
        createBubbles(previous);
}

void MySpineLogic_Pop::createBubbles(const engine::Vec2& point) {
    engine::Sprite* bubble = bean && parentNode ? engine::Sprite::create(bean->targetPath) : nullptr;
    if (!bubble)
        return;
    bubble->setPosition(point);
    parentNode->addChild(bubble, 10);
    bubble->setScale(0.1f);
    bubble->runAction(engine::ScaleTo::create(0.1f, logic_support::randomBubbleScale()));
    // Kept in results so that clearResults can find the bubble later; here it only grows from a
    // tenth of its size.
    results.pushBack(bubble);
}

void MySpineLogic_Pop::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    if (canBeUse)
        logic_support::send("logic_done", tool, logic_support::boneNameOf(bean));
}

void MySpineLogic_Pop::clearResults() {
    logic_support::fadeOutResults(results, 0.3f);
}

// --- towel

void MySpineLogic_Towel::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    // Goes straight to OperateLogic, past the foam version, so rubbing with the towel leaves no
    // bubbles.
    OperateLogic::touchMove(previous, current);
    if (towelActive && isInRect(previous))
        logic_support::send("logic_done", tool, logic_support::boneNameOf(bean));
}

void MySpineLogic_Towel::touchEnd(const engine::Vec2& point) {
    // No report; but the loop sound and the particle end with the touch, or they would go on into the
    // next scenes.
    OperateLogic::touchEnd(point);
}

// --- shower

void MyLogic_2::touchDown(const engine::Vec2& point) {
    Logic_2::touchDown(point);
    touchPoint = point;
    // The timer reads touchPoint on each tick, so a finger that rests on one spot goes on popping
    // bubbles there.
    timers.every(schedule_selector(MyLogic_2::checkBubbles), 0.1f);
}

void MyLogic_2::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    Logic_2::touchMove(previous, current);
    touchPoint = current;
}

void MyLogic_2::touchEnd(const engine::Vec2& point) {
    Logic_2::touchEnd(point);
    timers.stop(schedule_selector(MyLogic_2::checkBubbles));
}

bool MyLogic_2::isCrossRect(engine::Node* node, const engine::Vec2& p) const {
    const engine::Vec2 anchor = node->convertToWorldSpace(node->getAnchorPointInPoints());
    // Only the anchor counts, not the bubble's outline: a finger at (300, 200) reaches anchors
    // with x from 250 to 350 and y from 150 to 250.
    return engine::Rect(p.x - 50, p.y - 50, 100, 100).containsPoint(anchor);
}

void MyLogic_2::checkBubbles(float) {
    logic_support::popBubbles(
        results, [this](engine::Node* node) { return isCrossRect(node, touchPoint); }, 0.2f);
}

void MyLogic_2::clearResults() {
    logic_support::fadeOutResults(results, 0.1f);
}

void MyLogic_2::addNode(const engine::Vector<engine::Node*>& nodes) {
    logic_support::appendNew(results, nodes);
}

void MyLogic_2::canCheckBubbles(float) {
    canCheck = true;
}
