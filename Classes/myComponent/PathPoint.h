// One point of a map path: where it is, whether the player can choose it as a stop, and whether another
// branch of the path passes it again.
#pragma once

#include "engine/base/Geometry.h"

class PathPoint {
public:
    PathPoint() = default;
    PathPoint(const engine::Vec2& position, bool isDestination, bool isCross)
        : _position(position), _isDestination(isDestination), _isCross(isCross) {}
    virtual ~PathPoint() = default;
    PathPoint(const PathPoint&) = default;
    PathPoint& operator=(const PathPoint&) = default;

    const engine::Vec2& getPosition() const { return _position; }
    void setPosition(const engine::Vec2& position) { _position = position; }
    virtual bool getIsDestination() const { return _isDestination; }
    void setIsDestination(bool isDestination) { _isDestination = isDestination; }
    bool getIsCross() const { return _isCross; }
    void setIsCross(bool isCross) { _isCross = isCross; }

    // The same place (exactly) with the same flags.
    bool operator==(const PathPoint& other) const {
        return _position == other._position && getIsDestination() == other.getIsDestination() &&
               _isCross == other._isCross;
    }
    bool operator!=(const PathPoint& other) const { return !(*this == other); }

private:
    engine::Vec2 _position;
    bool _isDestination = false;
    bool _isCross = false;
};
