/*
 * Lets an action that runs on one node drive another. The wrapper is started on the node it was
 * run on, while the inner action is started on _forcedTarget and receives the wrapper's progress
 * unchanged. Both the inner action and the forced node are retained, so they outlive the caller's
 * own references.
 */
#include "engine/actions/TargetedAction.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    return createAutoreleased<TargetedAction>(target, action);
}

bool TargetedAction::init(Node* target, FiniteTimeAction* action) {
    if (!target || !action) {
        log("TargetedAction: the %s is null", !target ? "target" : "action");
        return false;
    }
    assignRetained(_forcedTarget, target);
    assignRetained(_inner, action);
    return initWithDuration(action->getDuration());
}

TargetedAction::~TargetedAction() {
    safeRelease(_inner);
    safeRelease(_forcedTarget);
}

TargetedAction* TargetedAction::clone() const {
    // The copy drives the same node but has an inner action of its own.
    return create(_forcedTarget, _inner->clone());
}

TargetedAction* TargetedAction::reverse() const {
    FiniteTimeAction* reversed = _inner->reverse();
    if (!reversed) {
        log("TargetedAction: the action has no reverse");
        return nullptr;
    }
    return create(_forcedTarget, reversed);
}

void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(_forcedTarget);
}

void TargetedAction::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void TargetedAction::update(float t) {
    // _target only tells whether the wrapper is still running; the inner action works on
    // _forcedTarget.
    if (_target)
        _inner->update(t);
}

} // namespace engine
