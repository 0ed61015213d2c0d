// Puts the node at a position at once.
#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/base/Geometry.h"

namespace engine {

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);

    Place* clone() const override;
    // A placement has no reverse: null.
    Place* reverse() const override;
    void update(float t) override;

protected:
    Place() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);

    Vec2 _position;
};

} // namespace engine
