// Removes the node from its parent, with cleanup: its actions and timers stop.
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    bool init() { return true; }

    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;
    void update(float t) override;

protected:
    RemoveSelf() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);
};

} // namespace engine
