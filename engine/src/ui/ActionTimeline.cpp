/*
 * Plays named ranges of frames on a tree of nodes, each track driving one property of the node
 * with its name. Starting on a target resolves the names once; after that, each step advances a
 * fractional frame, shows it on every bound track, and loops or stops at the end of the range. A
 * play or jump asked for before the target exists only records its frame, which is shown on start.
 * The track data is shared and read only, while position and bindings belong to the instance.
 */
#include "engine/ui/ActionTimeline.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Helper.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace ui {

namespace {

// Frames within this much of the end count as the end, so float frame times reach it on time.
const double kFrameEpsilon = 1e-4;

struct Value {
    float a, b;
};

// Needs at least one key in frame order, which showFrame checks for emptiness.
Value valueAt(const TimelineTrack& track, double frame) {
    const auto& keys = track.keyframes;
    size_t i = 0;
    // Stops at the last key at or before the frame, or at the first key when the frame lies before
    // them all.
    while (i + 1 < keys.size() && keys[i + 1].frame <= frame)
        ++i;
    const TimelineKeyframe& key = keys[i];
    // The value holds after the last key and before the first, for a constant tween, and for
    // visibility, which has no halfway state.
    const bool hold = i + 1 == keys.size() || frame <= key.frame || key.tween == TimelineTween::CONSTANT ||
                      track.property == TimelineProperty::VISIBLE;
    if (hold)
        return {key.value[0], key.value[1]};
    const TimelineKeyframe& next = keys[i + 1];
    // Keys at 10 and 20 give 0.5 at frame 15. The divisor is above zero, since the next key is
    // later than the frame and this one earlier.
    const float t = static_cast<float>((frame - key.frame) / (next.frame - key.frame));
    return {key.value[0] + (next.value[0] - key.value[0]) * t,
            key.value[1] + (next.value[1] - key.value[1]) * t};
}

void applyValue(Node* node, TimelineProperty property, const Value& v) {
    switch (property) {
    case TimelineProperty::POSITION:
        node->setPosition(Vec2(v.a, v.b));
        break;
    case TimelineProperty::SCALE:
        node->setScaleX(v.a);
        node->setScaleY(v.b);
        break;
    case TimelineProperty::ROTATION:
        node->setRotation(v.a);
        break;
    case TimelineProperty::OPACITY:
        // Clamping comes before the cast, as a value outside 0 to 255 does not fit the byte.
        node->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(v.a, 0.0f, 255.0f))));
        break;
    case TimelineProperty::VISIBLE:
        node->setVisible(v.a != 0);
        break;
    }
}

} // namespace

ActionTimeline* ActionTimeline::create(std::shared_ptr<const TimelineData> data) {
    return createAutoreleased<ActionTimeline>(std::move(data));
}

bool ActionTimeline::init(std::shared_ptr<const TimelineData> data) {
    if (!data)
        return false;
    _data = std::move(data);
    return true;
}

const AnimationInfo* ActionTimeline::findAnimation(const std::string& name) const {
    for (const AnimationInfo& info : _data->animations)
        if (info.name == name)
            return &info;
    return nullptr;
}

void ActionTimeline::play(const std::string& animationName, bool loop) {
    const AnimationInfo* info = findAnimation(animationName);
    // An unknown name changes nothing, so whatever was playing goes on.
    if (!info) {
        log("ActionTimeline: no animation named \"%s\"", animationName.c_str());
        return;
    }
    _animationName = info->name;
    _startFrame = info->startIndex;
    _endFrame = info->endIndex;
    _loop = loop;
    _frame = _startFrame;
    _playing = true;
    _frameShown = true;
    if (_target)
        showFrame(_frame);
}

void ActionTimeline::gotoFrameAndPause(int frame) {
    _playing = false;
    _animationName.clear();
    _frame = frame;
    _frameShown = true;
    if (_target)
        showFrame(_frame);
}

ActionTimeline* ActionTimeline::clone() const {
    // The copy shares the data but takes over no position, range or callback.
    return create(_data);
}

ActionTimeline* ActionTimeline::reverse() const {
    log("ActionTimeline: a timeline cannot be reversed");
    return nullptr;
}

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    bindTracks();
    // A play asked for before the timeline ran shows its frame now.
    if (_frameShown)
        showFrame(_frame);
}

void ActionTimeline::stop() {
    // Both lists are emptied before the base class lets go of the target they were found under.
    _trackNodes.clear();
    _boundNodes.clear();
    Action::stop();
}

void ActionTimeline::bindTracks() {
    _trackNodes.clear();
    _boundNodes.clear();
    std::string missing;
    for (const TimelineTrack& track : _data->tracks) {
        Node* node = findNodeByName(_target, track.nodeName);
        // Nulls are stored too, because showFrame matches nodes to tracks by index.
        _trackNodes.push_back(node);
        if (node && !_boundNodes.contains(node))
            _boundNodes.pushBack(node);
        // The quotes are part of the search, so a missing "arm" is still reported after "forearm".
        // A name used by several tracks is listed once.
        if (!node && missing.find("\"" + track.nodeName + "\"") == std::string::npos)
            missing += (missing.empty() ? "\"" : ", \"") + track.nodeName + "\"";
    }
    if (!missing.empty())
        log("ActionTimeline: no node named %s in the tree it runs on; those tracks are skipped",
            missing.c_str());
}

void ActionTimeline::showFrame(double frame) {
    for (size_t i = 0; i < _trackNodes.size(); ++i) {
        const TimelineTrack& track = _data->tracks[i];
        if (_trackNodes[i] && !track.keyframes.empty())
            applyValue(_trackNodes[i], track.property, valueAt(track, frame));
    }
}

void ActionTimeline::step(float dt) {
    if (!_playing || !_target)
        return;
    _frame += static_cast<double>(dt) * TimelineData::FRAMES_PER_SECOND;
    if (_frame < _endFrame - kFrameEpsilon) {
        showFrame(_frame);
        return;
    }
    // A range of zero length cannot loop, as fmod by 0 gives NaN; it ends at once instead.
    if (_loop && _endFrame > _startFrame) {
        // Overshoot carries into the next round: for a range of 0 to 60, frame 130 is 70 over and
        // lands on 10. The max covers a frame just short of the end, which would give a negative
        // overshoot.
        const double over = std::max(0.0, _frame - _endFrame);
        _frame = _startFrame + std::fmod(over, static_cast<double>(_endFrame - _startFrame));
    } else {
        _frame = _endFrame;
        _playing = false;
    }
    // The frame and the playing flag are settled before the callback, so a play started inside it
    // is not overwritten. Several rounds skipped in one step still call it once.
    showFrame(_frame);
    // The callback may play again, set another callback or clear this one.
    std::function<void()> callback = _lastFrameCallback;
    if (callback)
        callback();
}

} // namespace ui
} // namespace engine
