/*
 * Turns a point table or a ready list into _points, then a request for a destination into one
 * action sequence run on the target. Both setupPathPoints forms end in the vector one, which
 * stores the target and places it. moveToPoint lets getShortestPath pick the points and builds,
 * for each pair of neighbours, a turnAround step and a move; moveFinish closes the sequence.
 * _moving blocks a second walk until then, and _currentPointIndex is where the next path starts.
 */
#include "myComponent/MapController.h"

#include "manage/QKVisibleRect.h"
#include "util/CSVParse.h"
#include "util/StringHelper.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/Vector.h"

#include <cstdlib>

using engine::Node;
using engine::Vec2;

namespace {
// "{x,y}" as a point; false when it is not exactly two numbers.
bool pointFromText(const std::string& text, Vec2& point) {
    std::vector<std::string> pieces;
    if (!StringHelper::splitWithForm(text, pieces) || pieces.size() != 2)
        return false;
    float values[2];
    for (int i = 0; i < 2; ++i) {
        const char* begin = pieces[i].c_str();
        char* end = nullptr;
        values[i] = std::strtof(begin, &end);
        // strtof stops at the first character it cannot use; blanks after the number are stepped
        // over, anything else fails the piece: "12 " passes, "12a" does not.
        while (end && (*end == ' ' || *end == '\t'))
            ++end;
        if (end == begin || !end || *end != '\0')
            return false;
    }
    point = Vec2(values[0], values[1]);
    return true;
}
} // namespace

MapController* MapController::create(const std::string& tablePath, Node* target) {
    return engine::createAutoreleased<MapController>(tablePath, target);
}

MapController* MapController::create(const std::vector<PathPoint>& points, Node* target) {
    return engine::createAutoreleased<MapController>(points, target);
}

bool MapController::init(const std::string& tablePath, Node* target) {
    if (!Node::init())
        return false;
    setupPathPoints(tablePath, target);
    return true;
}

bool MapController::init(const std::vector<PathPoint>& points, Node* target) {
    if (!Node::init())
        return false;
    setupPathPoints(points, target);
    return true;
}

void MapController::setupPathPoints(const std::string& tablePath, Node* target) {
    _points.clear();
    parseCSVFile(tablePath);
    // After a failed parse _points is empty, so the vector form logs and places nothing, yet init
    // still succeeds.
    setupPathPoints(std::vector<PathPoint>(_points), target);
}

void MapController::setupPathPoints(const std::vector<PathPoint>& points, Node* target) {
    _points = points;
    _target = target;
    if (_points.empty()) {
        engine::log("MapController: the path has no point; the target stays where it is");
        return;
    }
    // The index is kept where it fits the new path: 5 stays 5 among 8 points but becomes 0 among
    // 4.
    if (_currentPointIndex < 0 || _currentPointIndex >= static_cast<int>(_points.size()))
        _currentPointIndex = 0;
    setCarPosition(_points[_currentPointIndex]);
}

bool MapController::parseCSVFile(const std::string& tablePath) {
    _points.clear();
    CSVParse* table = CSVParse::create(tablePath.c_str());
    if (!table) {
        engine::log("%s : csv file has some problems", "parseCSVFile");
        return false;
    }
    // Rows gather here and reach _points only after the last one has passed, so a bad row never
    // leaves half a path.
    std::vector<PathPoint> points;
    for (unsigned row = 1; row < table->getRows(); ++row) {
        const std::string cell = table->getDatas(row, "PathPoint");
        Vec2 point;
        if (!pointFromText(cell, point)) {
            engine::log("%s : csv file has some problems", "parseCSVFile");
            engine::log("MapController: row %u of \"%s\" holds no point (\"%s\"); the table is not used", row,
                        tablePath.c_str(), cell.c_str());
            return false;
        }
        // Any text in a flag's cell sets it, even "0".
        points.emplace_back(QKVisibleRect::getPositionAdapted(point, BORDER_CENTER, BORDER_CENTER),
                            *table->getDatas(row, "IsDestination") != '\0',
                            *table->getDatas(row, "IsCross") != '\0');
    }
    _points = std::move(points);
    return true;
}

void MapController::setCarPosition(const PathPoint& point) {
    if (_target)
        _target->setPosition(point.getPosition());
    setCurrentTargetState(_currentTargetState);
}

void MapController::setCurrentTargetState(int state) {
    if (state == _currentTargetState)
        return;
    // Stored before the call, so the callback reads the new direction from getCurrentTargetState.
    _currentTargetState = state;
    if (_turnCall)
        _turnCall(this);
}

