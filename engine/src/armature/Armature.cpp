/*
 * Builds a skeleton of bones from loaded data, animates it and draws what each bone shows. Each
 * update lets the animation set the bone offsets, recomputes the bone transforms and only then
 * delivers the animation's events. Bones are updated in data order but drawn in z order, from a
 * separate list. The armature also passes stage entry, exit and cleanup on to the displays of its
 * bones.
 */
#include "engine/armature/Armature.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/CustomDisplay.h"
#include "engine/armature/Skin.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

#include <algorithm>
#include <new>

namespace engine::armature {

Armature* Armature::create(const std::string& name) {
    return createAutoreleasedWith(new (std::nothrow) Armature(),
                                  [&](Armature* armature) { return armature->initWithName(name); });
}

Armature::~Armature() {
    safeRelease(_animation);
    // _bones holds the reference each bone got from new, so it is released by hand once the
    // dictionary has let go.
    _boneDic.clear();
    for (Bone* bone : _bones)
        bone->release();
}

bool Armature::initWithName(const std::string& name) {
    if (!Node::init())
        return false;
    _data = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!_data) {
        log("armature: no armature named \"%s\" in the added files", name.c_str());
        return false;
    }
    setName(name);
    for (const BoneData& data : _data->bones) {
        // A parent is looked up among the bones made so far, so the data has to list parents
        // before their children.
        auto* bone = new (std::nothrow) Bone(this, &data, _boneDic.at(data.parentName));
        if (!bone)
            return false;
        _bones.push_back(bone);
        _boneDic.insert(data.name, bone);
        for (const DisplayData& display : data.displays) {
            Skin* skin = display.image.empty() ? Skin::create() : Skin::create(display.image);
            if (!skin) {
                log("armature \"%s\": bone \"%s\" shows nothing for the image \"%s\"", name.c_str(),
                    data.name.c_str(), display.image.c_str());
                // An empty skin takes the place of a missing image, so that one bad image does not
                // fail the whole armature or shift the display numbers after it.
                skin = Skin::create();
            }
            if (!skin)
                return false;
            skin->setSkinData(display);
            bone->addDisplay(skin, -1);
        }
        bone->_displayIndex = data.displayIndex;
    }
    _drawOrder = _bones;
    // The stable sort keeps data order for equal values: bones A, B, C with z orders 1, 0, 1 are
    // drawn as B, A, C.
    std::stable_sort(_drawOrder.begin(), _drawOrder.end(), [](const Bone* a, const Bone* b) {
        return a->getBoneData()->zOrder < b->getBoneData()->zOrder;
    });
    _animation = new (std::nothrow) ArmatureAnimation(this);
    if (!_animation)
        return false;
    // Gives the bones valid transforms for a draw that comes before the first update.
    updateBones();
    scheduleUpdate();
    return true;
}

void Armature::update(float dt) {
    const RefPtr<Armature> self(this); // an event callback may take the armature off stage
    _animation->update(dt);
    updateBones();
    // Events come last so that a callback sees the bones already in this frame's pose.
    _animation->deliverEvents();
}

void Armature::updateBones() {
    for (Bone* bone : _bones)
        bone->updateTransform();
}

void Armature::draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) {
    // A skin's own transform already holds the armature's place in the world; what the traversal gives
    // beyond that (a capture into a render texture, say) is put in front of it.
    AffineTransform toWorld = getNodeToWorldTransform();
    // A zero determinant, as with a scale of 0 on one axis, means there is no inverse; the
    // armature's own skins are then not drawn.
    bool placeable = toWorld.a * toWorld.d - toWorld.b * toWorld.c != 0;
    AffineTransform skinParent = transform * toWorld.inverse();
    for (Bone* bone : _drawOrder) {
        Node* display = bone->getDisplayRenderNode();
        if (!display)
            continue;
        // The armature's colour and opacity are handed over before each visit, so a change to them
        // shows in the same frame.
        display->updateDisplayedOpacity(_displayedOpacity);
        display->updateDisplayedColor(_displayedColor);
        auto skin = dynamic_cast<Skin*>(display);
        // There are three cases: a skin tied to this bone gets skinParent, a CustomDisplay gets
        // the armature's transform alone, and another node is placed by the bone's transform on
        // top of that.
        if (skin && skin->getBone() == bone) {
            if (placeable)
                display->visit(renderer, skinParent, flags);
        } else if (dynamic_cast<CustomDisplay*>(display)) {
            display->visit(renderer, transform, flags);
        } else {
            display->visit(renderer, transform * bone->getNodeToArmatureAffine(), flags);
        }
    }
}

void Armature::onEnter() {
    Node::onEnter();
    for (Bone* bone : _bones)
        for (Node* display : bone->getDisplays())
            if (!display->isRunning())
                display->onEnter();
}

void Armature::onExit() {
    // Displays leave before the armature itself, the reverse of the order in onEnter.
    for (Bone* bone : _bones)
        for (Node* display : bone->getDisplays())
            if (display->isRunning())
                display->onExit();
    Node::onExit();
}

void Armature::cleanup() {
    Node::cleanup();
    for (Bone* bone : _bones)
        for (Node* display : bone->getDisplays())
            display->cleanup();
}

void Armature::displayAdded(Node* display) {
    // A display added off stage is entered later by onEnter.
    if (isRunning() && !display->isRunning())
        display->onEnter();
}

void Armature::displayRemoved(Node* display) {
    if (display->isRunning())
        display->onExit();
}

} // namespace engine::armature
