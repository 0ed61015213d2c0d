/*
 * Turns one animation of the skeleton JSON into an spAnimation with a list of timelines. Bone and
 * slot sections are read in turn, and each list of keys that can be played becomes one timeline
 * aimed at a bone or slot index. Problems fall into two classes: reader.skip() logs and leaves one
 * part out, while reader.fault() gives up, and the code after it relies on it not returning.
 * Timelines stay in unique_ptrs until the end, so a fault on the way frees those already made.
 */
#include "JsonAnimations.h"

#include "engine/skeleton/Animation.h"

#include "OwnedData.h"
#include "Timelines.h"

#include <algorithm>
#include <memory>

namespace engine {

namespace {

using Timelines = std::vector<std::unique_ptr<spTimeline>>;

// Sections that change the pose in ways this runtime does not play.
const char* const kUnplayedSections[] = {"ik",  "transform", "paths",    "deform",
                                         "ffd", "drawOrder", "draworder"};

// Accepts the forms a curve takes in the format: absent or "linear", "stepped", a list of four
// control values, or a bare number with the rest in c2, c3 and c4. The where text only places the
// fault messages.
Curve readCurve(const SkeletonJsonReader& reader, const Json& key, const std::string& where) {
    const Json* curve = JsonReader::find(key, "curve");
    if (!curve)
        return {};
    if (curve->is_string()) {
        std::string kind = curve->get<std::string>();
        if (kind == "stepped") {
            Curve stepped;
            stepped.kind = Curve::Stepped;
            return stepped;
        }
        if (kind == "linear")
            return {};
        reader.fault(where + " \"curve\"", "unknown curve \"" + kind + "\"");
    }
    if (curve->is_array()) {
        std::vector<float> points = reader.numbers(key, "curve", where);
        if (points.size() != 4)
            reader.fault(where + " \"curve\"", "a Bezier curve needs 4 numbers");
        return Curve::bezier(points[0], points[1], points[2], points[3]);
    }
    // Control values left out fall back to 0 for c2 and 1 for c3 and c4, so "curve" 0.25 with "c3"
    // 0.75 gives the points 0.25, 0 and 0.75, 1.
    if (curve->is_number()) // the later export spreads the control points over curve, c2, c3, c4
        return Curve::bezier(reader.number(key, "curve", 0, where), reader.number(key, "c2", 0, where),
                             reader.number(key, "c3", 1, where), reader.number(key, "c4", 1, where));
    reader.fault(where + " \"curve\"", std::string("expected a curve, got ") + JsonReader::kind(*curve));
}

// Hands back the same value it was given, so the check can wrap the argument where it is used. The
// reference lives as long as the JSON document.
const Json& keyList(const SkeletonJsonReader& reader, const Json& value, const std::string& where) {
    if (!value.is_array())
        reader.fault(where, std::string("expected a list of keys, got ") + JsonReader::kind(value));
    return value;
}

template <typename Key> bool inTimeOrder(const std::vector<Key>& keys) {
    return std::is_sorted(keys.begin(), keys.end(),
                          [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Appends to out, one timeline for each kind of key of each bone. An unknown bone, an unplayed
// kind or a list out of order costs only that part; a malformed key ends the whole read through
// fault().
void readBoneTimelines(const SkeletonJsonReader& reader, const Json& bones, const SkeletonNames& names,
                       const std::string& where, Timelines& out) {
    reader.object(bones, where);
    for (auto bone = bones.begin(); bone != bones.end(); ++bone) {
        std::string boneWhere = where + " bone \"" + bone.key() + "\"";
        int boneIndex = names.boneIndex(bone.key());
        if (boneIndex < 0) {
            reader.skip(boneWhere, "no such bone, its keys skipped");
            continue;
        }
        reader.object(bone.value(), boneWhere);
        for (auto kind = bone.value().begin(); kind != bone.value().end(); ++kind) {
            std::string kindWhere = boneWhere + " " + kind.key();
            bool rotate = kind.key() == "rotate", translate = kind.key() == "translate",
                 scale = kind.key() == "scale";
            if (!rotate && !translate && !scale) {
                reader.skip(kindWhere, "keys of this kind are not played, ignored");
                continue;
            }
            std::vector<CurveTimeline::Key> keys;
            const Json& list = keyList(reader, kind.value(), kindWhere);
            for (size_t i = 0; i < list.size(); ++i) {
                std::string keyWhere = kindWhere + "[" + std::to_string(i) + "]";
                const Json& map = reader.object(list[i], keyWhere);
                CurveTimeline::Key key;
                // A key without a time counts as time 0.
                key.time = reader.number(map, "time", 0, keyWhere);
                // Rotation uses the first value only, in degrees as the file gives it; lengths are
                // all that the reader's scale applies to.
                if (rotate) {
                    key.values[0] = reader.number(map, "angle", 0, keyWhere);
                } else {
                    // A missing coordinate means no change, which is 1 for a scale and 0 for a
                    // move. Only moves are lengths: with a reader scale of 0.5, a translate x of
                    // 10 becomes 5, while a scale x of 10 stays 10.
                    float fallback = scale ? 1.f : 0.f, factor = translate ? reader.scale() : 1.f;
                    key.values[0] = reader.number(map, "x", fallback, keyWhere) * factor;
                    key.values[1] = reader.number(map, "y", fallback, keyWhere) * factor;
                }
                key.curve = readCurve(reader, map, keyWhere);
                keys.push_back(key);
            }
            // An empty list makes no timeline, so timelines are built with at least one key.
            if (keys.empty())
                continue;
            if (!inTimeOrder(keys)) {
                reader.skip(kindWhere, "keys are not in time order, skipped");
                continue;
            }
            if (rotate)
                out.push_back(std::make_unique<RotateTimeline>(boneIndex, std::move(keys)));
            else if (translate)
                out.push_back(std::make_unique<TranslateTimeline>(boneIndex, std::move(keys)));
            else
                out.push_back(std::make_unique<ScaleTimeline>(boneIndex, std::move(keys)));
        }
    }
}

// Works like readBoneTimelines() for slots, with attachment and colour keys.
void readSlotTimelines(const SkeletonJsonReader& reader, const Json& slots, const SkeletonNames& names,
                       const std::string& where, Timelines& out) {
    reader.object(slots, where);
    for (auto slot = slots.begin(); slot != slots.end(); ++slot) {
        std::string slotWhere = where + " slot \"" + slot.key() + "\"";
        int slotIndex = names.slotIndex(slot.key());
        if (slotIndex < 0) {
            reader.skip(slotWhere, "no such slot, its keys skipped");
            continue;
        }
        reader.object(slot.value(), slotWhere);
        for (auto kind = slot.value().begin(); kind != slot.value().end(); ++kind) {
            std::string kindWhere = slotWhere + " " + kind.key();
            const Json& list = keyList(reader, kind.value(), kindWhere);
            if (kind.key() == "attachment") {
                std::vector<AttachmentTimeline::Key> keys;
                for (size_t i = 0; i < list.size(); ++i) {
                    std::string keyWhere = kindWhere + "[" + std::to_string(i) + "]";
                    const Json& map = reader.object(list[i], keyWhere);
                    AttachmentTimeline::Key key;
                    key.time = reader.number(map, "time", 0, keyWhere);
                    // A key without a name means that the slot shows nothing from then on. The
                    // flag keeps this apart from a key whose name is an empty string, as both
                    // leave the same text in name.
                    key.clears = !JsonReader::find(map, "name");
                    key.name = reader.text(map, "name", "", keyWhere);
                    keys.push_back(key);
                }
                if (keys.empty())
                    continue;
                if (!inTimeOrder(keys)) {
                    reader.skip(kindWhere, "keys are not in time order, skipped");
                    continue;
                }
                // Attachment keys carry no curve, since a name cannot be blended between two keys.
                out.push_back(std::make_unique<AttachmentTimeline>(slotIndex, std::move(keys)));
            } else if (kind.key() == "color") {
                std::vector<CurveTimeline::Key> keys;
                for (size_t i = 0; i < list.size(); ++i) {
                    std::string keyWhere = kindWhere + "[" + std::to_string(i) + "]";
                    const Json& map = reader.object(list[i], keyWhere);
                    CurveTimeline::Key key;
                    key.time = reader.number(map, "time", 0, keyWhere);
                    // Filled with opaque white first, so a key without a colour leaves the slot
                    // untinted.
                    std::fill(key.values, key.values + 4, 1.f);
                    reader.color(map, "color", key.values, keyWhere);
                    key.curve = readCurve(reader, map, keyWhere);
                    keys.push_back(key);
                }
                if (keys.empty())
                    continue;
                if (!inTimeOrder(keys)) {
                    reader.skip(kindWhere, "keys are not in time order, skipped");
                    continue;
                }
                out.push_back(std::make_unique<ColorTimeline>(slotIndex, std::move(keys)));
            } else {
                reader.skip(kindWhere, "keys of this kind are not played, ignored");
            }
        }
    }
}

} // namespace

// The caller owns the result. Every value is read from the JSON before the record is allocated, so
// a fault cannot leave a half-built animation behind.
spAnimation* readAnimation(const SkeletonJsonReader& reader, const std::string& name, const Json& map,
                           const SkeletonNames& names) {
    std::string where = "animation \"" + name + "\"";
    reader.object(map, where);
    Timelines timelines;
    if (const Json* bones = JsonReader::find(map, "bones"))
        readBoneTimelines(reader, *bones, names, where, timelines);
    if (const Json* slots = JsonReader::find(map, "slots"))
        readSlotTimelines(reader, *slots, names, where, timelines);
    // Empty sections are passed over in silence; only keys that would really be lost are logged.
    for (const char* section : kUnplayedSections)
        if (const Json* value = JsonReader::find(map, section))
            if (!value->empty())
                reader.skip(where, std::string("\"") + section + "\" keys are not played, ignored");

    spAnimation* animation = new spAnimation();
    animation->name = copyString(name);
    animation->timelinesCount = static_cast<int>(timelines.size());
    // The array has room for at least one entry, so the pointer is valid to hold even with no
    // timelines, when timelinesCount is 0.
    animation->timelines = new spTimeline*[timelines.size() > 0 ? timelines.size() : 1];
    for (size_t i = 0; i < timelines.size(); ++i) {
        // The animation lasts as long as its longest timeline: with 1.5 and 0.8 seconds it lasts
        // 1.5.
        animation->duration = std::max(animation->duration, timelines[i]->duration());
        // Ownership passes from the unique_ptr to the animation's array here.
        animation->timelines[i] = timelines[i].release();
    }
    return animation;
}

} // namespace engine
