// The kinds of timeline the skeleton format keys: bone rotate, translate and scale; slot attachment and
// colour.
#pragma once

#include "engine/skeleton/Animation.h"

#include "Curve.h"

#include <string>
#include <vector>

namespace engine {

// Keys of up to four numbers, each with the curve towards the next key. Keys are in time order.
class CurveTimeline : public spTimeline {
public:
    struct Key {
        float time = 0;
        float values[4] = {};
        Curve curve;
    };
    CurveTimeline(spTimelineType type, int index, std::vector<Key> keys);
    float duration() const override { return _keys.empty() ? 0 : _keys.back().time; }

protected:
    // The values at `time`; false before the first key. Angles take the shorter way round between keys.
    bool sample(float time, int count, bool angles, float* out) const;
    int _index; // of the bone or slot
    std::vector<Key> _keys;
};

class RotateTimeline : public CurveTimeline {
public:
    RotateTimeline(int boneIndex, std::vector<Key> keys)
        : CurveTimeline(SP_TIMELINE_ROTATE, boneIndex, keys) {}
    void apply(spSkeleton* skeleton, float lastTime, float time) const override;
};

class TranslateTimeline : public CurveTimeline {
public:
    TranslateTimeline(int boneIndex, std::vector<Key> keys)
        : CurveTimeline(SP_TIMELINE_TRANSLATE, boneIndex, keys) {}
    void apply(spSkeleton* skeleton, float lastTime, float time) const override;
};

class ScaleTimeline : public CurveTimeline {
public:
    ScaleTimeline(int boneIndex, std::vector<Key> keys) : CurveTimeline(SP_TIMELINE_SCALE, boneIndex, keys) {}
    void apply(spSkeleton* skeleton, float lastTime, float time) const override;
};

class ColorTimeline : public CurveTimeline {
public:
    ColorTimeline(int slotIndex, std::vector<Key> keys) : CurveTimeline(SP_TIMELINE_COLOR, slotIndex, keys) {}
    void apply(spSkeleton* skeleton, float lastTime, float time) const override;
};

// Sets a slot's attachment by name when a key is passed; a key that `clears` (a null name in the file)
// empties the slot.
class AttachmentTimeline : public spTimeline {
public:
    struct Key {
        float time = 0;
        bool clears = false;
        std::string name;
    };
    AttachmentTimeline(int slotIndex, std::vector<Key> keys);
    void apply(spSkeleton* skeleton, float lastTime, float time) const override;
    float duration() const override { return _keys.empty() ? 0 : _keys.back().time; }

private:
    int _index;
    std::vector<Key> _keys;
};

} // namespace engine
