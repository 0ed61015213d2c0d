/*
 * Plays named movements on an armature by writing bone offsets and switching displays. A play
 * first blends from the offsets the bones have at that moment to the movement's first frame, then
 * runs through the keys, looping or stopping at the end. Time is counted in frames of the
 * armature's frame rate. Events are queued as they happen and go out only when deliverEvents is
 * called, after the bones have been posed.
 */
#include "engine/armature/ArmatureAnimation.h"

#include "engine/armature/Armature.h"
#include "engine/base/Log.h"

#include <cmath>

namespace engine::armature {

namespace {

float mix(float from, float to, float share) {
    return from + (to - from) * share;
}

BaseData mix(const BaseData& from, const BaseData& to, float share) {
    BaseData out;
    out.x = mix(from.x, to.x, share);
    out.y = mix(from.y, to.y, share);
    out.skewX = mix(from.skewX, to.skewX, share);
    out.skewY = mix(from.skewY, to.skewY, share);
    out.scaleX = mix(from.scaleX, to.scaleX, share);
    out.scaleY = mix(from.scaleY, to.scaleY, share);
    return out;
}

// The offsets the keys give at the frame: linear between a key and the next unless the key holds. Values
// are taken as written, so a turn from 0 to 360 is a whole turn.
BaseData offsetsAt(const std::vector<FrameData>& keys, float frame) {
    if (!(frame > keys.front().frame)) // also a frame that is not a number
        return keys.front();
    if (frame >= keys.back().frame)
        return keys.back();
    // The checks above leave a frame between the first and last key, so i + 1 stays in range. The
    // key found is at or before the frame and the next is after it, so the division below is never
    // by zero. With keys at 0, 10 and 20, frame 15 gives i = 1 and a share of 0.5.
    size_t i = 0;
    while (keys[i + 1].frame <= frame)
        ++i;
    const FrameData& key = keys[i];
    if (!key.tween)
        return key;
    const FrameData& next = keys[i + 1];
    return mix(key, next, (frame - key.frame) / static_cast<float>(next.frame - key.frame));
}

// The display of the last key at or before the frame that switches one; -2 when none does.
int displayAt(const std::vector<FrameData>& keys, float frame) {
    int display = -2;
    for (const FrameData& key : keys) {
        if (key.frame > frame)
            break;
        if (key.hasDisplay)
            display = key.displayIndex;
    }
    return display;
}

// getCurrentMovementID returns a reference, so the empty name needs an object that outlives the
// call.
const std::string kNoMovement;

} // namespace

void ArmatureAnimation::play(const std::string& name, int durationTo, int loop) {
    const auto& movements = _armature->getArmatureData()->movements;
    auto it = movements.find(name);
    if (it == movements.end()) {
        log("armature \"%s\": no movement named \"%s\"", _armature->getName().c_str(), name.c_str());
        return;
    }
    _movement = &it->second;
    // A negative loop takes the movement's own setting, 0 plays once and a positive value repeats.
    // A negative durationTo likewise falls back to the data.
    _loop = loop < 0 ? _movement->loop : loop > 0;
    _blendFrames = static_cast<float>(durationTo < 0 ? _movement->durationTo : durationTo);
    _blendElapsed = 0;
    _blendStart.clear();
    // Offsets are stored in the order of _bones, and blendFrom pairs them up by index.
    for (const Bone* bone : _armature->_bones)
        _blendStart.push_back(bone->_offset);
    _frame = 0;
    _playing = true;
    _paused = false;
    _complete = false;
    queue(MovementEventType::START);
    // Without a blend the first frame is applied at once, so the old pose is not drawn until the
    // next update.
    if (_blendFrames <= 0) {
        pose(0);
        _armature->updateBones();
    }
}

void ArmatureAnimation::stop() {
    // The pose and the movement stay as they are and no event is queued. Calling resume does not
    // restart a stopped movement; play does.
    _playing = false;
}

void ArmatureAnimation::pause() {
    _paused = true;
}

void ArmatureAnimation::resume() {
    _paused = false;
}

const std::string& ArmatureAnimation::getCurrentMovementID() const {
    return _movement ? _movement->name : kNoMovement;
}

void ArmatureAnimation::update(float dt) {
    if (!_movement || !_playing || _paused)
        return;
    // A dt of 0.5 at a frame rate of 24 is 12 frames.
    float frames = dt * _armature->getArmatureData()->frameRate;
    if (_blendElapsed < _blendFrames) {
        _blendElapsed += frames;
        if (_blendElapsed < _blendFrames) {
            blendFrom(_blendElapsed / _blendFrames);
            return;
        }
        // What is left of this step plays the movement itself.
        frames = _blendElapsed - _blendFrames;
    }
    _frame += frames;
    float duration = static_cast<float>(_movement->duration);
    if (_frame >= duration) {
        if (_loop && duration > 0) {
            // The overshoot is kept so that looping does not drift: frame 12 of a movement of 10
            // becomes 2. A step that spans several rounds still queues a single LOOP_COMPLETE. The
            // duration test before this keeps a zero out of fmod.
            _frame = std::fmod(_frame, duration);
            queue(MovementEventType::LOOP_COMPLETE);
        } else {
            // The frame is held at the end, so the pose below is the final one however far the
            // step went past it.
            _frame = duration;
            _playing = false;
            _complete = true;
            queue(MovementEventType::COMPLETE);
        }
    }
    pose(_frame);
}

void ArmatureAnimation::pose(float frame) {
    for (Bone* bone : _armature->_bones) {
        auto keys = _movement->bones.find(bone->getName());
        if (keys == _movement->bones.end() || keys->second.empty()) {
            // A bone the movement does not mention goes back to the default offset, so nothing of
            // the previous movement stays on it.
            bone->_offset = BaseData();
            continue;
        }
        bone->_offset = offsetsAt(keys->second, frame);
        int display = displayAt(keys->second, frame);
        // Without a switching key so far, the bone keeps the display it has.
        if (display != -2)
            bone->animateDisplay(display);
    }
}

// Moves each bone from its stored offset towards the movement's first frame. Displays are left
// alone here; they switch when pose first runs after the blend.
void ArmatureAnimation::blendFrom(float share) {
    const std::vector<Bone*>& bones = _armature->_bones;
    for (size_t i = 0; i < bones.size() && i < _blendStart.size(); ++i) {
        auto keys = _movement->bones.find(bones[i]->getName());
        BaseData target =
            keys == _movement->bones.end() || keys->second.empty() ? BaseData() : offsetsAt(keys->second, 0);
        bones[i]->_offset = mix(_blendStart[i], target, share);
    }
}

void ArmatureAnimation::queue(MovementEventType type) {
    // The name is stored as a string of its own, so an event still names its movement after
    // another one has been started.
    _events.emplace_back(type, _movement ? _movement->name : kNoMovement);
}

void ArmatureAnimation::deliverEvents() {
    std::vector<std::pair<MovementEventType, std::string>> events;
    // The queue is emptied before the callbacks run. If one calls play, the new START waits for
    // the next delivery and does not disturb this loop.
    events.swap(_events);
    for (const auto& [type, movement] : events) {
        // The callback may replace or clear itself.
        MovementEventCallback callback = _callback;
        if (callback)
            callback(_armature, type, movement);
    }
}

} // namespace engine::armature
