/*
 * Changes what one slot of a skeleton shows, and tests points against a slot's quad. A new texture
 * gets an atlas page of its own, the attachment's region is pointed at that page, and the
 * attachment's texture coordinates are then reset to span it. A skin change instead takes a ready
 * attachment from the skeleton's data. Textures are held twice, by a shared list and by their
 * page, so clearing the list leaves slots intact.
 */
#include "util/SpineUtils.h"

#include "engine/base/Log.h"
#include "engine/base/Vector.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/skeleton/SkeletonRuntime.h"

#include <algorithm>
#include <cstring>

using namespace engine;

namespace {

// Gives back the reference that copyAtlasPage took; the signature is the one the page's release
// callback needs.
void releaseTexture(void* texture) {
    static_cast<Texture2D*>(texture)->release();
}

// Textures shown through changeDisplay; created on first use, kept for the whole run.
Vector<Texture2D*>* gDisplayTexs = nullptr;

// Adds a texture only once, so showing the same one repeatedly does not grow the list.
void keepTexture(Texture2D* texture) {
    if (!gDisplayTexs)
        gDisplayTexs = new Vector<Texture2D*>();
    if (!gDisplayTexs->contains(texture))
        gDisplayTexs->pushBack(texture);
}

// The region (through the atlas's first page as template) gets a page of its own for the texture.
bool givePage(SkeletonRenderer* node, void* rendererObject, Texture2D* texture) {
    auto* region = static_cast<spAtlasRegion*>(rendererObject);
    if (!region) {
        log("SpineUtils: the attachment has no atlas region");
        return false;
    }
    // Without an atlas there is no template either, and the new page keeps the format, filters and
    // wraps it was created with.
    const spAtlas* atlas = node->getAtlas();
    SpineUtils::setAtlasRegion(region,
                               SpineUtils::copyAtlasPage(atlas, atlas ? atlas->pages : nullptr, texture));
    return true;
}

// A mesh's texture range spans the whole new page, which is never turned.
template <typename Mesh> void showWholePage(Mesh* mesh) {
    mesh->regionU = 0;
    mesh->regionV = 0;
    mesh->regionU2 = 1;
    mesh->regionV2 = 1;
    mesh->regionRotate = 0;
}

} // namespace

void SpineUtils::changeDisplay(SkeletonRenderer* node, const std::string& slotName,
                               const std::string& imagePath) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    Texture2D* texture = cache ? cache->addImage(imagePath) : nullptr;
    if (!texture) {
        log("SpineUtils: image \"%s\" for slot \"%s\" did not load; the slot is left as it was",
            imagePath.c_str(), slotName.c_str());
        return;
    }
    changeDisplay(node, slotName, texture);
}

void SpineUtils::changeDisplay(SkeletonRenderer* node, const std::string& slotName, Texture2D* texture) {
    if (!texture) {
        log("SpineUtils: no texture for slot \"%s\"; the slot is left as it was", slotName.c_str());
        return;
    }
    // Done before the node and slot are checked, so the texture stays in the list even when
    // nothing is changed below.
    keepTexture(texture);
    if (!node || !node->getSkeleton()) {
        log("SpineUtils: no skeleton node for slot \"%s\"", slotName.c_str());
        return;
    }
    spSlot* slot = node->findSlot(slotName);
    if (!slot) {
        log("not found slot named : %s!", slotName.c_str());
        return;
    }
    spAttachment* attachment = slot->attachment;
    if (!attachment) {
        log("==== attachment is nullptr ====");
        return;
    }
    switch (attachment->type) {
    case SP_ATTACHMENT_REGION: {
        auto region = static_cast<spRegionAttachment*>(attachment);
        if (givePage(node, region->rendererObject, texture))
            spRegionAttachment_setUVs(region, 0, 0, 1, 1, 0);
        break;
    }
    case SP_ATTACHMENT_MESH: {
        auto mesh = static_cast<spMeshAttachment*>(attachment);
        if (givePage(node, mesh->rendererObject, texture)) {
            // The range must be set first, because the update computes the mesh's coordinates from
            // these fields.
            showWholePage(mesh);
            spMeshAttachment_updateUVs(mesh);
        }
        break;
    }
    case SP_ATTACHMENT_SKINNED_MESH: {
        auto mesh = static_cast<spSkinnedMeshAttachment*>(attachment);
        if (givePage(node, mesh->rendererObject, texture)) {
            showWholePage(mesh);
            spSkinnedMeshAttachment_updateUVs(mesh);
        }
        break;
    }
    // Other attachment types have no region to repoint and stay as they are, without a log.
    default:
        break;
    }
}

void SpineUtils::changeDisplayByRendertextrure(SkeletonRenderer* node, const std::string& slotName,
                                               Texture2D* texture) {
    changeDisplay(node, slotName, texture);
    // Checked again because changeDisplay returns nothing that would tell whether the node was
    // usable.
    if (node && node->getSkeleton())
        node->setSlotFlipY(slotName, true);
}

