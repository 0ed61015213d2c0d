/*
 * Applies animation keys to a skeleton at a given time. Bone and colour timelines blend between
 * the two keys around that time, and write setup pose plus offset, setup scale times factor, or
 * the plain colour. Attachment timelines cannot blend, so they react to the keys passed since the
 * last call. A time before the first key leaves the bone or colour as it was.
 */
#include "Timelines.h"

#include "engine/skeleton/Bone.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Slot.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Index of the last key at or before `time`, -1 when every key is later.
template <typename Key> int keyAtOrBefore(const std::vector<Key>& keys, float time) {
    // With keys at 0, 1 and 2, time 1 finds the key at 2 as the first later one, so the answer is
    // 1. Of several keys at the same time, the last wins.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Key& key) { return t < key.time; });
    return static_cast<int>(after - keys.begin()) - 1;
}

// Into -180..180; fmod first, as stepping by 360 never ends once the turn is too large for a step to change
// it.
float shorterTurn(float degrees) {
    // A NaN or infinite difference counts as no turn, so the angle stays at the earlier key's
    // value.
    if (!std::isfinite(degrees))
        return 0;
    degrees = std::fmod(degrees, 360.f);
    // 350 becomes -10 and -350 becomes 10; exactly 180 is kept either way.
    if (degrees > 180)
        degrees -= 360;
    else if (degrees < -180)
        degrees += 360;
    return degrees;
}

// A null result turns the timeline's apply into a no-op when its index does not fit this skeleton.
spBone* boneAt(const spSkeleton* skeleton, int index) {
    return index >= 0 && index < skeleton->bonesCount ? skeleton->bones[index] : nullptr;
}

spSlot* slotAt(const spSkeleton* skeleton, int index) {
    return index >= 0 && index < skeleton->slotsCount ? skeleton->slots[index] : nullptr;
}

} // namespace

CurveTimeline::CurveTimeline(spTimelineType type_, int index, std::vector<Key> keys)
    : spTimeline(type_), _index(index), _keys(std::move(keys)) {}

bool CurveTimeline::sample(float time, int count, bool angles, float* out) const {
    int i = keyAtOrBefore(_keys, time);
    if (i < 0)
        return false;
    const Key& from = _keys[i];
    // Past the last key there is nothing to blend towards, so its values hold.
    if (i + 1 == static_cast<int>(_keys.size())) {
        std::copy(from.values, from.values + count, out);
        return true;
    }
    const Key& to = _keys[i + 1];
    float span = to.time - from.time;
    // Keys at 1 and 3 with time 1.5 put 0.25 into the curve. The span test keeps a zero gap from
    // dividing by zero.
    float share = from.curve.apply(span > 0 ? (time - from.time) / span : 1);
    for (int k = 0; k < count; ++k) {
        float change = to.values[k] - from.values[k];
        // From 170 to -170 the change of -340 becomes 20, so halfway is 180 rather than 0.
        out[k] = from.values[k] + (angles ? shorterTurn(change) : change) * share;
    }
    return true;
}

void RotateTimeline::apply(spSkeleton* skeleton, float, float time) const {
    spBone* bone = boneAt(skeleton, _index);
    float angle;
    // Built from the setup rotation, not the current one, so applying the same time twice gives
    // the same pose.
    if (bone && sample(time, 1, true, &angle))
        bone->rotation = bone->data->rotation + angle;
}

void TranslateTimeline::apply(spSkeleton* skeleton, float, float time) const {
    spBone* bone = boneAt(skeleton, _index);
    float offset[2];
    if (bone && sample(time, 2, false, offset)) {
        bone->x = bone->data->x + offset[0];
        bone->y = bone->data->y + offset[1];
    }
}

void ScaleTimeline::apply(spSkeleton* skeleton, float, float time) const {
    spBone* bone = boneAt(skeleton, _index);
    float factor[2];
    if (bone && sample(time, 2, false, factor)) {
        bone->scaleX = bone->data->scaleX * factor[0];
        bone->scaleY = bone->data->scaleY * factor[1];
    }
}

void ColorTimeline::apply(spSkeleton* skeleton, float, float time) const {
    spSlot* slot = slotAt(skeleton, _index);
    float color[4];
    if (slot && sample(time, 4, false, color)) {
        slot->r = color[0];
        slot->g = color[1];
        slot->b = color[2];
        slot->a = color[3];
    }
}

AttachmentTimeline::AttachmentTimeline(int slotIndex, std::vector<Key> keys)
    : spTimeline(SP_TIMELINE_ATTACHMENT), _index(slotIndex), _keys(std::move(keys)) {}

void AttachmentTimeline::apply(spSkeleton* skeleton, float lastTime, float time) const {
    spSlot* slot = slotAt(skeleton, _index);
    if (!slot || _keys.empty())
        return;
    // Only a key passed in (lastTime, time] changes the slot, so an attachment set by hand stays until then.
    int i = keyAtOrBefore(_keys, time);
    if (lastTime > time) {
        // Wrapped round the loop: the keys after lastTime were passed too.
        if (i < 0 && _keys.back().time > lastTime)
            i = static_cast<int>(_keys.size()) - 1;
    } else if (i >= 0 && _keys[i].time <= lastTime) {
        i = -1;
    }
    if (i < 0)
        return;
    const Key& key = _keys[i];
    spSlot_setAttachment(
        slot,
        key.clears ? nullptr : spSkeleton_getAttachmentForSlotIndex(skeleton, _index, key.name.c_str()));
}

} // namespace engine
