/*
 * Registers event listeners and passes touch, key and custom events to them. Each registration is
 * an entry holding the listener, a number and one reference. While a dispatch runs, _entries is
 * not changed: additions wait in _added, removals only clear the listener's registration, and
 * settleChanges merges both once the outermost dispatch ends. Touch and key events follow the
 * order built by orderedEntries, custom events the order of adding. Callbacks may therefore add,
 * remove or pause listeners and dispatch further events while they run.
 */
#include "engine/events/EventDispatcher.h"

#include "DrawOrder.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

namespace {

const char* missingCallbackMessage(EventListener::Type type) {
    switch (type) {
    case EventListener::Type::TOUCH_ONE_BY_ONE:
        return "a one-by-one touch listener needs onTouchBegan";
    case EventListener::Type::TOUCH_ALL_AT_ONCE:
        return "an all-at-once touch listener needs one of its callbacks";
    case EventListener::Type::KEYBOARD:
        return "a keyboard listener needs onKeyPressed or onKeyReleased";
    case EventListener::Type::CUSTOM:
        return "a custom listener needs an event name and a callback";
    }
    return "the listener is incomplete";
}

} // namespace

// Both lists are emptied into a local one first, so unregister finds no entry to release and the
// loop gives back each entry's reference exactly once.
EventDispatcher::~EventDispatcher() {
    std::vector<Entry> entries;
    entries.swap(_entries);
    entries.insert(entries.end(), _added.begin(), _added.end());
    _added.clear();
    for (const Entry& entry : entries) {
        if (isLive(entry))
            unregister(entry.listener);
        entry.listener->release();
    }
}

// Asked right before each call and not once per dispatch, because an earlier callback may have
// removed, disabled or paused this listener.
bool EventDispatcher::isCallable(const Entry& entry) {
    return isLive(entry) && entry.listener->isEnabled() && !entry.listener->isPaused();
}

// ---- adding and removing

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        log("EventDispatcher: a scene-graph listener needs a node; refused");
        return;
    }
    registerListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (priority == 0) {
        log("EventDispatcher: fixed priority 0 is kept for scene-graph listeners; refused");
        return;
    }
    registerListener(listener, nullptr, priority);
}

// The returned pointer carries no reference for the caller: the dispatcher holds its own until the
// listener is removed. The priority of 1 only marks the listener as not bound to a node, since
// dispatchCustom does not sort by it.
EventListenerCustom*
EventDispatcher::addCustomEventListener(const std::string& eventName,
                                        const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    if (!listener || !registerListener(listener, nullptr, 1))
        return nullptr;
    return listener;
}

// All the adding methods end here. A refused listener is left untouched, as its fields are set
// only after every check has passed.
bool EventDispatcher::registerListener(EventListener* listener, Node* node, int priority) {
    if (!listener) {
        log("EventDispatcher: no listener to add");
        return false;
    }
    if (listener->isRegistered()) {
        log("EventDispatcher: the listener is already registered; refused");
        return false;
    }
    if (!listener->checkAvailable()) {
        log("EventDispatcher: %s; refused", missingCallbackMessage(listener->getType()));
        return false;
    }
    listener->_node = node;
    listener->_fixedPriority = priority;
    // A fresh number tells this registration from an earlier one of the same listener, whose entry
    // may still sit in _entries if it was removed and added again within one dispatch.
    listener->_registration = _nextRegistration++;
    // A node off stage has not entered yet: its onEnter will resume the listener.
    listener->setPaused(node && !node->isRunning());
    // This reference belongs to the entry. It is given back by unregister outside a dispatch, by
    // settleChanges after one, or by the destructor.
    listener->retain();
    Entry entry{listener, listener->_registration};
    // Growing _entries here could invalidate the loop of dispatchCustom. It also means that a
    // listener added by a callback first hears the next event after the outermost dispatch has
    // ended.
    if (_dispatchDepth > 0)
        _added.push_back(entry);
    else
        _entries.push_back(entry);
    return true;
}

