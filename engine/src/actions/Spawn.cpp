/*
 * Plays actions side by side as one interval that lasts as long as its longest part. The parts are
 * started together, and each update gives a part its own progress, measured against its own
 * length. _finished records which parts have ended, so that they are neither updated nor stopped
 * again while longer ones run on.
 */
#include "engine/actions/Spawn.h"

#include "ActionTime.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

using action_time::kEpsilon;

Spawn* Spawn::createFromList(const std::vector<FiniteTimeAction*>& actions) {
    Vector<FiniteTimeAction*> parts;
    for (size_t i = 0; i < actions.size(); ++i) {
        // A null is tolerated in the last place only; anywhere earlier the whole list is refused.
        if (actions[i]) {
            parts.pushBack(actions[i]);
        } else if (i + 1 < actions.size()) {
            log("Spawn: part %zu is null", i + 1);
            return nullptr;
        }
    }
    return create(parts);
}

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    // A null second action would pass createFromList as the end of the list, so it is caught here.
    if (!first || !second) {
        log("Spawn: part %d is null", first ? 2 : 1);
        return nullptr;
    }
    return createFromList({first, second});
}

bool Spawn::init(const Vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) {
        log("Spawn: no parts");
        return false;
    }
    float duration = 0;
    for (FiniteTimeAction* part : actions)
        duration = std::max(duration, part->getDuration());
    _actions = actions;
    return initWithDuration(duration);
}

Spawn* Spawn::clone() const {
    Vector<FiniteTimeAction*> parts;
    for (FiniteTimeAction* part : _actions)
        parts.pushBack(part->clone());
    return create(parts);
}

Spawn* Spawn::reverse() const {
    Vector<FiniteTimeAction*> parts;
    for (size_t i = 0; i < _actions.size(); ++i) {
        FiniteTimeAction* part = _actions.at(i);
        FiniteTimeAction* reversed = part->reverse();
        if (!reversed) {
            log("Spawn: part %zu has no reverse", i + 1);
            return nullptr;
        }
        // Shorter parts end early when played forwards, so in reverse they must begin late. With
        // parts of 1 and 3 seconds, the reversed short part waits 2 seconds and then runs for 1,
        // which mirrors the original timing.
        float wait = _duration - part->getDuration();
        if (wait > kEpsilon)
            reversed = Sequence::createWithTwoActions(DelayTime::create(wait), reversed);
        parts.pushBack(reversed);
    }
    return create(parts);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The flags are sized before the parts start, since update indexes them without a bounds
    // check.
    _finished.assign(_actions.size(), false);
    for (FiniteTimeAction* part : _actions)
        part->startWithTarget(target);
}

void Spawn::stop() {
    // _finished is empty until the first start, so the second bound makes a stop before that reach
    // no part.
    for (size_t i = 0; i < _actions.size() && i < _finished.size(); ++i)
        if (!_finished[i])
            _actions.at(i)->stop();
    // Marking the parts finished keeps a repeated stop from stopping them twice.
    _finished.assign(_actions.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    if (!_target)
        return;
    double time = static_cast<double>(t) * _duration;
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i])
            continue;
        FiniteTimeAction* part = _actions.at(i);
        double length = part->getDuration();
        // For parts of 1 and 4 seconds, t = 0.5 is time 2: the first is finished with 1 and the
        // second gets 2 / 4 = 0.5. At t >= 1 rounding cannot leave a part short of its end.
        if (t >= 1 || length <= kEpsilon || time + kEpsilon >= length) {
            part->update(1);
            // A part may stop the whole spawn (a callback stopping the node's actions, a node removing
            // itself).
            if (!_target)
                return;
            // Set only after the final update, so a stop made from inside that update still
            // reaches this part.
            _finished[i] = true;
            part->stop();
        } else {
            part->update(action_time::clamp01(time / length));
            // An update in mid-course can stop the spawn too, and the parts after this one must
            // then be left alone.
            if (!_target)
                return;
        }
    }
}

} // namespace engine
