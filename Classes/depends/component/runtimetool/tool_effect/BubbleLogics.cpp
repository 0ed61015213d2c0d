/*
 * Creates bubble sprites under a moving finger and pops them again. On a data refresh a foam logic
 * renders the bone's picture into an image and keeps its rectangle; each move then tests the
 * previous point against the alpha of that image before a bubble is added to the parent node and
 * to `results`. A rinse logic records the finger's position on touch and move, and a repeating
 * timer checks its `results` against that position. The shared pop routine tags its action, so
 * logics holding the same bubble do not pop it twice.
 */
#include "depends/component/runtimetool/tool_effect/BubbleLogics.h"

#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Skin.h"
#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <algorithm>
#include <cstdlib>

using engine::armature::Armature;
using engine::armature::Bone;

namespace {
// Spreads a large pop over several checks: 25 crossed bubbles go as 10, 10 and 5.
const int kMostPopsPerCheck = 10;
// The tag of a bubble's popping action: a bubble already popping (by any logic) is not popped again.
const int kPoppingTag = 0x706f70;
} // namespace

namespace logic_support {

// The samples share the offset point.y - point.x, and the last one is the point itself. For (100,
// 60) and 20 samples they run from (5, -35) to (100, 60) in steps of 5. The step is point.x /
// samples, so a larger x spaces them wider. With no samples the result is false.
bool crossesDiagonal(engine::Node* node, const engine::Vec2& point, int samples) {
    const engine::Vec2 origin = node->convertToWorldSpace(node->getAnchorPointInPoints());
    const engine::Rect rect(origin.x, origin.y, node->getContentSize().width, node->getContentSize().height);
    for (int i = 0; i < samples; ++i) {
        const float t = static_cast<float>(i + 1) / static_cast<float>(samples);
        if (rect.containsPoint(engine::Vec2(t * point.x, t * point.x + point.y - point.x)))
            return true;
    }
    return false;
}

void popBubbles(engine::Vector<engine::Node*>& results, const std::function<bool(engine::Node*)>& crosses,
                float shrink) {
    int popped = 0;
    // The index moves on only past a node that is kept, because an erase shifts the next node into
    // the same slot. Nodes dropped without a pop do not count towards the limit.
    for (size_t i = 0; i < results.size() && popped < kMostPopsPerCheck;) {
        engine::Node* node = results.at(i);
        // Taken away already, or popping under another logic: it only leaves these results.
        if (!node->getParent() || node->getActionByTag(kPoppingTag)) {
            results.erase(i);
            continue;
        }
        if (!crosses(node)) {
            ++i;
            continue;
        }
        engine::Action* pop =
            engine::Sequence::create(engine::ScaleTo::create(shrink, 0.1f), engine::RemoveSelf::create());
        // The tag has to be set before the action runs, since getActionByTag is how another check
        // recognises a popping bubble.
        pop->setTag(kPoppingTag);
        node->runAction(pop);
        // The parent still holds the node after this, so the shrink can play until RemoveSelf
        // takes it away.
        results.erase(i);
        ++popped;
    }
}

void appendNew(engine::Vector<engine::Node*>& results, const engine::Vector<engine::Node*>& nodes) {
    // `results` grows during the loop, so a node that occurs twice in `nodes` is also added once.
    for (engine::Node* node : nodes)
        if (node && !results.contains(node))
            results.pushBack(node);
}

float randomBubbleScale() {
    // The remainder is 0 to 9: a 7 gives 0.7 + 0.5 = 1.2.
    return static_cast<float>(lrand48() % 10) / 10.0f + 0.5f;
}

} // namespace logic_support

// --- Logic_3

bool Logic_3::init() {
    canCreate = true;
    return true;
}