// Takes effect at once even during a dispatch, because clearing the registration makes the entry
// dead for isCallable. The entry and its reference stay until settleChanges, so the walk never
// holds a destroyed listener.
void EventDispatcher::unregister(EventListener* listener) {
    if (!listener->isRegistered())
        return;
    const uint64_t registration = listener->_registration;
    listener->_registration = 0;
    listener->_node = nullptr;
    listener->_fixedPriority = 0;
    // Touches still held are let go without a call to onTouchCancelled.
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne*>(listener)->releaseAllClaims();
    if (_dispatchDepth > 0)
        return; // the running walk still holds the entry; settleChanges drops it
    auto it = std::find_if(_entries.begin(), _entries.end(),
                           [registration](const Entry& entry) { return entry.registration == registration; });
    if (it != _entries.end()) {
        _entries.erase(it);
        // This may destroy the listener, so nothing may use it afterwards.
        listener->release();
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener)
        unregister(listener);
}

// listenersOfTarget returns a list of its own, so unregister can erase from _entries while this
// loop runs.
void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    for (EventListener* listener : listenersOfTarget(node, recursive))
        unregister(listener);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    auto named = [&eventName](const EventListener* listener) {
        return listener->getType() == EventListener::Type::CUSTOM &&
               static_cast<const EventListenerCustom*>(listener)->getEventName() == eventName;
    };
    for (EventListener* listener : liveListeners(named))
        unregister(listener);
}

void EventDispatcher::removeAllEventListeners() {
    for (EventListener* listener : liveListeners([](const EventListener*) { return true; }))
        unregister(listener);
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    for (EventListener* listener : listenersOfTarget(node, recursive))
        listener->setPaused(true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    for (EventListener* listener : listenersOfTarget(node, recursive))
        listener->setPaused(false);
}

// Looks in _added too, so that removing, pausing or resuming during a dispatch also reaches
// listeners added earlier in that same dispatch.
std::vector<EventListener*>
EventDispatcher::liveListeners(const std::function<bool(const EventListener*)>& filter) const {
    std::vector<EventListener*> found;
    for (const std::vector<Entry>* entries : {&_entries, &_added})
        for (const Entry& entry : *entries)
            if (isLive(entry) && filter(entry.listener))
                found.push_back(entry.listener);
    return found;
}

std::vector<EventListener*> EventDispatcher::listenersOfTarget(Node* node, bool recursive) const {
    if (!node)
        return {};
    // Serves as both result and queue: a root with children A and B, where A has a child C, gives
    // root, A, B, C. It is walked by index because it grows meanwhile.
    std::vector<const Node*> targets{node};
    // Breadth-first over the subtree, without recursion on deep trees.
    for (size_t i = 0; recursive && i < targets.size(); ++i)
        for (Node* child : targets[i]->getChildren())
            targets.push_back(child);
    return liveListeners([&targets](const EventListener* listener) {
        return listener->_node && std::find(targets.begin(), targets.end(), listener->_node) != targets.end();
    });
}

// Rebuilds _entries as the live old entries followed by the live added ones, which keeps the order
// of adding that orderedEntries relies on. A listener added and removed within the same dispatch
// is dropped here as well.
void EventDispatcher::settleChanges() {
    std::vector<EventListener*> dropped;
    std::vector<Entry> kept;
    kept.reserve(_entries.size() + _added.size());
    for (const std::vector<Entry>* entries : {&_entries, &_added})
        for (const Entry& entry : *entries) {
            if (isLive(entry))
                kept.push_back(entry);
            else
                dropped.push_back(entry.listener);
        }
    // Both member lists must be in their final state before the releases below, which may call
    // back in. The dispatch depth is already 0 then, so such calls change _entries directly.
    _entries.swap(kept);
    _added.clear();
    // Released last: a listener's callbacks may own objects whose destruction calls back into the dispatcher.
    for (EventListener* listener : dropped)
        listener->release();
}

// ---- dispatching

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // The event lives on this call's stack, so a listener must not keep the pointer after its
    // callback returns.
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

// Sends the event to the walk for its type. While the dispatcher is disabled, touch and key events
// are dropped but custom events still go through.
void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) {
        log("EventDispatcher: no event to dispatch");
        return;
    }
    if (!_enabled && event->getType() != Event::Type::CUSTOM) {
        // The gesture is over even though nobody was told; stale claims would catch the next one.
        if (event->getType() == Event::Type::TOUCH)
            forgetEndedTouches(static_cast<EventTouch*>(event));
        return;
    }
    // Lets an event object that was stopped in one dispatch be sent again.
    event->_stopped = false;
    ++_dispatchDepth;
    switch (event->getType()) {
    case Event::Type::TOUCH:
        dispatchTouchEvent(static_cast<EventTouch*>(event));
        break;
    case Event::Type::KEYBOARD:
        dispatchKeyboardEvent(static_cast<EventKeyboard*>(event));
        break;
    case Event::Type::CUSTOM:
        dispatchCustom(static_cast<EventCustom*>(event));
        break;
    }
    event->_currentTarget = nullptr;
    // With a dispatch nested in a callback, the inner one lowers the depth from 2 to 1 and leaves
    // the changes waiting, as the outer walk still reads _entries. The outer one reaches 0 and
    // settles them.
    if (--_dispatchDepth == 0)
        settleChanges();
}

