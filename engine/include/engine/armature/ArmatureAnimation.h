// Plays an armature's movements by name. Time runs in frames at the file's frame rate; a movement has its
// own duration, its own loop setting and its own blend-in time, which play() takes unless told otherwise.
//
//   armature->getAnimation()->setMovementEventCallFunc(
//       [](Armature*, MovementEventType type, const std::string& movement) { ... });
//   armature->getAnimation()->play("loading");           // the movement's own durationTo and loop
//
// Events are delivered in the armature's update once the bones are posed: START once a movement has been
// started by play(), LOOP_COMPLETE each time a looped movement wraps, COMPLETE when a movement that does
// not loop reaches its end (it then holds its last pose). A callback may call play() again.
#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::armature {

class Armature;
struct BaseData;
struct MovementData;

enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

class ArmatureAnimation : public Ref {
public:
    using MovementEventCallback = std::function<void(Armature*, MovementEventType, const std::string&)>;

    // durationTo: frames of blending from the current pose into the movement's first frame (-1: the
    // movement's own). loop: -1 the movement's own setting, 0 plays once, above 0 loops. An unknown name is
    // logged and what plays stays.
    void play(const std::string& name, int durationTo = -1, int loop = -1);
    void stop();
    void pause();
    void resume();
    bool isPlaying() const { return _playing && !_paused; }
    bool isComplete() const { return _complete; }
    // Empty before the first play.
    const std::string& getCurrentMovementID() const;
    // Null removes the callback.
    void setMovementEventCallFunc(MovementEventCallback callback) { _callback = std::move(callback); }

private:
    friend class Armature;
    explicit ArmatureAnimation(Armature* armature) : _armature(armature) {}
    // The armature's update: advance by dt seconds and set the bones' offsets, then (after the bones are
    // updated) hand out the events.
    void update(float dt);
    void deliverEvents();
    void pose(float frame);
    void blendFrom(float share);
    void queue(MovementEventType type);

    Armature* _armature;
    const MovementData* _movement = nullptr;
    bool _loop = false;
    bool _playing = false, _paused = false, _complete = false;
    float _frame = 0;
    float _blendFrames = 0, _blendElapsed = 0;
    std::vector<BaseData> _blendStart; // each bone's offsets when play() was called
    std::vector<std::pair<MovementEventType, std::string>> _events;
    MovementEventCallback _callback;
};

} // namespace engine::armature