void SpineUtils::changeSkin(SkeletonRenderer* node, const std::string& skinName,
                            const std::string& slotName) {
    spSkeleton* skeleton = node ? node->getSkeleton() : nullptr;
    if (!skeleton) {
        log("SpineUtils: no skeleton node for skin \"%s\"", skinName.c_str());
        return;
    }
    spSkin* skin = spSkeletonData_findSkin(skeleton->data, skinName.c_str());
    if (!skin) {
        log("not found skin named : %s!", skinName.c_str());
        return;
    }
    // The index serves both the skin lookup and the slot array; a negative one means the slot does
    // not exist.
    int slotIndex = spSkeleton_findSlotIndex(skeleton, slotName.c_str());
    if (slotIndex < 0) {
        log("not found slot named : %s!", slotName.c_str());
        return;
    }
    // The slot's name is also used as the attachment's name, so only an attachment called like its
    // slot is found.
    spAttachment* attachment = spSkin_getAttachment(skin, slotIndex, slotName.c_str());
    if (!attachment) {
        log("not found attachment in skin named : %s!", skinName.c_str());
        return;
    }
    spSlot_setAttachment(skeleton->slots[slotIndex], attachment);
}

// Even-odd test: a ray from the point towards larger x crosses the outline an odd number of times
// when the point is inside. For a square from 0 to 10 and the point (5, 5), only the side at x =
// 10 counts, which gives 1 and so inside.
bool SpineUtils::isPointInSlot(const spSlot* slot, const Vec2& point) {
    if (!slot)
        return false;
    const Vec2& tl = slot->screenTopLeft;
    const Vec2& tr = slot->screenTopRight;
    const Vec2& br = slot->screenBottomRight;
    const Vec2& bl = slot->screenBottomLeft;
    float minX = std::min({tl.x, tr.x, br.x, bl.x}), maxX = std::max({tl.x, tr.x, br.x, bl.x});
    float minY = std::min({tl.y, tr.y, br.y, bl.y}), maxY = std::max({tl.y, tr.y, br.y, bl.y});
    // A cheap rejection before the edges are walked; the strict comparisons put points on the
    // box's border outside.
    if (!(minX < point.x && point.x < maxX && minY < point.y && point.y < maxY))
        return false;
    int crossings = 0;
    isCross(tl, tr, point, crossings);
    isCross(tr, br, point, crossings);
    isCross(br, bl, point, crossings);
    isCross(bl, tl, point, crossings);
    return crossings % 2 == 1;
}

void SpineUtils::isCross(const Vec2& a, const Vec2& b, const Vec2& p, int& counter) {
    // A horizontal edge runs parallel to the ray, and its slope of 0 would be a divisor below.
    if (a.y == b.y)
        return;
    float low = std::min(a.y, b.y), high = std::max(a.y, b.y);
    // The lower end is left out and the upper one counts, so a corner shared by two edges is not
    // counted twice: at y = 5 an edge from 0 to 5 counts and one from 5 to 10 does not.
    if (p.y > high || p.y < low || p.y == low)
        return;
    // The edge's x at the point's height. From (0, 0) to (10, 5) the slope is 0.5, so y = 2 gives
    // 2 / 0.5 + 0 = 4. A vertical edge is taken apart because its slope would divide by zero.
    float crossX = a.x == b.x ? a.x : (p.y - a.y) / ((a.y - b.y) / (a.x - b.x)) + a.x;
    if (p.x <= crossX)
        ++counter;
}

void SpineUtils::clearDisplayTexs() {
    if (gDisplayTexs)
        gDisplayTexs->clear();
}

void SpineUtils::addDisplayToBone(SkeletonRenderer*, const std::string&) {}

void SpineUtils::addDisplayToSlot(SkeletonRenderer*, const std::string&) {}

void SpineUtils::addRTDisplayToSlot(SkeletonRenderer*, const std::string&) {}

spAtlasPage* SpineUtils::copyAtlasPage(const spAtlas* atlas, const spAtlasPage* templatePage,
                                       Texture2D* texture, const char* pageName) {
    // The page is not linked into the atlas's list here; the region it is given to is what leads
    // to it.
    spAtlasPage* page = spAtlasPage_create(atlas, pageName);
    if (!page)
        return nullptr;
    if (templatePage) {
        page->format = templatePage->format;
        page->minFilter = templatePage->minFilter;
        page->magFilter = templatePage->magFilter;
        page->uWrap = templatePage->uWrap;
        page->vWrap = templatePage->vWrap;
    }
    page->rendererObject = texture;
    if (texture) {
        // The page holds its texture: a slot keeps showing it after clearDisplayTexs and the cache's
        // clean-up of unused textures, until the page itself goes.
        texture->retain();
        page->releaseRendererObject = releaseTexture;
        // setAtlasRegion copies this size into the region, so it must be set before the page is
        // handed over.
        page->width = static_cast<int>(texture->getContentSize().width);
        page->height = static_cast<int>(texture->getContentSize().height);
    }
    return page;
}

void SpineUtils::setAtlasRegion(spAtlasRegion* region, spAtlasPage* page, const char* pageName) {
    if (!region || !page)
        return;
    // The region becomes the entire page, untrimmed and unrotated: a 128 x 64 texture gives width
    // and original width 128, both heights 64, and coordinates from 0 to 1.
    region->width = region->originalWidth = page->width;
    region->height = region->originalHeight = page->height;
    region->offsetX = region->offsetY = 0;
    region->rotate = 0;
    region->u = region->v = 0;
    region->u2 = region->v2 = 1;
    spAtlasPage* old = region->page;
    // Only a page bearing the given name is disposed of, so a page of another name stays alive for
    // other regions. If both pages show the same texture, it survives, since the new page took its
    // reference before the old one goes.
    if (old && old != page && old->name && std::strcmp(old->name, pageName) == 0)
        spAtlasPage_dispose(old);
    region->page = page;
}