// Copies the live entries of one type in calling order: negative priorities ascending, then node
// listeners from the topmost down, then positive priorities ascending. Priorities 5, -1 and -2
// with nodes at draw places 3 and 7 give -2, -1, place 7, place 3, 5.
std::vector<EventDispatcher::Entry> EventDispatcher::orderedEntries(EventListener::Type type) const {
    std::vector<Entry> below, bound, above;
    for (const Entry& entry : _entries) {
        if (!isLive(entry) || entry.listener->getType() != type)
            continue;
        const EventListener* listener = entry.listener;
        (listener->_node ? bound : listener->_fixedPriority < 0 ? below : above).push_back(entry);
    }
    // _entries is in the order of adding, so stable sorts keep that order between equals.
    auto byPriority = [](const Entry& a, const Entry& b) {
        return a.listener->_fixedPriority < b.listener->_fixedPriority;
    };
    std::stable_sort(below.begin(), below.end(), byPriority);
    std::stable_sort(above.begin(), above.end(), byPriority);

    std::vector<Entry> ordered(below);
    // Without a root provider, node listeners are left out altogether. A listener whose node is
    // not in the tree under the root is left out too, since it has no draw place.
    if (!bound.empty() && _sceneRootProvider) {
        const auto places = drawOrderOf(_sceneRootProvider());
        std::vector<std::pair<size_t, Entry>> onStage;
        for (const Entry& entry : bound) {
            auto place = places.find(entry.listener->_node);
            if (place != places.end())
                onStage.emplace_back(place->second, entry);
        }
        // Topmost drawn first.
        std::stable_sort(onStage.begin(), onStage.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& placed : onStage)
            ordered.push_back(placed.second);
    }
    ordered.insert(ordered.end(), above.begin(), above.end());
    return ordered;
}

// Offers each touch to the one-by-one listeners in turn, then hands the remaining touches to the
// all-at-once listeners in a single call each. If the second of three touches is swallowed, they
// receive the first and third together.
void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    const std::vector<Entry> entries = orderedEntries(EventListener::Type::TOUCH_ONE_BY_ONE);
    const EventTouch::EventCode code = event->getEventCode();
    // What no swallowing listener kept goes on to the all-at-once listeners.
    std::vector<Touch*> unswallowed;
    for (Touch* touch : event->getTouches()) {
        if (!touch) {
            log("EventDispatcher: a touch event carries a null touch; skipped");
            continue;
        }
        bool swallowed = false;
        for (const Entry& entry : entries) {
            if (event->isStopped())
                break;
            if (!isCallable(entry))
                continue;
            auto* listener = static_cast<EventListenerTouchOneByOne*>(entry.listener);
            event->_currentTarget = listener->_node;
            if (code == EventTouch::EventCode::BEGAN) {
                // Copies: a callback may replace its own handler while it runs.
                auto began = listener->onTouchBegan;
                // A listener that declines the touch neither claims nor swallows it, so the next
                // one is asked.
                if (!began || !began(touch, event))
                    continue;
                // The callback may have removed its own listener, whose claims are then already
                // released. A claim made now would outlast the registration.
                if (isLive(entry))
                    listener->claim(touch);
                if (listener->isSwallowTouches()) {
                    swallowed = true;
                    break;
                }
                continue;
            }
            // Moves, ends and cancels go only to listeners that accepted this touch when it began.
            if (!listener->hasClaimed(touch))
                continue;
            std::function<void(Touch*, Event*)> handler =
                code == EventTouch::EventCode::MOVED   ? listener->onTouchMoved
                : code == EventTouch::EventCode::ENDED ? listener->onTouchEnded
                                                       : listener->onTouchCancelled;
            if (handler)
                handler(touch, event);
            // Swallowing depends on the claim and not on the handler: a listener without
            // onTouchMoved still keeps its touch's moves from those behind it.
            if (listener->isSwallowTouches()) {
                swallowed = true;
                break;
            }
        }
        // Stopping the event also ends the loop over the remaining touches, and the all-at-once
        // listeners are not called.
        if (event->isStopped())
            break;
        if (!swallowed)
            unswallowed.push_back(touch);
    }
    if (!unswallowed.empty() && !event->isStopped())
        dispatchTouchesAllAtOnce(event, unswallowed);
    // Must run for a stopped event too, otherwise its ended touches would stay claimed.
    forgetEndedTouches(event);
}

