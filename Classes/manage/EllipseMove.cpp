/*
 * Moves a node along an ellipse by turning the action's progress into an angle, and the angle into
 * a position and a rotation. The To variant has no motion code of its own: it turns its end angle
 * into a difference and relies on the By variant's update. Copies and reversed actions are built
 * anew through create from the stored parameters.
 */
#include "manage/EllipseMove.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace {
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kDegreesPerRadian = 57.29578f;
} // namespace

EllipseMoveBy* EllipseMoveBy::create(float duration, const EllipseConfig& ellipse, float startAngle,
                                     float deltaAngle) {
    return engine::createAutoreleased<EllipseMoveBy>(duration, ellipse, startAngle, deltaAngle);
}

bool EllipseMoveBy::initWithDuration(float duration, const EllipseConfig& ellipse, float startAngle,
                                     float deltaAngle) {
    if (!ActionInterval::initWithDuration(duration))
        return false;
    _ellipse = ellipse;
    _startAngle = startAngle;
    _deltaAngle = deltaAngle;
    return true;
}

EllipseMoveBy* EllipseMoveBy::clone() const {
    return create(_duration, _ellipse, _startAngle, _deltaAngle);
}

EllipseMoveBy* EllipseMoveBy::reverse() const {
    // A move from 0 by 360 becomes one from 360 by -360, so it starts where the original ends.
    return create(_duration, _ellipse, _startAngle + _deltaAngle, -_deltaAngle);
}

void EllipseMoveBy::update(float t) {
    if (!_target)
        return;
    // Start 90 and delta 90 at t 0.5 give 135 degrees, converted because cos and sin take radians.
    const float angle = (_deltaAngle * t + _startAngle) * kRadiansPerDegree;
    _target->setPosition(_ellipse.centre + engine::Vec2(_ellipse.xRadius * std::cos(angle),
                                                        _ellipse.yRadius * std::sin(angle)));
    // The rotation falls as the angle grows: 90 at angle 0, 0 at 90, -90 at 180.
    _target->setRotation(90 - angle * kDegreesPerRadian);
}

EllipseMoveTo* EllipseMoveTo::create(float duration, const EllipseConfig& ellipse, float startAngle,
                                     float endAngle) {
    return engine::createAutoreleased<EllipseMoveTo>(duration, ellipse, startAngle, endAngle);
}

bool EllipseMoveTo::initWithDuration(float duration, const EllipseConfig& ellipse, float startAngle,
                                     float endAngle) {
    // The difference is not wrapped: 350 to 10 gives -340, nearly a full turn backwards.
    if (!EllipseMoveBy::initWithDuration(duration, ellipse, startAngle, endAngle - startAngle))
        return false;
    _endAngle = endAngle;
    return true;
}

EllipseMoveTo* EllipseMoveTo::clone() const {
    return create(_duration, _ellipse, _startAngle, _endAngle);
}

EllipseMoveTo* EllipseMoveTo::reverse() const {
    return create(_duration, _ellipse, _endAngle, _startAngle);
}
