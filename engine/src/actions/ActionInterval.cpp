/*
 * Keeps the elapsed time of an action that has a length and turns each frame's delta into a
 * progress between 0 and 1, which it hands to update().
 */
#include "engine/actions/ActionInterval.h"

#include "ActionTime.h"
#include "engine/base/Log.h"

namespace engine {

using action_time::kEpsilon;

bool ActionInterval::initWithDuration(float duration) {
    if (duration < 0) {
        log("ActionInterval: duration %f is negative; 0 is used", duration);
        duration = 0;
    }
    _duration = duration;
    _elapsed = 0;
    return true;
}

bool ActionInterval::isDone() const {
    return _elapsed + kEpsilon >= _duration;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
}

void ActionInterval::step(float dt) {
    _elapsed += dt;
    // Asking isDone() first keeps a zero duration out of the division and makes the last step
    // exactly 1.
    update(isDone() ? 1.0f : action_time::clamp01(_elapsed / _duration));
}

} // namespace engine
