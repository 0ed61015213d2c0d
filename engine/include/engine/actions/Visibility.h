// Instant changes of a node's visibility.
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    // There are no parameters to check, so this cannot fail.
    bool init() { return true; }

    Show* clone() const override;
    // Typed as the base class, so the result may be an instant action of another class; callers
    // must not assume a Show.
    ActionInstant* reverse() const override;
    void update(float t) override;

protected:
    Show() = default;
    // The constructor is protected, so without this friendship the helper could not construct the
    // object.
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }

    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;

protected:
    Hide() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    bool init() { return true; }

    ToggleVisibility* clone() const override;
    // Narrowed to its own type, unlike in Show and Hide, so callers need no cast.
    ToggleVisibility* reverse() const override;
    void update(float t) override;

protected:
    ToggleVisibility() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);
};

} // namespace engine
