/*
 * Moves a node in a straight line, by a delta or to a position; MoveTo turns its position into a
 * delta when it starts and then runs as a MoveBy.
 */
#include "engine/actions/Move.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    _delta = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const {
    return create(_duration, _delta);
}

MoveBy* MoveBy::reverse() const {
    return create(_duration, -_delta);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void MoveBy::update(float t) {
    if (!_target)
        return;
    // Takes in what others moved the node since the last update: if it was shifted by 5, the start
    // shifts by 5 and both movements add up. For the same reason a MoveTo ends beside its position
    // by that amount.
    _start += _target->getPosition() - _previous;
    Vec2 position = _start + _delta * t;
    _target->setPosition(position);
    _previous = position;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    _end = position;
    return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const {
    return create(_duration, _end);
}

MoveTo* MoveTo::reverse() const {
    log("MoveTo: has no reverse");
    return nullptr;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Follows the base start, which reads _start.
    _delta = _end - _start;
}

} // namespace engine
