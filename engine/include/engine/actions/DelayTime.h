// Waits; in a sequence it separates the parts around it.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }

    DelayTime* clone() const override;
    DelayTime* reverse() const override;

protected:
    DelayTime() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);
};

} // namespace engine
