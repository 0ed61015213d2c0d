/*
 * Turns a node over an interval, either to a given angle or by a given amount. Both actions read
 * the node's rotation in startWithTarget and compute each update from that stored value, so the
 * start has to come before the first update, and a rotation set from elsewhere while the action
 * runs is overwritten.
 */
#include "engine/actions/Rotate.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

RotateTo* RotateTo::create(float duration, float angle) {
    return createAutoreleased<RotateTo>(duration, angle);
}

bool RotateTo::init(float duration, float angle) {
    _end = angle;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const {
    return create(_duration, _end);
}

RotateTo* RotateTo::reverse() const {
    log("RotateTo: has no reverse");
    return nullptr;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
    // This picks the shorter way round: from 350 to 10 the plain difference of -340 becomes 20, so
    // the node passes through 360.
    _diff = std::remainder(_end - _start, 360.0f);
    // remainder gives [-180, 180]; a half turn goes clockwise.
    if (_diff == -180)
        _diff = 180;
}

void RotateTo::update(float t) {
    // The last step sets _end itself because _start + _diff can be a full turn away from it: 350 +
    // 20 is 370, not 10.
    if (_target)
        _target->setRotation(t >= 1 ? _end : _start + _diff * t);
}

RotateBy* RotateBy::create(float duration, float angle) {
    return createAutoreleased<RotateBy>(duration, angle);
}

bool RotateBy::init(float duration, float angle) {
    _angle = angle;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const {
    return create(_duration, _angle);
}

RotateBy* RotateBy::reverse() const {
    return create(_duration, -_angle);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t) {
    if (_target)
        _target->setRotation(_start + _angle * t);
}

} // namespace engine
