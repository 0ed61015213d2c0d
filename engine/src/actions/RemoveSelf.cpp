/*
 * Takes its node out of the parent when updated, whatever the progress; the reverse is the same
 * removal, since nothing is kept to undo it.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create() {
    return createAutoreleased<RemoveSelf>();
}

RemoveSelf* RemoveSelf::clone() const {
    return create();
}

RemoveSelf* RemoveSelf::reverse() const {
    return create();
}

void RemoveSelf::update(float) {
    if (_target)
        _target->removeFromParentAndCleanup(true);
}

} // namespace engine
