// The skeleton node: one skeleton with its own data and atlas, posed and drawn in the node's space.
//
//   SkeletonRenderer* node = SkeletonRenderer::createWithFile("animation/map/skeleton.json",
//                                                              "animation/map/skeleton.atlas", 1.0f);
//   parent->addChild(node);
//   spSlot* slot = node->findSlot("hair");   // change its colour, attachment, ...
//
// Every draw refreshes the screen corners of each slot that shows a region (skeleton space plus the node's
// position; the node's scale, rotation and parents are left out), mirrors region slots whose `flipY` is set,
// and draws the bone sprites. Page textures (`spAtlasPage::rendererObject`, an engine::Texture2D) come from
// the texture cache; each listed page holds one reference to its texture while the node lives. What a slot
// draws is tinted by the node's displayed colour and opacity. The node's content size stays 0 x 0.
#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/BoneSprite.h"
#include "engine/skeleton/SlotDrawData.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Sprite;
struct spAtlas;
struct spBone;
struct spSkeleton;
struct spSkeletonData;
struct spSlot;

class SkeletonRenderer : public Node {
public:
    // Loads the atlas and the skeleton data (lengths and positions multiplied by `scale`). Null, with a
    // logged message naming the file, when either is missing or damaged.
    static SkeletonRenderer* createWithFile(const std::string& skeletonDataFile, const std::string& atlasFile,
                                            float scale = 1);
    ~SkeletonRenderer() override;
    virtual bool initWithFile(const std::string& skeletonDataFile, const std::string& atlasFile, float scale);

    spSkeleton* getSkeleton() const { return _skeleton; }
    spAtlas* getAtlas() const { return _atlas; }
    // Null when absent.
    spBone* findBone(const std::string& boneName) const;
    spSlot* findSlot(const std::string& slotName) const;
    // An empty name leaves the default skin alone; false (logged) when the skin does not exist.
    bool setSkin(const std::string& skinName);
    // An empty attachment name clears the slot; false (logged) when the slot or attachment is not found.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);
    void updateWorldTransform();
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // Multiplies the time that the per-frame update hands on.
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // Sets the slot's `flipY`; an unknown slot is logged.
    void setSlotFlipY(const std::string& slotName, bool flip);
    // Bone sprites, kept by name. A bone sprite follows the bone named `boneName`.
    void addSpriteToBone(const std::string& boneName, Sprite* sprite);
    // Drawn over the slot's region quad; only slots that show a region take one. Entries are looked up by the
    // name of the bone being drawn, so a slot-mode sprite shows only on a slot whose bone has the slot's
    // name.
    void addSpriteToSlot(const std::string& slotName, Sprite* sprite, bool flip);
    Sprite* getSpriteForBone(const std::string& name) const;
    void removeBoneSprite(const std::string& name);
    void removeAllBoneSprite();
    // Fills the record's UVs, quad (from the sprite's size, scale, rotation and position) and angle.
    void setBoneSprite(BoneSprite& record);
    // Writes the record's four corners in skeleton space into `vertices` (8 floats) and moves the sprite node
    // to the node's position plus the bone's world position.
    void computeWorldVertices(BoneSprite& record, float* vertices);

    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    SkeletonRenderer() = default;

    // Corners of the region quad in the world-vertex buffer plus the node's position.
    void setSlotScreenPos(spSlot* slot);
    // Exchanges vertex 1 with 2 and 3 with 4 in the world-vertex buffer.
    void flipWorldVertices_Y();
    // During draw: the bone sprite that belongs to the slot, if any.
    void drawBoneSprite(spSlot* slot);

    spAtlas* _atlas = nullptr;
    spSkeletonData* _skeletonData = nullptr;
    spSkeleton* _skeleton = nullptr;
    float _timeScale = 1;

private:
    // Queues triangles given in skeleton space through the current draw's transform.
    void queueTriangles(unsigned textureId, const BlendFunc& blend, const float* positions, const float* uvs,
                        int vertexCount, const int* triangles, int indexCount, Color4B colour);
    // Hands the triangles gathered so far (slots in a row with one texture and blend) to the renderer.
    void queueGatheredTriangles();
    void drawSlot(spSlot* slot);
    void drawBoneSpriteRecord(BoneSprite& record, bool useBuffer);

    // The world-vertex buffer and the rest of what the slot being drawn takes.
    SlotDrawData _drawData;
    std::map<std::string, BoneSprite> _boneSprites;
    std::vector<V2F_C4B_T2F> _vertexScratch;
    std::vector<uint16_t> _indexScratch;
    unsigned _gatheredTexture = 0;
    BlendFunc _gatheredBlend = BlendFunc::ALPHA_PREMULTIPLIED;
    // Valid during draw only.
    Renderer* _renderer = nullptr;
    AffineTransform _drawTransform;
    GLProgram* _drawProgram = nullptr;
};

} // namespace engine
