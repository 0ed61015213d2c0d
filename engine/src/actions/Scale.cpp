/*
 * Scales a node over an interval, to given factors or by a multiple of the scale it has when the
 * action starts. ScaleBy is a ScaleTo whose end values are worked out at start, so both share one
 * update, which interpolates the two axes independently.
 */
#include "engine/actions/Scale.h"

#include "ActionTime.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

using action_time::lerp;

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    _endX = scaleX;
    _endY = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const {
    return create(_duration, _endX, _endY);
}

ScaleTo* ScaleTo::reverse() const {
    log("ScaleTo: has no reverse");
    return nullptr;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!_target)
        return;
    _target->setScaleX(lerp(_startX, _endX, t));
    _target->setScaleY(lerp(_startY, _endY, t));
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleBy>(duration, scaleX, scaleY);
}

bool ScaleBy::init(float duration, float scaleX, float scaleY) {
    _byX = scaleX;
    _byY = scaleY;
    return initWithDuration(duration);
}

ScaleBy* ScaleBy::clone() const {
    return create(_duration, _byX, _byY);
}

ScaleBy* ScaleBy::reverse() const {
    // The reverse multiplies by the reciprocals, and 0 has none. One zero axis is enough to refuse
    // the whole reverse.
    if (_byX == 0 || _byY == 0) {
        log("ScaleBy: a factor of 0 has no reverse");
        return nullptr;
    }
    return create(_duration, 1 / _byX, 1 / _byY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The base call has to come first, since it fills _startX and _startY. By 2 from a scale of
    // 1.5 ends at 3, and the reverse, by 0.5 from 3, returns to 1.5.
    _endX = _startX * _byX;
    _endY = _startY * _byY;
}

} // namespace engine