// `*bone` is written only once the armature is found, so callers start it at null. The base
// refresh comes first because `bean` is read after it.
engine::Node* Logic_3::refreshDisplay(Bone** bone) {
    OperateLogic::dataRefresh();
    if (!bean)
        return nullptr;
    bubbleImage = bean->targetPath;
    armature = logic_support::armatureOf(bean);
    if (!armature)
        return nullptr;
    *bone = armature->getBone(bean->boneName);
    ENGINE_ASSERT(*bone, "操作逻辑的中的骨骼名称有误");
    return *bone ? (*bone)->getDisplayRenderNode() : nullptr;
}

void Logic_3::dataRefresh() {
    Bone* bone = nullptr;
    // Only a Skin is accepted. For another display the rectangle and mask of the previous refresh
    // stay, though the bubble image and armature may already have changed.
    auto* skin = dynamic_cast<engine::armature::Skin*>(refreshDisplay(&bone));
    if (!skin)
        return;
    skinRect = engine::Rect(skin->convertToWorldSpace(engine::Vec2::ZERO), skin->getContentSize());
    readSpritePixels(skin);
}

void Logic_3::refreshSpriteSkin(bool boneScale) {
    Bone* bone = nullptr;
    auto* skin = dynamic_cast<engine::Sprite*>(refreshDisplay(&bone));
    if (!skin)
        return;
    const float scaleX = boneScale ? bone->getBoneData()->scaleX : 1.0f;
    const float scaleY = boneScale ? bone->getBoneData()->scaleY : 1.0f;
    const engine::Size size = skin->getContentSize();
    // Rectangle and mask get the same scale, so one unit in the rectangle matches one pixel: a 100
    // x 80 skin at scale 0.5 gives 50 x 40 for both.
    skinRect = engine::Rect(skin->convertToWorldSpace(engine::Vec2::ZERO),
                            engine::Size(size.width * scaleX, size.height * scaleY));
    readFramePixels(skin, scaleX, scaleY);
}

void Logic_3::readFramePixels(engine::Sprite* sprite, float scaleX, float scaleY) {
    const engine::Size size = sprite->getContentSize();
    engine::SpriteFrame* frame = sprite->getSpriteFrame();
    // A separate sprite is drawn, so the one on the bone keeps its position, anchor and scale.
    // Without a frame the null picture makes readPixels drop the mask.
    engine::Sprite* picture = frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
    if (picture) {
        picture->setScaleX(scaleX);
        picture->setScaleY(scaleY);
    }
    readPixels(picture, static_cast<int>(size.width * scaleX), static_cast<int>(size.height * scaleY));
}

void Logic_3::readPixels(engine::Sprite* picture, int width, int height) {
    // The old mask goes first, so after a failure isInRect answers false instead of using stale
    // pixels.
    skinPixels.reset();
    pixelWidth = width;
    pixelHeight = height;
    engine::RenderTexture* canvas =
        width > 0 && height > 0 ? engine::RenderTexture::create(width, height) : nullptr;
    if (!picture || !canvas) {
        engine::log("bubble mask of %d x %d could not be read", width, height);
        return;
    }
    picture->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    picture->setPosition(0, 0);
    canvas->begin();
    picture->visit();
    canvas->end();
    // Visiting only queues draw commands; they have to be rendered now, or the image below would
    // be read before the picture is drawn.
    engine::Director::getInstance()->getRenderer()->render();
    engine::Image* image = canvas->newImage(true);
    // newImage hands over a reference of its own. The RefPtr adds another, and the release below
    // leaves the RefPtr as the only owner.
    skinPixels = image;
    if (image)
        image->release();
}

void Logic_3::readSpritePixels(engine::Sprite* sprite) {
    engine::Texture2D* texture = sprite->getTexture();
    if (!texture) {
        // The zero size makes readPixels clear the previous mask and its dimensions.
        readPixels(nullptr, 0, 0);
        return;
    }
    const engine::Size size = texture->getContentSize();
    readPixels(engine::Sprite::createWithTexture(texture), static_cast<int>(size.width),
               static_cast<int>(size.height));
}

