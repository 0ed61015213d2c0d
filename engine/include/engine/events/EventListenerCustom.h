// A listener for the custom events of one name.
#pragma once

#include "engine/events/EventListener.h"

#include <functional>
#include <string>

namespace engine {

// Ties one event name to one callback, and reports itself ready to register only when the name is
// not empty and the callback is set.
class EventCustom;

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       const std::function<void(EventCustom*)>& callback);
    bool init(const std::string& eventName, const std::function<void(EventCustom*)>& callback);

    const std::string& getEventName() const { return _eventName; }

    bool checkAvailable() const override { return !_eventName.empty() && static_cast<bool>(_callback); }
    EventListenerCustom* clone() const override;

private:
    // The callback has no public getter, so the dispatcher reaches it through this friendship.
    friend class EventDispatcher;
    EventListenerCustom() : EventListener(Type::CUSTOM) {}
    // The constructor is private, and this friendship lets the factory template call it before
    // running init with the name and callback.
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);

    std::string _eventName;
    std::function<void(EventCustom*)> _callback;
};

} // namespace engine
