// A slot painter: a touch painter whose canvas replaces the image of one slot of a skeleton, so that the
// skeleton itself draws the paint, deformed and animated like the slot. Every frame the painter is laid over
// the slot (position, scale, rotation), so world points land on the canvas pixels the skeleton shows there.
// A cache by slot name keeps one painter per slot, with its paint, for the whole run.
//
//   ScribbleSpineNode* painter = ScribbleSpineNode::create(target->getContentSize(), "lip");
//   painter->setSkeletonAnimation(model);
//   painter->setSlot(model->findSlot("lip"));
//   painter->displaySkin();
//   model->getParent()->addChild(painter, -1000);
//   ...
//   ScribbleSpineNode::removeScribbleNodeInCache("lip");
#pragma once

#include "ScribbleTouchNode.h"

#include <string>
#include <vector>

namespace engine {
class SkeletonRenderer;
struct spAtlasPage;
struct spAtlasRegion;
struct spSlot;
} // namespace engine

class ScribbleSpineNode : public ScribbleTouchNode {
public:
    // The name of the pages made for canvases.
    static const char* const kAtlasPageName;

    static ScribbleSpineNode* create(const engine::Size& size);
    // The cached painter of the slot name (whatever its size), or a new one, cached when it could be made.
    static ScribbleSpineNode* create(const engine::Size& size, const std::string& slotName);
    static ScribbleSpineNode* getScribbleNodeIncache(const std::string& slotName);
    // Releases the painter cached under the name; an unknown name is ignored.
    static void removeScribbleNodeInCache(const std::string& slotName);
    // Empties the whole cache; the argument is not used.
    static void clearScribbleNodeInCache(const std::string& slotName);

    // Not retained.
    virtual engine::SkeletonRenderer* getSkeletonAnimation() const { return _skeleton; }
    virtual void setSkeletonAnimation(engine::SkeletonRenderer* skeleton) { _skeleton = skeleton; }
    virtual engine::spSlot* getSlot() const { return _slot; }
    virtual void setSlot(engine::spSlot* slot) { _slot = slot; }

    // The slot's current attachment (region, mesh or weighted mesh) shows the canvas from now on.
    void displaySkin();
    // A page of the skeleton's atlas showing (and holding) the canvas texture, not linked into the atlas's
    // page list.
    engine::spAtlasPage* createScribbleAtlasPage() const;
    // The region covers the whole page; a canvas page it showed before is freed.
    void displayScribbleAtlasPage(engine::spAtlasPage* page, engine::spAtlasRegion* region) const;

    bool init(const engine::Size& size) override;
    // Lays the painter over the slot.
    void update(float dt) override;

protected:
    ScribbleSpineNode() = default;
    ~ScribbleSpineNode() override;

private:
    void placeOverRegion();
    void placeOverMesh(int coordinateCount);
    // The slot's place in the painter's parent, taken as a world point.
    engine::Vec2 toParentSpace(const engine::Vec2& point) const;
    // The rotation that lines the canvas's right edge up with the edge from (x3, y3) down to (x4, y4).
    void alignRotation(float x3, float y3, float x4, float y4);

    // The slot's world vertices; grown (once) for a mesh that needs more.
    std::vector<float> _worldVertices;
    engine::SkeletonRenderer* _skeleton = nullptr;
    engine::spSlot* _slot = nullptr;
};
