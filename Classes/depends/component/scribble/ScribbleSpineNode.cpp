#include "ScribbleSpineNode.h"

#include "util/SpineUtils.h"

#include "engine/base/Log.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/skeleton/SkeletonRuntime.h"

#include <cfloat>
#include <cmath>
#include <new>

using namespace engine;

namespace {
// 500 vertices: enough for the game's meshes; a larger one grows the buffer once.
constexpr size_t kWorldVertexFloats = 1000;

// The new page is the whole canvas, stored bottom row first: v runs from 1 at the top to 0.
template <typename Mesh> void showCanvasUpright(Mesh* mesh) {
    mesh->regionU = 0;
    mesh->regionV = 1;
    mesh->regionU2 = 1;
    mesh->regionV2 = 0;
    mesh->regionRotate = 0;
}
} // namespace

const char* const ScribbleSpineNode::kAtlasPageName = "ScribbleSpineAtlasPage";

ScribbleSpineNode* ScribbleSpineNode::create(const Size& size) {
    return engine::createAutoreleasedWith(new (std::nothrow) ScribbleSpineNode(),
                                          [&](ScribbleSpineNode* object) { return object->init(size); });
}

ScribbleSpineNode::~ScribbleSpineNode() {
    _skeleton = nullptr;
    _slot = nullptr;
}

bool ScribbleSpineNode::init(const Size& size) {
    if (!ScribbleTouchNode::init(size))
        return false;
    _worldVertices.assign(kWorldVertexFloats, 0.0f);
    _touchListener->setSwallowTouches(false);
    scheduleUpdate();
    return true;
}

spAtlasPage* ScribbleSpineNode::createScribbleAtlasPage() const {
    const spAtlas* atlas = _skeleton ? _skeleton->getAtlas() : nullptr;
    if (!atlas) {
        log("ScribbleSpineNode: the skeleton has no atlas");
        return nullptr;
    }
    // The page holds the canvas texture: the skeleton may go on drawing it after this painter has gone.
    return SpineUtils::copyAtlasPage(atlas, atlas->pages, _canvas->getTexture(), kAtlasPageName);
}

void ScribbleSpineNode::displayScribbleAtlasPage(spAtlasPage* page, spAtlasRegion* region) const {
    if (!page || !region)
        return;
    // A canvas page is only ever held by the region it was made for; the skeleton's own pages stay.
    SpineUtils::setAtlasRegion(region, page, kAtlasPageName);
}

void ScribbleSpineNode::displaySkin() {
    spAttachment* attachment = _slot ? _slot->attachment : nullptr;
    if (!_skeleton || !attachment) {
        log("ScribbleSpineNode: no skeleton, slot or attachment to show the canvas in");
        return;
    }
    void* regionObject = nullptr;
    switch (attachment->type) {
    case SP_ATTACHMENT_REGION:
        regionObject = static_cast<spRegionAttachment*>(attachment)->rendererObject;
        break;
    case SP_ATTACHMENT_MESH:
        regionObject = static_cast<spMeshAttachment*>(attachment)->rendererObject;
        break;
    case SP_ATTACHMENT_SKINNED_MESH:
        regionObject = static_cast<spSkinnedMeshAttachment*>(attachment)->rendererObject;
        break;
    default:
        return;
    }
    if (!regionObject) {
        log("ScribbleSpineNode: attachment \"%s\" has no atlas region",
            attachment->name ? attachment->name : "");
        return;
    }
    spAtlasPage* page = createScribbleAtlasPage();
    if (!page)
        return;
    displayScribbleAtlasPage(page, static_cast<spAtlasRegion*>(regionObject));
    switch (attachment->type) {
    case SP_ATTACHMENT_REGION:
        // The canvas is stored upside down: (0, 1, 1, 0) shows it upright.
        spRegionAttachment_setUVs(static_cast<spRegionAttachment*>(attachment), 0, 1, 1, 0, 0);
        break;
    case SP_ATTACHMENT_MESH: {
        auto* mesh = static_cast<spMeshAttachment*>(attachment);
        showCanvasUpright(mesh);
        spMeshAttachment_updateUVs(mesh);
        break;
    }
    default: {
        auto* mesh = static_cast<spSkinnedMeshAttachment*>(attachment);
        showCanvasUpright(mesh);
        spSkinnedMeshAttachment_updateUVs(mesh);
        break;
    }
    }
}