// Builds its own order after the one-by-one callbacks have run, so listeners they removed are no
// longer in it. Those they added still wait in _added.
void EventDispatcher::dispatchTouchesAllAtOnce(EventTouch* event, const std::vector<Touch*>& touches) {
    const EventTouch::EventCode code = event->getEventCode();
    for (const Entry& entry : orderedEntries(EventListener::Type::TOUCH_ALL_AT_ONCE)) {
        if (event->isStopped())
            break;
        if (!isCallable(entry))
            continue;
        auto* listener = static_cast<EventListenerTouchAllAtOnce*>(entry.listener);
        event->_currentTarget = listener->getAssociatedNode();
        // A copy: a callback may replace its own handler while it runs.
        auto handler = code == EventTouch::EventCode::BEGAN   ? listener->onTouchesBegan
                       : code == EventTouch::EventCode::MOVED ? listener->onTouchesMoved
                       : code == EventTouch::EventCode::ENDED ? listener->onTouchesEnded
                                                              : listener->onTouchesCancelled;
        if (handler)
            handler(touches, event);
    }
}

// Does nothing for began and moved touches. It asks for live listeners, not callable ones, so a
// listener that was paused or disabled in mid-gesture loses its claim as well.
void EventDispatcher::forgetEndedTouches(EventTouch* event) {
    const EventTouch::EventCode code = event->getEventCode();
    if (code != EventTouch::EventCode::ENDED && code != EventTouch::EventCode::CANCELLED)
        return;
    auto touchListener = [](const EventListener* listener) {
        return listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE;
    };
    for (EventListener* listener : liveListeners(touchListener))
        for (Touch* touch : event->getTouches())
            if (touch)
                static_cast<EventListenerTouchOneByOne*>(listener)->releaseClaim(touch);
}

// Every callable listener gets the key until one stops the event; having a handler does not by
// itself keep the key from the others.
void EventDispatcher::dispatchKeyboardEvent(EventKeyboard* event) {
    for (const Entry& entry : orderedEntries(EventListener::Type::KEYBOARD)) {
        if (event->isStopped())
            break;
        if (!isCallable(entry))
            continue;
        auto* listener = static_cast<EventListenerKeyboard*>(entry.listener);
        event->_currentTarget = listener->_node;
        auto handler = event->isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
        if (handler)
            handler(event->getKeyCode(), event);
    }
}

// Unlike touches and keys, custom events reach listeners in the order of adding, whatever their
// priority or their node's draw place.
void EventDispatcher::dispatchCustom(EventCustom* event) {
    // _entries stays as it is until the outermost dispatch ends: additions wait in _added.
    for (const Entry& entry : _entries) {
        if (event->isStopped())
            break;
        if (!isCallable(entry) || entry.listener->getType() != EventListener::Type::CUSTOM)
            continue;
        auto* listener = static_cast<EventListenerCustom*>(entry.listener);
        if (listener->getEventName() != event->getEventName())
            continue;
        event->_currentTarget = listener->_node;
        auto callback = listener->_callback;
        callback(event);
    }
}

} // namespace engine
