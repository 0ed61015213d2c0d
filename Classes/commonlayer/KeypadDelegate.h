// Implemented by whatever the back key may be offered to (the game's layers).
#pragma once

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    // True when the key was taken; the offer then goes no further.
    virtual bool onBackKeyDown() { return false; }
};
