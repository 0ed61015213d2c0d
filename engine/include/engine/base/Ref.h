// Reference counting: objects start with one reference; autorelease hands that reference to the frame's pool.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace engine {

class Ref {
public:
    // Inline: the renderer retains and releases what each command names, thousands of times a frame.
    void retain() { ++_referenceCount; }
    void release() {
        if (_referenceCount > 1)
            --_referenceCount;
        else
            releaseLast();
    }
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;
    Ref(const Ref&) : _referenceCount(1) {}
    Ref& operator=(const Ref&) { return *this; }

public:
    virtual ~Ref();

private:
    void releaseLast();
    unsigned _referenceCount = 1;
};

// A member callback taking the elapsed time, as the scheduler calls it.
typedef void (Ref::*SEL_SCHEDULE)(float);
#define schedule_selector(_SELECTOR) static_cast<::engine::SEL_SCHEDULE>(&_SELECTOR)

// Holds autoreleased objects until the end of the frame, or until the process ends.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();
    // Drains at exit, also what the drain itself autoreleases: a process that ends before its next frame
    // (a test, a tool) leaves nothing behind.
    ~AutoreleasePool();
    void addObject(Ref* object) { _objects.push_back(object); }
    // Releases every object added so far; objects autoreleased while draining wait for the next drain.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

// Takes an object fresh from no-throw new (null when that failed), runs initialise(object), autoreleases;
// null, with the object deleted, when initialise fails. The allocation stays with the caller and the delete
// goes through Ref's public virtual destructor, so that a class may keep its constructor and destructor to
// itself.
template <typename T, typename Initialise> T* createAutoreleasedWith(T* object, Initialise&& initialise) {
    if (object && initialise(object)) {
        object->autorelease();
        return object;
    }
    delete static_cast<Ref*>(object);
    return nullptr;
}

// Allocates with no-throw new, runs init(args...), autoreleases; null when init fails.
template <typename T, typename... Args> T* createAutoreleased(Args&&... args) {
    return createAutoreleasedWith(new (std::nothrow) T(),
                                  [&](T* object) { return object->init(static_cast<Args&&>(args)...); });
}

// The usual static create() of a class with a no-argument init().
#define CREATE_FUNC(__TYPE__)                                                                                \
    static __TYPE__* create() {                                                                              \
        return ::engine::createAutoreleasedWith(new (std::nothrow) __TYPE__(),                               \
                                                [](__TYPE__* object) { return object->init(); });            \
    }

template <typename T> inline void safeRelease(T*& object) {
    if (object) {
        object->release();
        object = nullptr;
    }
}

// Replaces a retained pointer: retains the new value before releasing the old one.
template <typename T> inline void assignRetained(T*& slot, T* value) {
    if (value)
        value->retain();
    if (slot)
        slot->release();
    slot = value;
}

} // namespace engine
