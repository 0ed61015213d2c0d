// Keeps a reference-counted object alive for as long as the holder (or a copy of it) lives: across a call
// that may drop the object's last owner, or inside an action's callback.
#pragma once

template <typename T> class RefHold {
public:
    explicit RefHold(T* object = nullptr) : _object(object) {
        if (_object)
            _object->retain();
    }
    RefHold(const RefHold& other) : RefHold(other._object) {}
    RefHold& operator=(const RefHold& other) {
        RefHold copy(other);
        T* swapped = _object;
        _object = copy._object;
        copy._object = swapped;
        return *this;
    }
    ~RefHold() {
        if (_object)
            _object->release();
    }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    explicit operator bool() const { return _object != nullptr; }

private:
    T* _object;
};
