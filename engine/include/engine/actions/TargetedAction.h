// Runs an action on another node than the one it is run on, e.g. a shade fading in a spawn with a panel's
// move.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class TargetedAction : public ActionInterval {
public:
    // Retains both; null (logged) when either is null.
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    bool init(Node* target, FiniteTimeAction* action);
    ~TargetedAction() override;

    Node* getForcedTarget() const { return _forcedTarget; }
    FiniteTimeAction* getInnerAction() const { return _inner; }

    TargetedAction* clone() const override;
    TargetedAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    TargetedAction() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);

    Node* _forcedTarget = nullptr;
    FiniteTimeAction* _inner = nullptr;
};

} // namespace engine