bool Logic_3::isInRect(const engine::Vec2& point) const {
    if (!skinPixels || !skinPixels->getData() || pixelWidth <= 0 || pixelHeight <= 0 ||
        !skinRect.containsPoint(point))
        return false;
    // The image starts at the top row while y grows upwards, hence the flipped row. In a 100 x 80
    // mask a point 10 right of and 5 above the lower-left corner gives column 10, row 75 and
    // offset (75 * 100 + 10) * 4 = 30040, with its alpha at 30043. The clamps bring the edges in:
    // a point on the bottom edge gives row 80, which becomes 79.
    const int column = std::clamp(static_cast<int>(point.x - skinRect.getMinX()), 0, pixelWidth - 1);
    const int row =
        std::clamp(pixelHeight - static_cast<int>(point.y - skinRect.getMinY()), 0, pixelHeight - 1);
    const size_t at =
        (static_cast<size_t>(row) * static_cast<size_t>(pixelWidth) + static_cast<size_t>(column)) * 4;
    return at + 3 < skinPixels->getDataLen() && skinPixels->getData()[at + 3] != 0;
}

void Logic_3::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    if (isInRect(previous))
        createBubbles(previous);
}

engine::Sprite* Logic_3::makeBubble(const engine::Vec2& point, int zOrder) {
    // A logic whose tool has gone has nowhere to put bubbles.
    engine::Sprite* bubble = parentNode ? engine::Sprite::create(bubbleImage) : nullptr;
    // Callers may have closed the gate before this call and start no timer on failure, so it is
    // reopened here; otherwise no later move could create a bubble.
    if (!bubble) {
        canCreate = true;
        return nullptr;
    }
    bubble->setPosition(point);
    parentNode->addChild(bubble, zOrder);
    bubble->setScale(0.1f);
    return bubble;
}

void Logic_3::createBubbles(const engine::Vec2& point) {
    if (!canCreate)
        return;
    // Closed until the timer fires 0.02 s later; moves that arrive in between leave no bubble.
    canCreate = false;
    engine::Sprite* bubble = makeBubble(point, 0);
    if (!bubble)
        return;
    bubble->runAction(engine::ScaleTo::create(0.3f, 1.0f));
    timers.once(schedule_selector(Logic_3::canCreateBubbles), 0.02f);
    results.pushBack(bubble);
}

void Logic_3::canCreateBubbles(float) {
    canCreate = true;
}

void Logic_3::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    // Sent at every touch end, whether or not bubbles were made.
    logic_support::send("logic_done", tool, logic_support::boneNameOf(bean));
}

void Logic_3::clearResults() {
    logic_support::fadeOutResults(results, 0.3f);
}

// --- Logic_1_ext

void Logic_3::createGatedRandomBubble(const engine::Vec2& point, int zOrder) {
    // At 150 held bubbles one more is still made; at 151 creation stops. The gate is left open
    // then, so bubbles come again as soon as some leave `results`.
    if (!canCreate || results.size() > 150)
        return;
    canCreate = false;
    engine::Sprite* bubble = makeRandomBubble(point, zOrder);
    if (!bubble)
        return;
    timers.once(schedule_selector(Logic_3::canCreateBubbles), 0.02f);
    results.pushBack(bubble);
}

engine::Sprite* Logic_3::makeRandomBubble(const engine::Vec2& point, int zOrder) {
    engine::Sprite* bubble = makeBubble(point, zOrder);
    if (bubble)
        bubble->runAction(engine::ScaleTo::create(0.1f, logic_support::randomBubbleScale()));
    return bubble;
}

void Logic_1_ext::dataRefresh() {
    // Uses the bone's setup scale, so the touchable area follows the size set up for the bone.
    refreshSpriteSkin(true);
}

void Logic_1_ext::readSpritePixels(engine::Sprite* sprite, float scaleX, float scaleY) {
    readFramePixels(sprite, scaleX, scaleY);
}

