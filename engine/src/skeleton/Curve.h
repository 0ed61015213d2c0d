// How a value moves from one key to the next.
#pragma once

namespace engine {

struct Curve {
    enum Kind { Linear, Stepped, Bezier };
    Kind kind = Linear;
    // Bezier control points; x is kept within 0..1 so that time only moves forward.
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    static Curve bezier(float cx1, float cy1, float cx2, float cy2);
    // The share of the change reached at `percent` (0..1) of the time between the keys.
    float apply(float percent) const;
};

} // namespace engine
