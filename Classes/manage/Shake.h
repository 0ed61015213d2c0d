// An interval action that jitters a node around where it stood when the action started: at every step a new
// random offset within the strengths on each axis, and the node back exactly at its start when it stops.
//
//   node->runAction(Shake::create(0.5f, 8.0f));        // 8 points either way on both axes
//   node->runAction(Shake::create(0.5f, 8.0f, 0.0f));  // sideways only
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

class Shake : public engine::ActionInterval {
public:
    static Shake* create(float duration, float strength);
    static Shake* create(float duration, float strengthX, float strengthY);
    bool initWithDuration(float duration, float strengthX, float strengthY);

    Shake* clone() const override;
    // A jitter has no reverse: asserted, null.
    Shake* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    Shake() = default;
    bool init(float duration, float strengthX, float strengthY) {
        return initWithDuration(duration, strengthX, strengthY);
    }
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

    engine::Vec2 _startPosition;
    float _strengthX = 0;
    float _strengthY = 0;
};
