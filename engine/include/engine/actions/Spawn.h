// Runs its parts together; it lasts as long as its longest part.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vector.h"

#include <vector>

namespace engine {

class Spawn : public ActionInterval {
public:
    // Spawn::create(a, b, c, nullptr). Null (logged) when a part is null or there is none; the trailing
    // nullptr is optional.
    template <typename... More> static Spawn* create(FiniteTimeAction* first, More... more) {
        return createFromList({first, static_cast<FiniteTimeAction*>(more)...});
    }
    static Spawn* create(const Vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    bool init(const Vector<FiniteTimeAction*>& actions);

    const Vector<FiniteTimeAction*>& getActions() const { return _actions; }

    Spawn* clone() const override;
    // Every part reversed, the shorter ones delayed so that all end together; null when a part has no
    // reverse.
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Spawn() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);

    static Spawn* createFromList(const std::vector<FiniteTimeAction*>& actions);

    Vector<FiniteTimeAction*> _actions;
    std::vector<bool> _finished;
};

} // namespace engine
