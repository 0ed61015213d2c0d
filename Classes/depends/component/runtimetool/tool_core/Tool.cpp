/*
 * Stacks a tool's three sprites in one node, tests touches against them and turns a touch into the
 * world points its logic receives. ToolManager drives it: after a hit come executeLogicDown, the
 * moves and executeLogicUp. The use sprite's position is the shared state, since the response and
 * action points are both computed from it. The logic points back to the tool and its bean, so that
 * link is cut before the tool lets the logic go.
 */
#include "depends/component/runtimetool/tool_core/Tool.h"

#include "depends/component/runtimetool/tool_core/OperateLogic.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"

#include "engine/actions/Move.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/scene/Sprite.h"

namespace {
// The gaps leave room for children between the sprites: one at z 15 is drawn above the normal
// sprite and below the select sprite. The bands in toolTouchBegin repeat these values and must
// change with them.
const int kNormalZ = 10;
const int kSelectZ = 20;
const int kUseZ = 30;
const float kUseMoveDuration = 0.3f;
} // namespace

Tool* Tool::create(const std::string& normalImage, const std::string& selectImage,
                   const std::string& useImage) {
    return engine::createAutoreleasedWith(new (std::nothrow) Tool(), [&](Tool* tool) {
        return tool->initWithImages(normalImage, selectImage, useImage);
    });
}

bool Tool::initWithImages(const std::string& normalImage, const std::string& selectImage,
                          const std::string& useImage) {
    if (!Node::init())
        return false;
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    setIgnoreAnchorPointForPosition(false);
    normalSprite = engine::Sprite::create();
    selectSprite = engine::Sprite::create();
    useSprite = engine::Sprite::create();
    if (normalImage.empty()) {
        engine::log("normal image shold not be nullptr!");
        return false;
    }
    normalSprite->setTexture(normalImage);
    setContentSize(normalSprite->getContentSize());
    if (!selectImage.empty())
        selectSprite->setTexture(selectImage);
    if (!useImage.empty())
        useSprite->setTexture(useImage);
    useSprite->setAnchorPoint(dragPoint);

    // For a normal image of 100 by 60 the centre is (50, 30), whatever the size of the other two
    // images. The use sprite puts its drag point there, not its middle.
    const engine::Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    normalSprite->setPosition(centre);
    selectSprite->setPosition(centre);
    useSprite->setPosition(centre);
    addChild(normalSprite, kNormalZ);
    addChild(selectSprite, kSelectZ);
    addChild(useSprite, kUseZ);
    selectSprite->setVisible(false);
    useSprite->setVisible(false);
    return true;
}

// Another owner may keep the logic alive longer than the tool, so it must forget the tool and the
// bean inside it before the release.
Tool::~Tool() {
    if (logic) {
        logic->forgetTool();
        logic->release();
    }
    engine::safeRelease(currentTouch);
}

void Tool::setToolTag(const std::string& tag) {
    toolTag = tag.empty() ? "tag" : tag;
}

void Tool::setDragPoint(const engine::Vec2& point) {
    dragPoint = point;
    useSprite->setAnchorPoint(point);
}

void Tool::setCurrentTouch(engine::Touch* touch) {
    engine::assignRetained(currentTouch, touch);
}

// The logic is given the address of the tool's own copy, so the caller's bean may go away after
// the call.
void Tool::setLogicData(const ToolBean& data) {
    bean = data;
    if (logic)
        logic->setData(&bean);
}

// The old logic is dropped only once a new one exists. The new one arrives autoreleased, hence the
// retain. Tool and parent are set before the bean, because setData may add a particle to that
// parent.
void Tool::refreshLogic(int index) {
    ToolManager* manager = ToolManager::getInstance();
    OperateLogic* fresh = manager->getLogic(index);
    if (!fresh)
        return;
    if (logic) {
        logic->forgetTool();
        logic->release();
    }
    fresh->retain();
    logic = fresh;
    logic->setToolAndNode(this, manager->getParent());
    logic->setData(&bean);
}

// The node's z order decides both where it is drawn and in which band of toolTouchBegin it can be
// found.
void Tool::addSlefChild(engine::Node* node, bool hit) {
    if (!node) {
        engine::log("Tool::addSlefChild: node is null");
        return;
    }
    addChild(node, node->getLocalZOrder());
    if (hit && !hitChildren.contains(node))
        hitChildren.pushBack(node);
}

void Tool::updateSelectImg(const std::string& path) {
    selectSprite->setTexture(path);
}

void Tool::updateUseImg(const std::string& path) {
    useSprite->setTexture(path);
}

// The box starts at the node's origin in the world and takes its plain content size, so it matches
// a node shown unscaled and unrotated.
bool Tool::hits(engine::Node* node, const engine::Vec2& location) const {
    engine::Rect box(node->convertToWorldSpace(engine::Vec2::ZERO), node->getContentSize());
    return box.containsPoint(location);
}

