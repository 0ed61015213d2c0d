/*
 * Plays actions one after another as a single interval whose duration is the sum of its parts.
 * Each update turns the overall progress into a time, finishes the parts that time has passed, and
 * hands the remainder to the part it falls in. The position is kept in _current, _currentStart and
 * _currentStarted, which move forward only, so startWithTarget has to reset them before another
 * run.
 */
#include "engine/actions/Sequence.h"

#include "ActionTime.h"
#include "engine/base/Log.h"

namespace engine {

using action_time::kEpsilon;

Sequence* Sequence::createFromList(const std::vector<FiniteTimeAction*>& actions) {
    Vector<FiniteTimeAction*> parts;
    for (size_t i = 0; i < actions.size(); ++i) {
        // A null is accepted in the last place only: {a, b, null} makes a sequence of two, while
        // {a, null, b} fails.
        if (actions[i]) {
            parts.pushBack(actions[i]);
        } else if (i + 1 < actions.size()) {
            log("Sequence: part %zu is null", i + 1);
            return nullptr;
        }
    }
    return create(parts);
}

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    // Both are checked here because createFromList would take a null second action for the end of
    // the list and return a sequence of one.
    if (!first || !second) {
        log("Sequence: part %d is null", first ? 2 : 1);
        return nullptr;
    }
    return createFromList({first, second});
}

bool Sequence::init(const Vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) {
        log("Sequence: no parts");
        return false;
    }
    // Summed in double so that rounding does not build up over many short parts; the total is
    // narrowed once.
    double duration = 0;
    for (FiniteTimeAction* part : actions)
        duration += part->getDuration();
    _actions = actions;
    return initWithDuration(static_cast<float>(duration));
}

Sequence* Sequence::clone() const {
    Vector<FiniteTimeAction*> parts;
    for (FiniteTimeAction* part : _actions)
        parts.pushBack(part->clone());
    return create(parts);
}

Sequence* Sequence::reverse() const {
    Vector<FiniteTimeAction*> parts;
    // Counts down with an unsigned index: the test compares before the decrement, so the body sees
    // size - 1 down to 0 and an empty list is skipped.
    for (size_t i = _actions.size(); i-- > 0;) {
        FiniteTimeAction* reversed = _actions.at(i)->reverse();
        if (!reversed) {
            log("Sequence: part %zu has no reverse", i + 1);
            return nullptr;
        }
        parts.pushBack(reversed);
    }
    return create(parts);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStart = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    // Parts already passed were stopped in update and later ones have not started, so at most one
    // part needs stopping. _currentStarted stays true during part->update(1), so a stop made from
    // inside a part still reaches that part.
    if (_currentStarted && _current < _actions.size())
        _actions.at(_current)->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    if (!_target)
        return;
    double time = static_cast<double>(t) * _duration;
    while (_current < _actions.size()) {
        FiniteTimeAction* part = _actions.at(_current);
        if (!_currentStarted) {
            part->startWithTarget(_target);
            _currentStarted = true;
        }
        double length = part->getDuration();
        // With parts of 1 and 2 seconds, time 2 finishes the first, moves _currentStart to 1 and
        // updates the second with (2 - 1) / 2 = 0.5. At t >= 1 the remaining parts are finished
        // whatever rounding says, and a part of no length never reaches the division below.
        if (t >= 1 || length <= kEpsilon || time + kEpsilon >= _currentStart + length) {
            // A part gets its final state even when one long step jumps over it entirely.
            part->update(1);
            // A part may stop the whole sequence (a callback stopping the node's actions, a node removing
            // itself).
            if (!_target)
                return;
            part->stop();
            _currentStart += length;
            _currentStarted = false;
            ++_current;
            continue;
        }
        part->update(action_time::clamp01((time - _currentStart) / length));
        return;
    }
}

} // namespace engine
