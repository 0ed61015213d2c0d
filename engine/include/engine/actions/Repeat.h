// Repetition: a number of times, or until stopped. Each round starts the inner action afresh on the target.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class Repeat : public ActionInterval {
public:
    // Null (logged) for a null action.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    FiniteTimeAction* getInnerAction() const { return _inner; }

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Repeat() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);

    FiniteTimeAction* _inner = nullptr;
    unsigned _times = 1;
    unsigned _round = 0;
};

// Never done; a long frame that covers the end of a round carries the time left into the next round.
class RepeatForever : public ActionInterval {
public:
    // Null (logged) for a null action.
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    ~RepeatForever() override;

    ActionInterval* getInnerAction() const { return _inner; }

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

protected:
    RepeatForever() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);

    ActionInterval* _inner = nullptr;
};

} // namespace engine