// Children are tried in the order they were added, so of two overlapping ones in the same band the
// earlier wins, even with a lower z order.
engine::Node* Tool::hitChildBetween(int minZ, int maxZ, const engine::Vec2& location) const {
    for (engine::Node* child : hitChildren) {
        int z = child->getLocalZOrder();
        if (z >= minZ && z <= maxZ && child->isVisible() && hits(child, location))
            return child;
    }
    return nullptr;
}

// Searches the bands from the lowest z order up and keeps the first hit, so a child at z 5 wins
// over the normal sprite at 10 although it is drawn behind it. A child at exactly 10, 20 or 30,
// below 0 or above 999 is in no band and is not found.
bool Tool::toolTouchBegin(engine::Touch* touch, engine::Event*) {
    if (actionLock || !enabled || !isVisibleWithAncestors() || !touch) {
        setCurrentTouch(nullptr);
        return false;
    }

    const engine::Vec2 location = touch->getLocation();
    engine::Node* found = hitChildBetween(0, 9, location);
    if (!found && normalSprite->isVisible() && hits(normalSprite, location))
        found = normalSprite;
    if (!found)
        found = hitChildBetween(11, 19, location);
    if (!found && selectSprite->isVisible() && hits(selectSprite, location))
        found = selectSprite;
    if (!found)
        found = hitChildBetween(21, 29, location);
    // The floating use sprite of the picked-up tool is empty space: a touch there drives the tool.
    if (!found && useSprite->isVisible() && !ToolManager::getInstance()->isActive(this) &&
        hits(useSprite, location))
        found = useSprite;
    if (!found)
        found = hitChildBetween(31, 999, location);

    if (!found) {
        setCurrentTouch(nullptr);
        return false;
    }
    // The touch is not stored on a hit; ToolManager sets it on the tool it picks.
    hitNode = found;
    return true;
}

void Tool::toolTouchMove(engine::Touch* touch, engine::Event*) {
    setCurrentTouch(touch);
    if (touch)
        useSprite->setPosition(convertToNodeSpace(touch->getLocation()));
}

// The touch stays stored so that after-effects can still read it; ToolManager::forgetTouch drops
// it once the touch is dealt with.
void Tool::toolTouchEnd(engine::Touch* touch, engine::Event*) {
    setCurrentTouch(touch);
    hitNode = nullptr;
}

void Tool::moveUseToTouchPos(bool animated) {
    if (!currentTouch)
        return;
    // The target is worked out once, so an animated move ends where the finger was at the call,
    // even if it has moved on since.
    engine::Vec2 target = convertToNodeSpace(currentTouch->getLocation());
    if (animated)
        useSprite->runAction(engine::MoveTo::create(kUseMoveDuration, target));
    else
        useSprite->setPosition(target);
}

// The fraction is scaled to the image's size: for a use image of 200 by 100, (0.5, 0.5) becomes
// the local point (100, 50), which is then converted to the world.
engine::Vec2 Tool::usePointInWorld(const engine::Vec2& fraction) const {
    const engine::Size& size = useSprite->getContentSize();
    return useSprite->convertToWorldSpace(engine::Vec2(size.width * fraction.x, size.height * fraction.y));
}

engine::Vec2 Tool::getReponsePos() const {
    return usePointInWorld(responsePoint);
}

engine::Vec2 Tool::getActionPos() const {
    return usePointInWorld(actionPoint);
}

void Tool::executeLogicDown() {
    if (logic)
        logic->touchDown(getReponsePos());
}

void Tool::executeLogicMove(engine::Touch* touch) {
    if (!logic || !touch)
        return;
    // The logic wants the path of the response point, not of the finger. The sprite is therefore
    // placed at the previous touch and measured, then placed at the current one and measured
    // again. The current position has to come last, because the sprite stays there.
    useSprite->setPosition(convertToNodeSpace(touch->getPreviousLocation()));
    engine::Vec2 previous = getReponsePos();
    useSprite->setPosition(convertToNodeSpace(touch->getLocation()));
    engine::Vec2 current = getReponsePos();
    logic->touchMove(previous, current);
}

void Tool::executeLogicUp() {
    if (logic)
        logic->touchEnd(getReponsePos());
}

void Tool::executeLogicClick() {
    if (logic)
        logic->touchClick(getReponsePos());
}

void Tool::saveOriginPos() {
    originDefault = normalSprite->getPosition();
    originSelect = selectSprite->getPosition();
    originUse = useSprite->getPosition();
}

void Tool::stopToolAction() {
    stopAllActions();
    normalSprite->stopAllActions();
    selectSprite->stopAllActions();
    useSprite->stopAllActions();
}

void Tool::onPressStateChangedToPressed() {
    normalSprite->setVisible(false);
    selectSprite->setVisible(true);
    useSprite->setVisible(true);
}

void Tool::onPressStateChangedToNormal() {
    normalSprite->setVisible(true);
    selectSprite->setVisible(false);
    useSprite->setVisible(false);
}
