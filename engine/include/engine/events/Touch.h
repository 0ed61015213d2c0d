// One finger on the screen: where it is, where it was at the previous report and where it went down.
// Locations are in design units, origin bottom-left, y up. The same object follows the finger from began to
// ended, so listeners may keep it (retain it) between reports.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    Touch() = default;

    int getID() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previousLocation; }
    Vec2 getStartLocation() const { return _startLocation; }
    // Location minus previous location.
    Vec2 getDelta() const { return _location - _previousLocation; }

    // The first call sets the start, previous and current locations; later calls move current to previous.
    void setTouchInfo(int id, float x, float y);

private:
    int _id = 0;
    bool _started = false;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
};

} // namespace engine