void ScribbleSpineNode::update(float) {
    if (!_skeleton || !_skeleton->getSkeleton() || !_slot || !_slot->attachment || !_slot->bone)
        return;
    switch (_slot->attachment->type) {
    case SP_ATTACHMENT_REGION:
        placeOverRegion();
        break;
    case SP_ATTACHMENT_MESH:
        placeOverMesh(static_cast<spMeshAttachment*>(_slot->attachment)->verticesCount);
        break;
    case SP_ATTACHMENT_SKINNED_MESH:
        placeOverMesh(static_cast<spSkinnedMeshAttachment*>(_slot->attachment)->uvsCount);
        break;
    default:
        break;
    }
}

void ScribbleSpineNode::placeOverRegion() {
    float* v = _worldVertices.data();
    spRegionAttachment_computeWorldVertices(static_cast<spRegionAttachment*>(_slot->attachment), _slot->bone,
                                            v);
    const Vec2 origin = _skeleton->getPosition();
    for (int i = 0; i < 8; i += 2) {
        v[i] += origin.x;
        v[i + 1] += origin.y;
    }
    // Corners: 1 bottom-left, 2 top-left, 3 top-right, 4 bottom-right.
    setPosition(toParentSpace(
        Vec2((v[SP_VERTEX_X2] + v[SP_VERTEX_X4]) / 2, (v[SP_VERTEX_Y2] + v[SP_VERTEX_Y4]) / 2)));
    setScale(_slot->bone->scaleX);
    alignRotation(v[SP_VERTEX_X3], v[SP_VERTEX_Y3], v[SP_VERTEX_X4], v[SP_VERTEX_Y4]);
}

void ScribbleSpineNode::placeOverMesh(int coordinateCount) {
    if (coordinateCount < 2)
        return;
    const size_t needed = static_cast<size_t>(coordinateCount);
    if (_worldVertices.size() < needed)
        _worldVertices.resize(needed);
    float* v = _worldVertices.data();
    if (_slot->attachment->type == SP_ATTACHMENT_MESH)
        spMeshAttachment_computeWorldVertices(static_cast<spMeshAttachment*>(_slot->attachment), _slot, v);
    else
        spSkinnedMeshAttachment_computeWorldVertices(static_cast<spSkinnedMeshAttachment*>(_slot->attachment),
                                                     _slot, v);
    const float sx = _skeleton->getScaleX(), sy = _skeleton->getScaleY();
    float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
    for (size_t i = 0; i + 1 < needed; i += 2) {
        const float x = v[i] * sx, y = v[i + 1] * sy;
        minX = std::fmin(minX, x);
        maxX = std::fmax(maxX, x);
        minY = std::fmin(minY, y);
        maxY = std::fmax(maxY, y);
    }
    const Vec2 origin = _skeleton->getPosition();
    setPosition(toParentSpace(Vec2(origin.x + (minX + maxX) / 2, origin.y + (minY + maxY) / 2)));
    setScaleX(_slot->bone->scaleX);
    setScaleY(_slot->bone->scaleY);
    // The box's right edge is vertical: upright whenever the box has a height.
    alignRotation(maxX, maxY, maxX, minY);
}

Vec2 ScribbleSpineNode::toParentSpace(const Vec2& point) const {
    return _parent ? _parent->convertToNodeSpace(point) : point;
}

void ScribbleSpineNode::alignRotation(float x3, float y3, float x4, float y4) {
    const float dx = x4 - x3, dy = y3 - y4;
    // An edge of no length (a bone scaled to 0) has no direction: the rotation stays.
    if (dx == 0 && dy == 0)
        return;
    // The edge points down the canvas's right side; turned by phi counter-clockwise it points to
    // (sin phi, -cos phi). A node's rotation is clockwise.
    setRotation(-std::atan2(dx, dy) * kRadiansToDegrees);
}
