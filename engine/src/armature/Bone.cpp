/*
 * Keeps the display nodes of one bone, chooses which of them is current and works out the bone's
 * transform within its armature. Displays are retained when added and released when replaced or
 * when the bone goes, and a Skin among them points back to its bone. updateTransform uses the
 * parent's stored result, so a parent has to be updated before its children. Each change of
 * transform or choice is passed on if the current display is a CustomDisplay.
 */
#include "engine/armature/Bone.h"

#include "engine/armature/Armature.h"
#include "engine/armature/CustomDisplay.h"
#include "engine/armature/Skin.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

#include <cmath>

namespace engine::armature {

Bone::Bone(Armature* armature, const BoneData* data, Bone* parent)
    : _armature(armature), _data(data), _parent(parent), _blendFunc(data->blendFunc) {}

Bone::~Bone() {
    for (Node* display : _displays) {
        // A skin retained elsewhere outlives the bone, so its pointer back is cleared, but only if
        // it still names this bone and not one it was given to since.
        if (auto skin = dynamic_cast<Skin*>(display); skin && skin->getBone() == this)
            skin->setBone(nullptr);
        display->release();
    }
}

void Bone::addDisplay(Node* display, int index) {
    if (!display) {
        log("armature bone \"%s\": no display node to add", getName().c_str());
        return;
    }
    // Retaining before the old entry is released keeps a node alive when it is put into the slot
    // it already holds.
    display->retain();
    if (auto skin = dynamic_cast<Skin*>(display)) {
        skin->setBone(this);
        skin->setBlendFunc(_blendFunc);
    }
    // An index outside the list appends: with 3 displays, both -1 and 7 end up as 3.
    if (index < 0 || index >= static_cast<int>(_displays.size())) {
        index = static_cast<int>(_displays.size());
        _displays.push_back(display);
        _armature->displayAdded(display);
    } else {
        Node* old = _displays[static_cast<size_t>(index)];
        _displays[static_cast<size_t>(index)] = display;
        // For the same node, unlinking the old one would undo the setBone(this) above. The release
        // below then just balances the new retain.
        if (old != display) {
            if (auto skin = dynamic_cast<Skin*>(old); skin && skin->getBone() == this)
                skin->setBone(nullptr);
            _armature->displayRemoved(old);
            _armature->displayAdded(display);
        }
        old->release();
    }
    // A node put into the current slot gets the transform at once instead of at the next
    // updateTransform.
    if (index == _displayIndex)
        notifyCustomDisplay();
}

// A forced choice holds against animateDisplay until a call without force lifts it. An index of -1
// shows nothing, and a rejected index leaves both the choice and the hold unchanged.
void Bone::changeDisplayWithIndex(int index, bool force) {
    if (index < -1 || index >= static_cast<int>(_displays.size())) {
        log("armature bone \"%s\": no display %d", getName().c_str(), index);
        return;
    }
    _forcedDisplay = force;
    _displayIndex = index;
    notifyCustomDisplay();
}

Node* Bone::getDisplayRenderNode() const {
    return _displayIndex >= 0 && _displayIndex < static_cast<int>(_displays.size())
               ? _displays[static_cast<size_t>(_displayIndex)]
               : nullptr;
}

void Bone::setBlendFunc(const BlendFunc& blend) {
    _blendFunc = blend;
    for (Node* display : _displays)
        if (auto sprite = dynamic_cast<Sprite*>(display))
            sprite->setBlendFunc(blend);
}

void Bone::updateTransform() {
    const BoneData& d = *_data;
    // Position and skew offsets add to the bone's data while scales multiply, so an offset that
    // changes nothing has scales of 1, not 0.
    float x = d.x + _offset.x, y = d.y + _offset.y;
    float skewX = d.skewX + _offset.skewX, skewY = d.skewY + _offset.skewY;
    float scaleX = d.scaleX * _offset.scaleX, scaleY = d.scaleY * _offset.scaleY;
    AffineTransform local{scaleX * std::cos(skewY),
                          scaleX * std::sin(skewY),
                          -scaleY * std::sin(skewX),
                          scaleY * std::cos(skewX),
                          x,
                          y};
    // The right-hand factor applies first: a point goes through the bone's own placement, then
    // through the parent's.
    _nodeToArmature = _parent ? _parent->_nodeToArmature * local : local;
    notifyCustomDisplay();
}

// With no current display the cast of a null pointer yields null, so nothing is called.
void Bone::notifyCustomDisplay() {
    if (auto custom = dynamic_cast<CustomDisplay*>(getDisplayRenderNode()))
        custom->updateDisplayTransform(getNodeToArmatureTransform());
}

void Bone::animateDisplay(int index) {
    if (_forcedDisplay || index == _displayIndex || index < -1 || index >= static_cast<int>(_displays.size()))
        return;
    _displayIndex = index;
    notifyCustomDisplay();
}

} // namespace engine::armature
