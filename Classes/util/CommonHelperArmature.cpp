// CommonHelper's armature helpers: touch areas over bones, display swaps and movement sequences.
#include "util/CommonHelper.h"

#include "engine/armature/Armature.h"
#include "engine/armature/Skin.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

using engine::Node;
using engine::Vec2;
using engine::armature::Armature;
using engine::armature::Bone;
using engine::armature::MovementEventType;

namespace {
// Silent about a missing armature or bone, unlike boneDisplay; the callers assert, log or return
// false themselves.
Bone* findBone(Armature* armature, const std::string& boneName) {
    return armature ? armature->getBone(boneName) : nullptr;
}

// The bone's display node, or null (logged) when the armature, the bone or the display is missing.
Node* boneDisplay(Armature* armature, const std::string& boneName, const char* caller) {
    if (!armature) {
        engine::log("Armature can not be nullptr!");
        return nullptr;
    }
    Bone* bone = armature->getBone(boneName);
    Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
    if (!display)
        engine::log("CommonHelper::%s: bone \"%s\" shows nothing", caller, boneName.c_str());
    return display;
}
} // namespace

// The area is a snapshot: it is placed, sized and scaled from the display as it is now and hung on
// the parent, not on the bone, so nothing here moves it when the animation plays on.
void CommonHelper::addBoneEvent(Node* parent, Armature* armature, const std::string& boneName,
                                const EventCallback& callback) {
    Bone* bone = findBone(armature, boneName);
    ENGINE_ASSERT(bone, "The Bone is nullptr");
    Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
    // A missing bone leaves the display null, so this test also protects the use of the bone below
    // in builds where the assertion does nothing.
    if (!display || !parent) {
        engine::log("CommonHelper::addBoneEvent: no %s for bone \"%s\"", parent ? "display" : "parent",
                    boneName.c_str());
        return;
    }
    // A plain node draws nothing: it only carries the touch area.
    Node* area = Node::create();
    area->setName(boneName);
    area->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    const engine::Size size = display->getContentSize();
    // The area is anchored at its middle, so it needs the display's middle: a 100x60 display gives
    // the local point (50, 30), which is then converted to world space.
    area->setPosition(display->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    area->setContentSize(size);
    area->setScale(bone->getBoneData()->scaleX, bone->getBoneData()->scaleY);
    parent->addChild(area);
    setNodeEvent(area, false, callback, true);
}

// The result tells only whether the bone was found: a null sprite changes no picture and still
// gives true.
bool CommonHelper::changeBoneSkin(Armature* armature, const std::string& boneName, engine::Sprite* sprite) {
    ENGINE_ASSERT(armature, "The Armature is nullptr");
    Bone* bone = findBone(armature, boneName);
    if (!bone)
        return false;
    if (!bone->getDisplays().empty()) {
        bone->changeDisplayWithIndex(0, true);
        // An existing skin stays on the bone and just takes over the sprite's frame; the sprite
        // itself is not attached. A first display of another kind falls through to addDisplay.
        if (auto* skin = dynamic_cast<engine::armature::Skin*>(bone->getDisplays().front())) {
            if (sprite)
                skin->setSpriteFrame(sprite->getSpriteFrame());
            return true;
        }
    }
    if (sprite) {
        bone->addDisplay(sprite, 0);
        bone->changeDisplayWithIndex(0, true);
    }
    return true;
}

bool CommonHelper::changeBoneSkin(Armature* armature, const std::string& boneName,
                                  const std::string& imagePath) {
    return changeBoneSkin(armature, boneName, engine::Sprite::create(imagePath));
}

// Opacity 0 leaves the display attached to the bone. showBone sets 255 and does not restore an
// earlier partial opacity.
void CommonHelper::hideBone(Armature* armature, const std::string& boneName) {
    if (Node* display = boneDisplay(armature, boneName, "hideBone"))
        display->setOpacity(0);
}

void CommonHelper::showBone(Armature* armature, const std::string& boneName) {
    if (Node* display = boneDisplay(armature, boneName, "showBone"))
        display->setOpacity(255);
}

bool CommonHelper::isTouchInBone(Bone*, const Vec2&) {
    return false;
}

// The queue lives in the one shared helper, so only one sequence can run at a time: starting
// another, even on a different armature, replaces the names that the first one's callback reads.
void CommonHelper::playSequence(Armature* armature, const std::vector<std::string>& names) {
    if (!armature || names.empty() || names.front() == kSequenceEnd) {
        engine::log("CommonHelper::sequenceAniamtions: no armature or no movement");
        return;
    }
    _sequence.clear();
    // Given "a", "b", kSequenceEnd, "c", the movement "a" plays at once, "b" is queued and "c" is
    // ignored.
    for (size_t i = 1; i < names.size() && names[i] != kSequenceEnd; ++i)
        _sequence.push_back(names[i]);
    _sequenceCurrent = names.front();
    armature->getAnimation()->play(_sequenceCurrent);
    CommonHelper* self = this;
    armature->getAnimation()->setMovementEventCallFunc(
        [self](Armature* target, MovementEventType type, const std::string& movement) {
            engine::log("%s = %s, t = %d, size = %d", "movementID", movement.c_str(), static_cast<int>(type),
                        static_cast<int>(self->_sequence.size()));
            // Every event type other than START counts as the end of the current movement. With
            // "a" then "b", the first such event takes "b" off the queue and plays it; the next
            // finds the queue empty and unhooks the callback.
            if (type == MovementEventType::START)
                return;
            if (self->_sequence.empty()) {
                self->_sequenceCurrent.clear();
                // Last: this drops the callback that is running now.
                target->getAnimation()->setMovementEventCallFunc(nullptr);
                return;
            }
            self->_sequenceCurrent = self->_sequence.front();
            self->_sequence.erase(self->_sequence.begin());
            target->getAnimation()->play(self->_sequenceCurrent);
        });
}

void CommonHelper::setBonesBlendFuncAlpha(Armature* armature) {
    UtilSet::getInstance()->setBonesBlendFuncAlpha(armature);
}

void CommonHelper::changeSkinWithScale(Armature* armature, const std::string& boneName, Node* node,
                                       float scale) {
    Bone* bone = findBone(armature, boneName);
    if (!bone || !node) {
        engine::log("CommonHelper::changeSkinWithScale: no %s", bone ? "node" : "bone");
        return;
    }
    const engine::armature::BoneData* data = bone->getBoneData();
    // Offsets what scaling would shift: a point at 40 drawn at scale 0.5 lands at 20, and adding
    // 40 * (1 - 0.5) = 20 brings it back to 40. At scale 1 the offset is zero. Only the position
    // is set here; the node's own scale is left as it is.
    node->setPosition(Vec2(data->x * (1 - scale), data->y * (1 - scale)));
    bone->addDisplay(node, 0);
    bone->changeDisplayWithIndex(0, true);
}
