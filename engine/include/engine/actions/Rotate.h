// Rotation of a node, in degrees, clockwise-positive.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the shorter way round to the angle and ends exactly on it.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    bool init(float duration, float angle);

    RotateTo* clone() const override;
    // A turn to an angle has no reverse: null.
    RotateTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);

    float _end = 0;
    float _start = 0;
    float _diff = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float angle);
    bool init(float duration, float angle);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);

    float _angle = 0;
    float _start = 0;
};

} // namespace engine