// Repeats the body of Logic_3::touchMove because Logic_3::createBubbles is not virtual: the
// inherited version would call that one and not the createBubbles of this class. It calls the
// OperateLogic version directly so that no second bubble is made.
void Logic_1_ext::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    if (isInRect(previous))
        createBubbles(previous);
}

void Logic_1_ext::createBubbles(const engine::Vec2& point) {
    createGatedRandomBubble(point, -1);
}

// --- Logic_5_ext

void Logic_5_ext::dataRefresh() {
    refreshSpriteSkin(false);
}

void Logic_5_ext::readSpritePixels(engine::Sprite* sprite) {
    readFramePixels(sprite, 1, 1);
}

// Needed for the same reason as in Logic_1_ext: the call has to reach this class's own
// createBubbles.
void Logic_5_ext::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    if (isInRect(previous))
        createBubbles(previous);
}

void Logic_5_ext::createBubbles(const engine::Vec2& point) {
    // The gate is tested but not closed here, so fast moves can add a bubble each time.
    if (!canCreate)
        return;
    if (engine::Sprite* bubble = makeRandomBubble(point, -1))
        results.pushBack(bubble);
}

// --- Logic_4

void Logic_4::touchDown(const engine::Vec2& point) {
    OperateLogic::touchDown(point);
    // Set before the timer starts, so the first check does not use the position of an earlier
    // touch.
    touchPoint = point;
    timers.every(schedule_selector(Logic_4::checkBubbles), 0.3f);
}

void Logic_4::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    // Moves only record the position; the popping is left to the timer, so its pace does not
    // depend on how many moves arrive.
    touchPoint = current;
}

void Logic_4::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    // Ends further checks; bubbles that are already shrinking run their own action to the end.
    timers.stop(schedule_selector(Logic_4::checkBubbles));
}

void Logic_4::checkBubbles(float) {
    const engine::Vec2 finger = touchPoint;
    logic_support::popBubbles(
        results, [finger](engine::Node* node) { return logic_support::crossesDiagonal(node, finger, 20); },
        0.3f);
}

bool Logic_4::isCrossRect(engine::Node* node, const engine::Vec2& point) const {
    return logic_support::crossesDiagonal(node, point, 20);
}

void Logic_4::clearResults() {
    logic_support::fadeOutResults(results, 0.3f);
}

void Logic_4::addNode(const engine::Vector<engine::Node*>& nodes) {
    logic_support::appendNew(results, nodes);
}

void Logic_4::canCheckBubbles(float) {
    canCheck = true;
}

// --- Logic_2_ext

void Logic_2_ext::touchDown(const engine::Vec2& point) {
    Logic_2::touchDown(point);
    touchPoint = point;
    // Three times as frequent as in Logic_4, so up to 100 bubbles can start popping in a second.
    timers.every(schedule_selector(Logic_2_ext::checkBubbles), 0.1f);
}

void Logic_2_ext::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    Logic_2::touchMove(previous, current);
    touchPoint = current;
}

void Logic_2_ext::touchEnd(const engine::Vec2& point) {
    Logic_2::touchEnd(point);
    timers.stop(schedule_selector(Logic_2_ext::checkBubbles));
}

void Logic_2_ext::checkBubbles(float) {
    const engine::Vec2 finger = touchPoint;
    // With 50 samples the line is checked more finely: for a point at x = 400 they lie 8 apart,
    // against 20 in Logic_4.
    logic_support::popBubbles(
        results, [finger](engine::Node* node) { return logic_support::crossesDiagonal(node, finger, 50); },
        0.2f);
}

bool Logic_2_ext::isCrossRect(engine::Node* node, const engine::Vec2& point) const {
    return logic_support::crossesDiagonal(node, point, 50);
}

void Logic_2_ext::clearResults() {
    logic_support::fadeOutResults(results, 0.1f);
}

void Logic_2_ext::addNode(const engine::Vector<engine::Node*>& nodes) {
    logic_support::appendNew(results, nodes);
}

void Logic_2_ext::canCheckBubbles(float) {
    canCheck = true;
}
