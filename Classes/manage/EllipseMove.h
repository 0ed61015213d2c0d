// Interval actions that carry a node along an ellipse, turned so that it faces along the path.
//
//   EllipseConfig orbit{100, 50, centre};
//   moon->runAction(EllipseMoveBy::create(4.0f, orbit, 0, 360));   // one turn, anticlockwise
//   moon->runAction(EllipseMoveTo::create(1.0f, orbit, 90, 180));  // from the top to the left end
//
// Angles are in degrees, counted anticlockwise from the positive x axis.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

struct EllipseConfig {
    float xRadius = 0;
    float yRadius = 0;
    engine::Vec2 centre;
};

class EllipseMoveBy : public engine::ActionInterval {
public:
    static EllipseMoveBy* create(float duration, const EllipseConfig& ellipse, float startAngle,
                                 float deltaAngle);
    bool initWithDuration(float duration, const EllipseConfig& ellipse, float startAngle, float deltaAngle);

    EllipseMoveBy* clone() const override;
    // The same ellipse travelled back from the end angle.
    EllipseMoveBy* reverse() const override;
    void update(float t) override;

protected:
    EllipseMoveBy() = default;
    bool init(float duration, const EllipseConfig& ellipse, float startAngle, float deltaAngle) {
        return initWithDuration(duration, ellipse, startAngle, deltaAngle);
    }
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

    EllipseConfig _ellipse;
    float _startAngle = 0;
    float _deltaAngle = 0;
};

class EllipseMoveTo : public EllipseMoveBy {
public:
    static EllipseMoveTo* create(float duration, const EllipseConfig& ellipse, float startAngle,
                                 float endAngle);
    bool initWithDuration(float duration, const EllipseConfig& ellipse, float startAngle, float endAngle);

    EllipseMoveTo* clone() const override;
    EllipseMoveTo* reverse() const override;

protected:
    EllipseMoveTo() = default;
    bool init(float duration, const EllipseConfig& ellipse, float startAngle, float endAngle) {
        return initWithDuration(duration, ellipse, startAngle, endAngle);
    }
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

    float _endAngle = 0;
};
