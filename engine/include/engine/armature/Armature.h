// A bone armature: a node made from an armature of the data manager, with its bones, their displays and
// its animation. It keeps the data it was made from, so it works on after its file is removed from the
// manager.
//
//   Armature* armature = Armature::create("loading");
//   armature->getAnimation()->play("loading", -1, -1);
//   layer->addChild(armature, 20);
//   Bone* bone = armature->getBone("hair");
//   bone->addDisplay(painter, 0);            // a CustomDisplay node follows the bone by itself
//   bone->changeDisplayWithIndex(0, true);
//
// While on stage, every frame plays the animation and updates the bones (parents first), handing custom
// displays their bone's transform. Drawing shows each bone's current display in z order (ties in file
// order): a Skin at its place, a CustomDisplay node with the armature's transform as its parent's, any
// other node with its bone's frame as its parent. The armature's displayed opacity and colour reach every
// display.
#pragma once

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/Bone.h"
#include "engine/base/Map.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::armature {

class Armature : public Node {
public:
    // Null, with a logged message, when no added file defines the armature.
    static Armature* create(const std::string& name);
    ~Armature() override;
    bool initWithName(const std::string& name);

    // Null when absent.
    Bone* getBone(const std::string& name) const { return _boneDic.at(name); }
    // Every bone by name.
    const Map<std::string, Bone*>& getBoneDic() const { return _boneDic; }
    ArmatureAnimation* getAnimation() const { return _animation; }
    const ArmatureData* getArmatureData() const { return _data.get(); }

    void update(float dt) override;
    // Recomputes every bone's transform from its setup and the animation's offsets.
    void updateBones();
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    Armature() = default;

private:
    friend class Bone;
    friend class ArmatureAnimation;
    // A display joining or leaving the armature follows its life cycle.
    void displayAdded(Node* display);
    void displayRemoved(Node* display);

    std::shared_ptr<const ArmatureData> _data;
    std::vector<Bone*> _bones; // owned, in the data's order
    std::vector<Bone*> _drawOrder;
    Map<std::string, Bone*> _boneDic;
    ArmatureAnimation* _animation = nullptr;
};

} // namespace engine::armature
