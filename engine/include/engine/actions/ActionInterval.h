// An action that runs over a duration. step() accumulates frame time and calls update(t) with t = elapsed /
// duration, clamped to 0..1; the last step (within a few microseconds of the duration) passes exactly 1.
// Subclasses implement update(t), startWithTarget (to record the starting state), clone and reverse.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    // A negative duration is logged and taken as 0.
    bool initWithDuration(float duration);
    float getElapsed() const { return static_cast<float>(_elapsed); }

    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

protected:
    ActionInterval() = default;

    double _elapsed = 0;
};

} // namespace engine
