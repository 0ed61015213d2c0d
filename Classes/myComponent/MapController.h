// Walks a node (a car, a character) along a path of points read from a table: asked for the n-th
// destination, it takes the points between where the node stands and that destination, cuts out the loops
// where they pass a point twice, and moves the node segment by segment at a fixed speed, turning it at
// each segment and reporting the start, every turn and the stop.
//
//   MapController* walker = MapController::create("content/map/path.csv", car);
//   walker->setTurnCall([car](MapController* c) { car->setFlippedX(c->getCurrentTargetState() % 2 == 0); });
//   walker->setStopCall([](MapController*) { ... arrived ... });
//   mapLayer->addChild(walker);
//   walker->moveToPoint(3);   // the third destination of the table
//
// The table: a header row, then one point per row in path order. "PathPoint" holds "{x,y}" (quoted, since
// it holds a comma) in the 640 x 960 design space; a non-empty "IsDestination" or "IsCross" sets that flag.
// A table that cannot be read or has a bad point is not used (logged): the walker then has no path and
// moves nothing. Engine thread only.
#pragma once

#include "myComponent/PathPoint.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class FiniteTimeAction;
}

class MapController : public engine::Node {
public:
    // The direction of the last segment.
    enum TargetState : int {
        kStateNone = 0,
        kRightUp = 1,
        // Left (or straight) and down (or level).
        kLeftDown = 2,
        // Left (or straight) and up.
        kLeftUp = 3,
        // Right and down (or level).
        kRightDown = 4,
    };
    using Callback = std::function<void(MapController* controller)>;

    static MapController* create(const std::string& tablePath, engine::Node* target);
    static MapController* create(const std::vector<PathPoint>& points, engine::Node* target);
    bool init(const std::string& tablePath, engine::Node* target);
    bool init(const std::vector<PathPoint>& points, engine::Node* target);

    // Reads the path and puts the target on the current point.
    void setupPathPoints(const std::string& tablePath, engine::Node* target);
    void setupPathPoints(const std::vector<PathPoint>& points, engine::Node* target);
    // False (logged, the path left empty) when the table cannot be read or a row holds no point.
    bool parseCSVFile(const std::string& tablePath);
    void setCarPosition(const PathPoint& point);
    // The turn call hears of every change.
    void setCurrentTargetState(int state);

    // Walks to the n-th destination (from 1). Ignored while walking; an unknown destination is logged and
    // nothing moves.
    void moveToPoint(int destination);
    // The index of the point of the n-th destination, a destination listed again counting once; the
    // number of points when there is none.
    int getButtonIndexInAllPathPoint(int destination) const;
    // The points from the current one to that destination without loops; the current point moves there.
    void getShortestPath(int destination, std::vector<PathPoint>& path);
    // An instant action that sets the state for the segment.
    engine::FiniteTimeAction* turnAround(const PathPoint& from, const PathPoint& to);
    void moveFinish();

    engine::Node* getTarget() const { return _target.get(); }
    void setTarget(engine::Node* target) { _target = target; }
    int getCurrentPointIndex() const { return _currentPointIndex; }
    void setCurrentPointIndex(int index) { _currentPointIndex = index; }
    float getTargetSpeed() const { return _targetSpeed; }
    // Points per second; a speed that is not above 0 is logged and ignored.
    void setTargetSpeed(float speed);
    const Callback& getStartCall() const { return _startCall; }
    void setStartCall(const Callback& call) { _startCall = call; }
    const Callback& getTurnCall() const { return _turnCall; }
    void setTurnCall(const Callback& call) { _turnCall = call; }
    const Callback& getStopCall() const { return _stopCall; }
    void setStopCall(const Callback& call) { _stopCall = call; }
    int getCurrentTargetState() const { return _currentTargetState; }
    bool isMoving() const { return _moving; }
    const std::vector<PathPoint>& getPathPoints() const { return _points; }

protected:
    MapController() = default;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

private:
    // Held so that a walk never moves a node that is gone.
    engine::RefPtr<engine::Node> _target;
    bool _moving = false;
    int _currentPointIndex = 0;
    int _currentTargetState = kStateNone;
    std::vector<PathPoint> _points;
    float _targetSpeed = 200.0f;
    Callback _startCall;
    Callback _turnCall;
    Callback _stopCall;
};
