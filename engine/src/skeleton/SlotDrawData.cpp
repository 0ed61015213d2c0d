/*
 * Turns a slot's current attachment into triangles, texture coordinates, a texture and a tint that
 * a renderer can draw. The attachment's type tag picks the cast and the function that computes the
 * world vertices, while the shared helper fills in texture and colour first. A false result means
 * there is nothing to draw.
 */
#include "engine/skeleton/SlotDrawData.h"

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/MeshAttachment.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkinnedMeshAttachment.h"
#include "engine/skeleton/Slot.h"

namespace engine {

namespace {

void clear(SlotDrawData& out) {
    out.vertices.clear();
    out.uvs.clear();
    out.triangles.clear();
    out.texture = nullptr;
}

// The attachment's own colour, and its region for the page texture.
template <typename Attachment>
bool takeLook(const Attachment* attachment, const spSlot* slot, SlotDrawData& out) {
    const spAtlasRegion* region = static_cast<const spAtlasRegion*>(attachment->rendererObject);
    // Without a region there is no texture to look up, so the slot is skipped; a region without a
    // page still passes, with a null texture.
    if (!region)
        return false;
    out.texture = region->page ? region->page->rendererObject : nullptr;
    const spSkeleton* skeleton = slot->bone->skeleton;
    float r = skeleton ? skeleton->r : 1, g = skeleton ? skeleton->g : 1, b = skeleton ? skeleton->b : 1,
          a = skeleton ? skeleton->a : 1;
    // Skeleton, slot and attachment tints multiply: 1 * 0.5 * 0.5 gives 0.25. A missing skeleton
    // counts as 1.
    out.r = r * slot->r * attachment->r;
    out.g = g * slot->g * attachment->g;
    out.b = b * slot->b * attachment->b;
    out.a = a * slot->a * attachment->a;
    return true;
}

} // namespace

bool computeSlotDrawData(const spSlot* slot, SlotDrawData& out) {
    // Done before any early return, so geometry from an earlier slot never stays in a reused out.
    clear(out);
    const spAttachment* attachment = slot->attachment;
    if (!attachment || !slot->bone)
        return false;
    out.blendMode = slot->data ? slot->data->blendMode : SP_BLEND_MODE_NORMAL;
    switch (attachment->type) {
    case SP_ATTACHMENT_REGION: {
        auto region = static_cast<const spRegionAttachment*>(attachment);
        if (!takeLook(region, slot, out))
            return false;
        out.vertices.resize(8);
        spRegionAttachment_computeWorldVertices(region, slot->bone, out.vertices.data());
        out.uvs.assign(region->uvs, region->uvs + 8);
        // The four corners form two triangles that share the edge between corners 0 and 2.
        out.triangles = {0, 1, 2, 2, 3, 0};
        return true;
    }
    case SP_ATTACHMENT_MESH: {
        auto mesh = static_cast<const spMeshAttachment*>(attachment);
        if (!takeLook(mesh, slot, out))
            return false;
        // verticesCount counts floats, not points: 8 means four x, y pairs. The uvs array is
        // copied by the same count.
        out.vertices.resize(mesh->verticesCount);
        spMeshAttachment_computeWorldVertices(mesh, slot, out.vertices.data());
        out.uvs.assign(mesh->uvs, mesh->uvs + mesh->verticesCount);
        out.triangles.assign(mesh->triangles, mesh->triangles + mesh->trianglesCount);
        return true;
    }
    case SP_ATTACHMENT_SKINNED_MESH: {
        auto mesh = static_cast<const spSkinnedMeshAttachment*>(attachment);
        if (!takeLook(mesh, slot, out))
            return false;
        // This type sizes its output by uvsCount, the limit its vertex loop uses. The resize must
        // come first, as that loop writes through a bare pointer.
        out.vertices.resize(mesh->uvsCount);
        spSkinnedMeshAttachment_computeWorldVertices(mesh, slot, out.vertices.data());
        out.uvs.assign(mesh->uvs, mesh->uvs + mesh->uvsCount);
        out.triangles.assign(mesh->triangles, mesh->triangles + mesh->trianglesCount);
        return true;
    }
    default:
        return false;
    }
}

} // namespace engine
