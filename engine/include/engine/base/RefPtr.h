// The one retaining holder of a reference-counted object: keeps it alive for as long as the holder (or a
// copy) lives, across a call that may drop its last owner, inside a queued command or an action's callback.
#pragma once

#include <utility>

namespace engine {

template <typename T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : _object(object) { // NOLINT: implicit, so a raw pointer can be held where it is passed
        if (_object)
            _object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other._object) {}
    RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(_object, other._object);
        return *this;
    }
    ~RefPtr() {
        if (_object)
            _object->release();
    }

    void reset(T* object = nullptr) { *this = RefPtr(object); }
    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }

private:
    T* _object = nullptr;
};

} // namespace engine
