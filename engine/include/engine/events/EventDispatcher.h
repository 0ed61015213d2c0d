// Hands touches, keys and custom events to registered listeners.
//
// Usage:
//   auto listener = EventListenerTouchOneByOne::create();
//   listener->onTouchBegan = [](Touch* touch, Event*) { return hit(touch); };
//   listener->setSwallowTouches(true);
//   dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
//   dispatcher->addCustomEventListener("logic_done", [](EventCustom* event) { ... });
//   dispatcher->dispatchCustomEvent("logic_done", &data);
//
// Order of touch and key listeners: fixed priorities below 0 (ascending), then node-bound listeners from the
// topmost drawn node of the scene down, then fixed priorities above 0 (ascending); equal places keep the
// order of adding; all-at-once touch listeners come after the one-by-one ones, in the same order, with the
// touches no swallowing listener kept. Node-bound listeners whose node is not in the scene are skipped;
// visibility is not looked at. Custom listeners of a name are called in the order they were added.
//
// Adding or removing listeners while a dispatch runs takes effect when it is over, except that a removed
// listener is not called again. While disabled, the dispatcher passes no touch and no key (a transition is
// running) but still passes custom events.
#pragma once

#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Event;
class EventCustom;
class EventKeyboard;
class EventListenerCustom;
class EventTouch;
class Touch;
class Node;

class EventDispatcher : public Ref {
public:
    // The director owns the engine's one dispatcher.
    EventDispatcher() = default;
    ~EventDispatcher() override;

    // The listener follows the node: paused while it is off stage, removed when it is cleaned up.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 belongs to the node-bound listeners and is refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // A custom listener at fixed priority 1; the returned listener is the handle to remove it by.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // Where node-bound listeners are looked up: the root of the scene being drawn (null: none).
    void setSceneRootProvider(std::function<Node*()> provider) { _sceneRootProvider = std::move(provider); }

private:
    // One registration of a listener; the entry holds a reference. It is live while the listener still
    // carries its number, so that a removal during a dispatch only has to clear that number.
    struct Entry {
        EventListener* listener;
        uint64_t registration;
    };
    static bool isLive(const Entry& entry) { return entry.listener->_registration == entry.registration; }
    // Live, enabled and not paused.
    static bool isCallable(const Entry& entry);

    bool registerListener(EventListener* listener, Node* node, int priority);
    void unregister(EventListener* listener);
    // Live listeners (those added during the running dispatch too) that the filter accepts.
    std::vector<EventListener*> liveListeners(const std::function<bool(const EventListener*)>& filter) const;
    std::vector<EventListener*> listenersOfTarget(Node* node, bool recursive) const;
    // After the outermost dispatch: adds what was added meanwhile and drops what was removed.
    void settleChanges();

    // Live listeners of the type, in touch and key order.
    std::vector<Entry> orderedEntries(EventListener::Type type) const;

    void dispatchTouchEvent(EventTouch* event);
    void dispatchTouchesAllAtOnce(EventTouch* event, const std::vector<Touch*>& touches);
    void dispatchKeyboardEvent(EventKeyboard* event);
    void dispatchCustom(EventCustom* event);
    void forgetEndedTouches(EventTouch* event);

    std::vector<Entry> _entries;
    std::vector<Entry> _added;
    uint64_t _nextRegistration = 1;
    int _dispatchDepth = 0;
    bool _enabled = true;
    std::function<Node*()> _sceneRootProvider;
};

} // namespace engine
