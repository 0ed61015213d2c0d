/*
 * Ends the life of reference-counted objects, either at once on the last release or later, when
 * the shared pool is cleared and releases each entry once.
 */
#include "engine/base/Ref.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

Ref::~Ref() = default;

void Ref::releaseLast() {
    ENGINE_ASSERT(_referenceCount > 0, "release of an object with no reference");
    if (_referenceCount == 0)
        return;
    _referenceCount = 0;
    delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

AutoreleasePool::~AutoreleasePool() {
    // A destructor run by clear may autorelease more objects, so one pass may not be enough.
    while (!_objects.empty())
        clear();
}

void AutoreleasePool::clear() {
    std::vector<Ref*> draining;
    draining.swap(_objects);
    for (Ref* object : draining)
        object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

} // namespace engine
