/*
 * Binds an action to its node; stop clears _target but leaves _originalTarget set.
 */
#include "engine/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

void Action::stop() {
    _target = nullptr;
}

void Action::update(float) {}

} // namespace engine
