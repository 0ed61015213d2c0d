// Bone sprites of the skeleton node: sprites that follow a bone or cover a slot's region quad, and the
// vertical flip of region slots.
#include "engine/skeleton/SkeletonRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkinnedMeshAttachment.h"
#include "engine/skeleton/Slot.h"

#include "ColourBytes.h"

#include <cmath>

namespace engine {

namespace {

// Two triangles that share the diagonal from corner 0 to corner 2, for corners in the order
// setBoneSprite writes them.
const int kQuadTriangles[6] = {0, 1, 2, 2, 3, 0};

} // namespace

void SkeletonRenderer::setSlotFlipY(const std::string& slotName, bool flip) {
    spSlot* slot = findSlot(slotName);
    if (!slot) {
        log("not find slot named : %s", slotName.c_str());
        return;
    }
    slot->flipY = flip ? 1 : 0;
}

// Keeps one sprite per name, so a new sprite replaces the old one. The sprite's position, scale
// and rotation are baked into the record now and must be set before the call. The sprite is not
// given a parent here, so onEnter is called by hand and removal calls the matching onExit.
void SkeletonRenderer::addSpriteToBone(const std::string& boneName, Sprite* sprite) {
    spBone* bone = findBone(boneName);
    if (!bone) {
        log("not find bone named : %s", boneName.c_str());
        return;
    }
    if (!sprite)
        return;
    // Held before the old entry goes, in case it is the same sprite.
    sprite->retain();
    removeBoneSprite(boneName);
    BoneSprite record;
    record.bone = bone;
    record.sprite = sprite;
    sprite->onEnter();
    setBoneSprite(record);
    _boneSprites[boneName] = record;
}

void SkeletonRenderer::addSpriteToSlot(const std::string& slotName, Sprite* sprite, bool flip) {
    spSlot* slot = findSlot(slotName);
    if (!slot) {
        log("not find slot named : %s", slotName.c_str());
        return;
    }
    // A region attachment is required because a sprite in mode 1 is drawn on the slot's region
    // quad instead of its own.
    if (!slot->attachment || slot->attachment->type != SP_ATTACHMENT_REGION) {
        log("only can add Sprite to Slot with SP_ATTACHMENT_REGION");
        return;
    }
    if (!sprite)
        return;
    sprite->retain();
    removeBoneSprite(slotName);
    BoneSprite record;
    record.bone = slot->bone;
    record.sprite = sprite;
    record.mode = 1;
    record.flip = flip ? 1 : 0;
    sprite->onEnter();
    setBoneSprite(record);
    _boneSprites[slotName] = record;
}

Sprite* SkeletonRenderer::getSpriteForBone(const std::string& name) const {
    auto it = _boneSprites.find(name);
    return it == _boneSprites.end() ? nullptr : it->second.sprite;
}

void SkeletonRenderer::removeBoneSprite(const std::string& name) {
    auto it = _boneSprites.find(name);
    if (it == _boneSprites.end()) {
        log("not find Sprite on Bone named : %s", name.c_str());
        return;
    }
    // The pointer is copied out first because erasing invalidates the iterator. The entry goes
    // before onExit runs, so code called from there no longer finds the sprite in the map.
    Sprite* sprite = it->second.sprite;
    _boneSprites.erase(it);
    sprite->onExit();
    sprite->release();
}

void SkeletonRenderer::removeAllBoneSprite() {
    std::map<std::string, BoneSprite> records;
    // Emptying the member first lets onExit handlers add or remove bone sprites without disturbing
    // this loop.
    records.swap(_boneSprites);
    for (auto& entry : records) {
        entry.second.sprite->onExit();
        entry.second.sprite->release();
    }
}

// Records the bone's current angle and the sprite's quad around the bone's origin, so that
// computeWorldVertices can later turn the quad by the change in angle alone.
void SkeletonRenderer::setBoneSprite(BoneSprite& record) {
    const spBone* bone = record.bone;
    // The turn of the bone's x axis, with its sign, whatever the bone's scale.
    record.angle = std::atan2(bone->m10, bone->m00);
    const Sprite* sprite = record.sprite;
    const Size& size = sprite->getContentSize();
    float sx = sprite->getScaleX(), sy = sprite->getScaleY();
    // The quad is centred on the sprite's position: a 40 by 20 sprite with scales 2 and 1 spans
    // -40 to 40 and -10 to 10.
    float x1 = -size.width / 2 * sx, y1 = -size.height / 2 * sy;
    float x2 = x1 + size.width * sx, y2 = y1 + size.height * sy;
    // The sprite's rotation is clockwise-positive.
    float theta = -sprite->getRotation() * 0.017453292f;
    float c = std::cos(theta), s = std::sin(theta);
    const Vec2& p = sprite->getPosition();
    const float corners[8] = {x1, y1, x1, y2, x2, y2, x2, y1};
    for (int i = 0; i < 8; i += 2) {
        float x = corners[i], y = corners[i + 1];
        record.quad[i] = x * c - y * s + p.x;
        record.quad[i + 1] = y * c + x * s + p.y;
    }
    // Texture v runs downwards, so the bottom-left corner gets (0, 1).
    const float uvs[8] = {0, 1, 0, 0, 1, 0, 1, 1};
    std::copy(uvs, uvs + 8, record.uvs);
}

void SkeletonRenderer::computeWorldVertices(BoneSprite& record, float* vertices) {
    const spBone* bone = record.bone;
    float originX = bone->worldX, originY = bone->worldY;
    if (bone->skeleton) {
        originX += bone->skeleton->x;
        originY += bone->skeleton->y;
    }
    // The bone's turn since the sprite was added, with the bone's scale.
    float c = std::cos(record.angle), s = std::sin(record.angle);
    // a and b are the cosine and sine of the turn times the length of the bone's x axis. For a
    // bone recorded at 0 degrees and now at 90 with scale 2, m00 is 0 and m10 is 2, so a is 0 and
    // b is 2, and the corner (10, 0) lands at (0, 20) from the origin.
    float a = bone->m00 * c + bone->m10 * s;
    float b = bone->m10 * c - bone->m00 * s;
    for (int i = 0; i < 8; i += 2) {
        float x = record.quad[i], y = record.quad[i + 1];
        vertices[i] = x * a - y * b + originX;
        vertices[i + 1] = x * b + y * a + originY;
    }
    // Moving the sprite does not shift the drawn quad, which was baked earlier. setBoneSprite
    // reads this position, though, so it has to be set anew before the same sprite is added again.
    record.sprite->setPosition(getPosition() + Vec2(bone->worldX, bone->worldY));
}

// Draws at most one sprite for the slot. A region slot is matched by the name of its bone, a
// skinned mesh by the first of its influencing bones that has a sprite.
void SkeletonRenderer::drawBoneSprite(spSlot* slot) {
    if (_boneSprites.empty() || !slot->attachment)
        return;
    if (slot->attachment->type == SP_ATTACHMENT_REGION) {
        auto it = _boneSprites.find(slot->bone->data->name);
        if (it != _boneSprites.end())
            drawBoneSpriteRecord(it->second, it->second.mode == 1);
    } else if (slot->attachment->type == SP_ATTACHMENT_SKINNED_MESH) {
        auto mesh = static_cast<const spSkinnedMeshAttachment*>(slot->attachment);
        for (int i = 0; i < mesh->bonesCount;) {
            // The list holds a count followed by that many bone indices, vertex after vertex: 2,
            // 4, 7, 1, 3 means bones 4 and 7, then bone 3 alone. The second loop condition stops a
            // count that runs past the end of the list.
            int influences = mesh->bones[i++];
            for (int end = i + influences; i < end && i < mesh->bonesCount; ++i) {
                int index = mesh->bones[i];
                if (index < 0 || index >= _skeleton->bonesCount)
                    continue;
                auto it = _boneSprites.find(_skeleton->bones[index]->data->name);
                if (it != _boneSprites.end()) {
                    drawBoneSpriteRecord(it->second, false);
                    return;
                }
            }
        }
    }
}

void SkeletonRenderer::drawBoneSpriteRecord(BoneSprite& record, bool overSlot) {
    Texture2D* texture = record.sprite->getTexture();
    if (!texture)
        return;
    if (overSlot) {
        // The buffer still holds this slot's region quad.
        if (_drawData.vertices.size() < 8)
            return;
        if (record.flip)
            flipWorldVertices_Y();
    } else {
        // Replaces whatever vertices the shared buffer held with the sprite's own four corners.
        _drawData.vertices.resize(8);
        computeWorldVertices(record, _drawData.vertices.data());
    }
    const Color3B& tint = record.sprite->getDisplayedColor();
    float a = record.sprite->getDisplayedOpacity() / 255.f;
    // Premultiplied blending adds the source colour without applying alpha, so for a premultiplied
    // texture the tint is scaled by the opacity here. An opacity of 51 gives 0.2, which takes a
    // tint of 200 down to 40.
    float scale = texture->hasPremultipliedAlpha() ? a : 1.f;
    Color4B colour(colourByte(tint.r / 255.f * scale), colourByte(tint.g / 255.f * scale),
                   colourByte(tint.b / 255.f * scale), colourByte(a));
    queueTriangles(texture->getName(), BlendFunc::ALPHA_PREMULTIPLIED, _drawData.vertices.data(), record.uvs,
                   4, kQuadTriangles, 6, colour);
}

} // namespace engine
