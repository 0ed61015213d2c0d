// Runs an action faster or slower: its steps get dt times the speed.
#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"

namespace engine {

class Speed : public Action {
public:
    // Null (logged) for a null action.
    static Speed* create(ActionInterval* action, float speed);
    bool init(ActionInterval* action, float speed);
    ~Speed() override;

    float getSpeed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed; }
    ActionInterval* getInnerAction() const { return _inner; }

    Speed* clone() const override;
    Speed* reverse() const override;
    bool isDone() const override { return _inner->isDone(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

protected:
    Speed() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);

    ActionInterval* _inner = nullptr;
    float _speed = 1;
};

} // namespace engine
