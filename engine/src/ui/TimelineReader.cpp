/*
 * Turns a timeline's JSON into TimelineData, going down from the timeline to its animations and
 * tracks and from each track to its keyframes. Each level passes on a place string, so that a
 * fault can name the exact spot. Checks are made while reading and a fault leaves by exception, so
 * a caller never receives half-read data. The final duration is stretched to cover the animations
 * and keyframes found on the way.
 */
#include "TimelineReader.h"

#include "DocumentFields.h"

#include <algorithm>
#include <set>
#include <string>

namespace engine {
namespace ui {

namespace {

using json = Json;

// entry("timeline.tracks", 2) gives "timeline.tracks[2]".
std::string entry(const std::string& list, size_t index) {
    return list + "[" + std::to_string(index) + "]";
}

// The key is required first because integer falls back to 0, which would make a missing frame look
// like a valid frame 0.
int frameField(const DocumentFields& f, const char* key) {
    f.require(key, "a frame number");
    const int frame = f.integer(key, 0);
    if (frame < 0)
        f.fail(key, "a frame number of 0 or more");
    return frame;
}

AnimationInfo readAnimation(const json& object, const std::string& place) {
    JsonReader::object(object, place);
    DocumentFields f(object, place);
    f.require("name", "the animation's name");
    AnimationInfo info;
    info.name = f.string("name");
    if (info.name.empty())
        f.fail("name", "a name that is not empty");
    info.startIndex = frameField(f, "start");
    info.endIndex = frameField(f, "end");
    // Equal start and end are allowed and describe an animation of a single frame.
    if (info.endIndex < info.startIndex)
        f.fail("end", "a frame no earlier than \"start\"");
    return info;
}

// Names must match exactly, including case. The closing fail call does not return, which is why no
// value follows it.
TimelineProperty readProperty(const DocumentFields& f) {
    f.require("property", "position, scale, rotation, opacity or visible");
    const std::string name = f.string("property");
    const struct {
        const char* name;
        TimelineProperty property;
    } properties[] = {{"position", TimelineProperty::POSITION},
                      {"scale", TimelineProperty::SCALE},
                      {"rotation", TimelineProperty::ROTATION},
                      {"opacity", TimelineProperty::OPACITY},
                      {"visible", TimelineProperty::VISIBLE}};
    // Inside this loop `entry` is a row of the table and hides the function of that name.
    for (const auto& entry : properties)
        if (name == entry.name)
            return entry.property;
    f.fail("property", "position, scale, rotation, opacity or visible (found \"" + name + "\")");
}

// The track's property decides how "value" is read, so it has to be known before any keyframe.
// Position and scale fill value[0] and value[1]; the other properties use value[0] alone.
TimelineKeyframe readKeyframe(const json& object, const std::string& place, TimelineProperty property) {
    JsonReader::object(object, place);
    DocumentFields f(object, place);
    TimelineKeyframe key;
    key.frame = frameField(f, "frame");
    const std::string tween = f.string("tween", "linear");
    // "linear", written or left out, keeps the tween that a new TimelineKeyframe starts with; any
    // other word is a fault.
    if (tween == "constant")
        key.tween = TimelineTween::CONSTANT;
    else if (tween != "linear")
        f.fail("tween", "\"linear\" or \"constant\"");

    f.require("value", "the property's value at this frame");
    switch (property) {
    case TimelineProperty::POSITION: {
        const Vec2 v = f.vec2("value", Vec2::ZERO);
        key.value[0] = v.x, key.value[1] = v.y;
        break;
    }
    case TimelineProperty::SCALE: {
        const Vec2 v = f.pairOrNumber("value", Vec2::ZERO);
        key.value[0] = v.x, key.value[1] = v.y;
        break;
    }
    case TimelineProperty::ROTATION:
        key.value[0] = f.number("value", 0);
        break;
    case TimelineProperty::OPACITY:
        key.value[0] = f.number("value", 0);
        // Both ends are valid: 0 and 255 pass, while 256 is a fault.
        if (key.value[0] < 0 || key.value[0] > 255)
            f.fail("value", "an opacity from 0 to 255");
        break;
    case TimelineProperty::VISIBLE:
        // A flag is kept as a number, 1 for visible and 0 for hidden, so that it fits the same
        // value array.
        key.value[0] = f.boolean("value", true) ? 1.0f : 0.0f;
        break;
    }
    return key;
}

TimelineTrack readTrack(const json& object, const std::string& place) {
    JsonReader::object(object, place);
    DocumentFields f(object, place);
    f.require("node", "the name of the node the track moves");
    TimelineTrack track;
    track.nodeName = f.string("node");
    track.property = readProperty(f);
    f.require("keyframes", "an array of keyframes");
    // The pointer can be followed without a test because require has already thrown for a missing
    // field.
    const json& keys = *f.arrayField("keyframes");
    // readTimeline takes the last keyframe of each track, so an empty list must not get past here.
    if (keys.empty())
        f.fail("keyframes", "at least one keyframe");
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string keyPlace = entry(place + ".keyframes", i);
        track.keyframes.push_back(readKeyframe(keys[i], keyPlace, track.property));
        // Frames must strictly increase: 0, 10, 10 is a fault at the third keyframe. This also
        // makes the last keyframe the latest one.
        if (i > 0 && track.keyframes[i].frame <= track.keyframes[i - 1].frame)
            JsonReader::fault(JsonReader::member(keyPlace, "frame"),
                              "expected a frame after the previous keyframe's");
    }
    return track;
}

} // namespace

std::shared_ptr<TimelineData> readTimeline(const json* timeline) {
    auto data = std::make_shared<TimelineData>();
    if (!timeline)
        return data;
    JsonReader::object(*timeline, "timeline");
    DocumentFields f(*timeline, "timeline");
    // The duration is optional and acts as a minimum. With 30 here, an animation ending at 45 and
    // a last keyframe at 60, the timeline gets 60.
    int duration = f.integer("duration", 0);
    if (duration < 0)
        f.fail("duration", "a frame count of 0 or more");

    if (const json* animations = f.arrayField("animations")) {
        std::set<std::string> names;
        for (size_t i = 0; i < animations->size(); ++i) {
            const std::string place = entry("timeline.animations", i);
            AnimationInfo info = readAnimation((*animations)[i], place);
            // insert reports false in `second` when the name is already in the set, which is how a
            // duplicate is found.
            if (!names.insert(info.name).second)
                JsonReader::fault(JsonReader::member(place, "name"),
                                  "expected a name no other animation has (\"" + info.name + "\" is taken)");
            duration = std::max(duration, info.endIndex);
            data->animations.push_back(info);
        }
    }
    if (const json* tracks = f.arrayField("tracks")) {
        for (size_t i = 0; i < tracks->size(); ++i) {
            TimelineTrack track = readTrack((*tracks)[i], entry("timeline.tracks", i));
            // Read before the track is moved into the list, since its keyframes go with it.
            duration = std::max(duration, track.keyframes.back().frame);
            data->tracks.push_back(std::move(track));
        }
    }
    data->duration = duration;
    return data;
}

} // namespace ui
} // namespace engine
