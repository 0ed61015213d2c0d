/*
 * Puts the target at a stored position at once, ignoring the progress value.
 */
#include "engine/actions/Place.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    return createAutoreleased<Place>(position);
}

bool Place::init(const Vec2& position) {
    _position = position;
    return true;
}

Place* Place::clone() const {
    return create(_position);
}

Place* Place::reverse() const {
    // Only the destination is stored, not where the node was, so callers get null.
    log("Place: has no reverse");
    return nullptr;
}

void Place::update(float) {
    // Null after stop(), which makes a late update harmless.
    if (_target)
        _target->setPosition(_position);
}

} // namespace engine
