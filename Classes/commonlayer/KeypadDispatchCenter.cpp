/*
 * Turns the release of the back key into a walk over registered objects that stops at the first
 * one to take it. The constructor hooks a keyboard listener into the director's dispatcher, and
 * its release handler calls keyBackClicked. Layers join and leave through addDelegate and
 * removeDelegate, even during a walk.
 */
#include "commonlayer/KeypadDispatchCenter.h"

#include "commonlayer/KeypadDelegate.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/scene/Director.h"

using engine::EventKeyboard;

KeypadDispatchCenter* KeypadDispatchCenter::getInstance() {
    static KeypadDispatchCenter* instance = new KeypadDispatchCenter();
    return instance;
}

KeypadDispatchCenter::KeypadDispatchCenter() {
    engine::log("%s", "KeypadDispatchCenter");
    _listener = engine::EventListenerKeyboard::create();
    // Balanced by safeRelease in the destructor, so the member pointer stays valid for as long as
    // this object uses it.
    _listener->retain();
    _listener->onKeyPressed = [](EventKeyboard::KeyCode code, engine::Event*) {
        engine::log("%s %d onKeyPressed", "operator()", static_cast<int>(code));
    };
    _listener->onKeyReleased = [this](EventKeyboard::KeyCode code, engine::Event*) {
        engine::log("%s %d onKeyReleased", "operator()", static_cast<int>(code));
        if (code == EventKeyboard::KeyCode::KEY_BACK)
            keyBackClicked();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(_listener, 1);
}

KeypadDispatchCenter::~KeypadDispatchCenter() {
    if (engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher())
        dispatcher->removeEventListener(_listener);
    engine::safeRelease(_listener);
}

void KeypadDispatchCenter::addDelegate(engine::Ref* object) {
    if (!object) {
        engine::log("KeypadDispatchCenter::addDelegate: no object");
        return;
    }
    // The list retains the object, so each add needs a matching removeDelegate or the object is
    // kept alive.
    _delegates.pushBack(object);
}

void KeypadDispatchCenter::removeDelegate(engine::Ref* object) {
    if (object)
        _delegates.eraseObject(object);
}

bool KeypadDispatchCenter::isRegistered(engine::Ref* object) const {
    return _delegates.getIndex(object) >= 0;
}

void KeypadDispatchCenter::keyBackClicked() {
    // Answers may open popups (which register) or close layers (which unregister) while we walk.
    const engine::Vector<engine::Ref*> snapshot(_delegates);
    // Testing before decrementing suits the unsigned index: three entries are visited as 2, 1, 0,
    // and an empty list not at all.
    for (size_t i = snapshot.size(); i-- > 0;) {
        engine::Ref* object = snapshot.at(i);
        if (!isRegistered(object))
            continue;
        // Registration accepts any Ref, so objects that are not a KeypadDelegate are passed over
        // here.
        auto* delegate = dynamic_cast<KeypadDelegate*>(object);
        if (delegate && delegate->onBackKeyDown())
            return;
    }
}
