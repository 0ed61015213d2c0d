/*
 * Runs an interval action faster or slower by scaling the time given to each step. The inner
 * action keeps its own progress and receives start and stop through this wrapper, which holds a
 * reference to it until destruction.
 */
#include "engine/actions/Speed.h"

#include "engine/base/Log.h"

namespace engine {

Speed* Speed::create(ActionInterval* action, float speed) {
    return createAutoreleased<Speed>(action, speed);
}

bool Speed::init(ActionInterval* action, float speed) {
    if (!action) {
        log("Speed: the action is null");
        return false;
    }
    assignRetained(_inner, action);
    _speed = speed;
    return true;
}

Speed::~Speed() {
    safeRelease(_inner);
}

Speed* Speed::clone() const {
    // The inner action is cloned as well, so the two copies do not share progress.
    return create(_inner->clone(), _speed);
}

Speed* Speed::reverse() const {
    ActionInterval* reversed = _inner->reverse();
    if (!reversed) {
        log("Speed: the action has no reverse");
        return nullptr;
    }
    return create(reversed, _speed);
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void Speed::stop() {
    _inner->stop();
    Action::stop();
}

void Speed::step(float dt) {
    // At speed 2 a step of 0.1 moves the inner action on by 0.2; at speed 0 it is still stepped,
    // but with no time.
    _inner->step(dt * _speed);
}

} // namespace engine
