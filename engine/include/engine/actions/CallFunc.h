// Calls a function once, in the update that reaches the action.
#pragma once

#include "engine/actions/ActionInstant.h"

#include <functional>

namespace engine {

class CallFunc : public ActionInstant {
public:
    // Null (logged) for an empty function.
    static CallFunc* create(const std::function<void()>& function);
    bool init(const std::function<void()>& function);

    CallFunc* clone() const override;
    CallFunc* reverse() const override;
    void update(float t) override;

protected:
    CallFunc() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);

    std::function<void()> _function;
};

// Passes the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    // Null (logged) for an empty function.
    static CallFuncN* create(const std::function<void(Node*)>& function);
    bool init(const std::function<void(Node*)>& function);

    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;
    void update(float t) override;

protected:
    CallFuncN() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);

    std::function<void(Node*)> _function;
};

} // namespace engine
