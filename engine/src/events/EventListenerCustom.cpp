/*
 * Makes listeners that pair one event name with one callback, the name being what the dispatcher
 * compares with each custom event.
 */
#include "engine/events/EventListenerCustom.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback) {
    return createAutoreleased<EventListenerCustom>(eventName, callback);
}

bool EventListenerCustom::init(const std::string& eventName,
                               const std::function<void(EventCustom*)>& callback) {
    _eventName = eventName;
    _callback = callback;
    return true;
}

// The copy starts unregistered, so it can be added beside the original.
EventListenerCustom* EventListenerCustom::clone() const {
    return create(_eventName, _callback);
}

} // namespace engine
