/*
 * Tracks where a touch started, was before and is now; the first call sets all three alike.
 */
#include "engine/events/Touch.h"

namespace engine {

void Touch::setTouchInfo(int id, float x, float y) {
    _id = id;
    Vec2 location(x, y);
    if (!_started) {
        _started = true;
        _startLocation = location;
        _previousLocation = location;
    } else {
        _previousLocation = _location;
    }
    _location = location;
}

} // namespace engine
