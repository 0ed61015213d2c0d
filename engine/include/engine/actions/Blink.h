// Hides and shows a node `blinks` times over the duration; the node's visibility is put back when it stops.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class Blink : public ActionInterval {
public:
    // Null (logged) for zero blinks.
    static Blink* create(float duration, unsigned blinks);
    bool init(float duration, unsigned blinks);

    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Blink() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);

    unsigned _blinks = 1;
    bool _originalVisible = true;
};

} // namespace engine
