// Runs its parts one after another. Each part starts when the one before ends, so it captures the node's
// state at that moment; when one frame covers the end of several parts, they all run in order in that frame.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vector.h"

#include <vector>

namespace engine {

class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c, nullptr). Null (logged) when a part is null or there is none; the trailing
    // nullptr is optional.
    template <typename... More> static Sequence* create(FiniteTimeAction* first, More... more) {
        return createFromList({first, static_cast<FiniteTimeAction*>(more)...});
    }
    static Sequence* create(const Vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    bool init(const Vector<FiniteTimeAction*>& actions);

    const Vector<FiniteTimeAction*>& getActions() const { return _actions; }

    Sequence* clone() const override;
    // The reversed parts in reverse order; null when a part has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Sequence() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);

    static Sequence* createFromList(const std::vector<FiniteTimeAction*>& actions);

    Vector<FiniteTimeAction*> _actions;
    size_t _current = 0;
    double _currentStart = 0;
    bool _currentStarted = false;
};

} // namespace engine