void MapController::setTargetSpeed(float speed) {
    // The negated test also refuses NaN, which fails every comparison. Durations are fixed when
    // moveToPoint builds the steps, so a new speed acts from the next walk on.
    if (!(speed > 0)) {
        engine::log("MapController::setTargetSpeed: %g points per second would never arrive; kept %g", speed,
                    _targetSpeed);
        return;
    }
    _targetSpeed = speed;
}

void MapController::moveToPoint(int destination) {
    if (_moving)
        return;
    if (!_target || _points.empty()) {
        engine::log("MapController::moveToPoint: no %s to walk; nothing moves", _target ? "path" : "target");
        return;
    }
    if (getButtonIndexInAllPathPoint(destination) >= static_cast<int>(_points.size())) {
        engine::log("MapController::moveToPoint: the path has no destination %d; nothing moves", destination);
        return;
    }
    if (_startCall)
        _startCall(this);
    _moving = true;

    // A target already on the destination gets an empty path: the finishing call is then the only
    // step, and start and stop are still reported.
    std::vector<PathPoint> path;
    getShortestPath(destination, path);
    engine::Vector<engine::FiniteTimeAction*> steps;
    for (size_t i = 1; i < path.size(); ++i) {
        steps.pushBack(turnAround(path[i - 1], path[i]));
        // Time follows length: 300 points at a speed of 200 take 1.5 seconds.
        const float distance = path[i - 1].getPosition().distance(path[i].getPosition());
        steps.pushBack(engine::MoveTo::create(distance / _targetSpeed, path[i].getPosition()));
    }
    // The walk holds the controller: it may be removed while the target is still on its way.
    engine::RefPtr<MapController> self(this);
    // Must stay last: only moveFinish clears _moving, and until then moveToPoint ignores requests.
    steps.pushBack(engine::CallFunc::create([self] { self->moveFinish(); }));
    _target->runAction(engine::Sequence::create(steps));
}

// Stops at the point that brings the count to the one asked for: in road, stop, road, stop,
// destination 2 is index 3. The callers test for "none" by comparing with the path size.
int MapController::getButtonIndexInAllPathPoint(int destination) const {
    int count = 0;
    const int size = static_cast<int>(_points.size());
    for (int i = 0; i < size; ++i) {
        if (_points[i].getIsDestination()) {
            for (int earlier = 0; earlier < i; ++earlier) {
                if (_points[earlier] == _points[i])
                    --count;
            }
            ++count;
        }
        if (count == destination)
            return i;
    }
    return size;
}

void MapController::getShortestPath(int destination, std::vector<PathPoint>& path) {
    const int target = getButtonIndexInAllPathPoint(destination);
    if (target >= static_cast<int>(_points.size()))
        return;
    // The table can be walked both ways: from index 5 to 2 the step is -1 and the loop takes 5, 4,
    // 3, 2, ending at target + step = 1.
    const int step = target > _currentPointIndex ? 1 : (target < _currentPointIndex ? -1 : 0);
    if (step != 0) {
        for (int i = _currentPointIndex; i != target + step; i += step)
            path.push_back(_points[i]);
    }
    // Set when the path is worked out, not on arrival, so during a walk it already names the
    // destination.
    _currentPointIndex = target;

    // A point met again later: everything from it up to that later copy is a loop.
    for (size_t i = 0; i < path.size();) {
        // In A B C B D, i = 1 finds the later B at 3 and erases B C, leaving A B D; i then stays,
        // to look for yet another B. Copies must match in place and in both flags.
        size_t later = i + 1;
        while (later < path.size() && path[later] != path[i])
            ++later;
        if (later < path.size())
            path.erase(path.begin() + static_cast<long>(i), path.begin() + static_cast<long>(later));
        else
            ++i;
    }
}

engine::FiniteTimeAction* MapController::turnAround(const PathPoint& from, const PathPoint& to) {
    const Vec2 a = from.getPosition();
    const Vec2 b = to.getPosition();
    // Stands when the segment goes neither right nor up, as from (100,100) to (100,60). A level
    // step right, (0,0) to (50,0), gives kRightDown.
    int state = kLeftDown;
    if (b.x > a.x && b.y > a.y)
        state = kRightUp;
    else if (b.x > a.x)
        state = kRightDown;
    else if (b.y > a.y)
        state = kLeftUp;
    engine::RefPtr<MapController> self(this);
    return engine::CallFunc::create([self, state] { self->setCurrentTargetState(state); });
}

void MapController::moveFinish() {
    // Cleared before the call, so the stop callback can start the next walk.
    _moving = false;
    if (_stopCall)
        _stopCall(this);
}
