/*
 * Repeat fits a fixed number of rounds of an action into one duration and finds the current round
 * from the progress; RepeatForever steps an interval action itself and restarts it each time it is
 * done. In both, a round is a start, some updates and a stop of the inner action. The inner action
 * may stop the outer one from within, so _target is checked again after it has run.
 */
#include "engine/actions/Repeat.h"

#include "ActionTime.h"
#include "engine/base/Log.h"

namespace engine {

using action_time::kEpsilon;

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat: the action is null");
        return false;
    }
    assignRetained(_inner, action);
    _times = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat() {
    safeRelease(_inner);
}

Repeat* Repeat::clone() const {
    return create(_inner->clone(), _times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* reversed = _inner->reverse();
    if (!reversed) {
        log("Repeat: the action has no reverse");
        return nullptr;
    }
    return create(reversed, _times);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _round = 0;
    if (_times > 0)
        _inner->startWithTarget(target);
}

void Repeat::stop() {
    // A round below _times means the inner action is still started. After the last round update()
    // has already stopped it, and moving _round to the end keeps a second stop() from stopping it
    // again.
    if (_round < _times)
        _inner->stop();
    _round = _times;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!_target)
        return;
    double time = static_cast<double>(t) * _duration;
    double length = _inner->getDuration();
    // One long frame can finish several rounds. With 3 rounds of 1 s and the time at 2.5 s, rounds
    // 0 and 1 get their final update and round 2 gets progress 0.5.
    while (_round < _times) {
        // At t = 1 all remaining rounds finish, whatever the rounding of the times; rounds of no
        // length all run in the first update.
        if (t >= 1 || length <= kEpsilon || time + kEpsilon >= (_round + 1) * length) {
            _inner->update(1);
            // The inner action may stop the repeat (a callback stopping the node's actions).
            if (!_target)
                return;
            _inner->stop();
            if (++_round < _times)
                _inner->startWithTarget(_target);
            continue;
        }
        _inner->update(action_time::clamp01((time - _round * length) / length));
        return;
    }
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: the action is null");
        return false;
    }
    assignRetained(_inner, action);
    return initWithDuration(action->getDuration());
}

RepeatForever::~RepeatForever() {
    safeRelease(_inner);
}

RepeatForever* RepeatForever::clone() const {
    return create(_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* reversed = _inner->reverse();
    if (!reversed) {
        log("RepeatForever: the action has no reverse");
        return nullptr;
    }
    return create(reversed);
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    _inner->step(dt);
    while (_target && _inner->isDone()) {
        // Read before the restart sets the elapsed time to 0. The excess goes into the next round
        // to keep the rhythm: with rounds of 1 s, a step of 2.5 s leaves 1.5, then 0.5.
        double over = static_cast<double>(_inner->getElapsed()) - _inner->getDuration();
        _inner->stop();
        _inner->startWithTarget(_target);
        // A round of no length runs once per frame.
        if (_inner->getDuration() <= kEpsilon)
            return;
        _inner->step(static_cast<float>(over));
    }
}

} // namespace engine
