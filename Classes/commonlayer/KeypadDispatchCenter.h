// Owns the game's one keyboard listener (fixed priority 1) and offers the back key, on release, to the
// registered objects newest first until one that is a KeypadDelegate takes it. Other keys are only logged.
// Engine thread only.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

namespace engine {
class EventListenerKeyboard;
}

class KeypadDispatchCenter : public engine::Ref {
public:
    // Made on first use, with its listener on the director's dispatcher; never destroyed.
    static KeypadDispatchCenter* getInstance();
    ~KeypadDispatchCenter() override;

    // Appends the object (retained); an object may be in the list more than once.
    void addDelegate(engine::Ref* object);
    // Removes the first occurrence (released).
    void removeDelegate(engine::Ref* object);

    // Offers the back key to the delegates, newest first. The walk is over the list as it was when the key
    // came: a delegate added meanwhile (a popup opened by an answer) waits for the next key, and one removed
    // meanwhile is skipped.
    virtual void keyBackClicked();
    // The game has no menu key.
    virtual void keyMenuClicked() {}

private:
    KeypadDispatchCenter();
    bool isRegistered(engine::Ref* object) const;

    engine::Vector<engine::Ref*> _delegates;
    engine::EventListenerKeyboard* _listener = nullptr;
};
