/*
 * Moves a node along a straight line with a number of parabolic hops on top. Each position is
 * computed from the start, not added to the last one, and the start follows any movement that
 * comes from elsewhere. JumpTo is a JumpBy whose delta is found when it starts.
 */
#include "engine/actions/Jump.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    if (jumps < 0) {
        log("JumpBy: %d jumps", jumps);
        return false;
    }
    _delta = delta;
    _height = height;
    _jumps = jumps;
    return initWithDuration(duration);
}

JumpBy* JumpBy::clone() const {
    return create(_duration, _delta, _height, _jumps);
}

JumpBy* JumpBy::reverse() const {
    // Only the path is turned; the height keeps its sign, so the hops still go the same way.
    return create(_duration, -_delta, _height, _jumps);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void JumpBy::update(float t) {
    if (!_target)
        return;
    // The progress within the current hop. With 2 jumps, t = 0.25 gives 0.5 and a height factor of
    // 4 * 0.5 * 0.5 = 1, the peak; t = 1 gives 0, so the node lands on the line.
    float hop = std::fmod(t * static_cast<float>(_jumps), 1.0f);
    float y = _height * 4 * hop * (1 - hop) + _delta.y * t;
    _start += _target->getPosition() - _previous;
    Vec2 position = _start + Vec2(_delta.x * t, y);
    _target->setPosition(position);
    _previous = position;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    _end = position;
    return JumpBy::init(duration, Vec2(), height, jumps);
}

JumpTo* JumpTo::clone() const {
    return create(_duration, _end, _height, _jumps);
}

JumpTo* JumpTo::reverse() const {
    log("JumpTo: has no reverse");
    return nullptr;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Needs the _start that JumpBy::startWithTarget() has just read.
    _delta = _end - _start;
}

} // namespace engine
