// The map path walker driven as a caller would: a table in a resource folder, a node to walk, and the
// start, turn and stop calls written into a journal.
#include "kit/ResourceStage.h"

#include "myComponent/MapController.h"

#include "engine/app/Harness.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "manage/QKVisibleRect.h"

#include "engine/tests/kit/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using engine::Node;
using engine::Vec2;

namespace {
// Walks a node along a list of points and compares the start, turn and stop calls with an expected
// journal. The points come from a CSV table or straight from the test; those from a table are
// shifted up by the design offset, those from a test are used as given. watch() connects the
// controller's calls to the journal, then moveToPoint() starts a walk and the harness clock
// carries it on. Destinations are numbered from 1 among the points marked as such, while point
// indexes count all points from 0.
const std::string kHeader = "PathPoint,IsDestination,IsCross\r\n";

class MapControllerTest : public ResourceStage {
protected:
    void SetUp() override {
        startStage(720, 1280);
        car = Node::create();
        scene->addChild(car);
    }

    // The walker on the list, with every call written into the journal.
    MapController* walker(const std::vector<PathPoint>& points) {
        return watch(MapController::create(points, car));
    }

    // Passes a null controller through, so that a test can check the result of create itself. The
    // journal is shared by the controllers of a test and is cleared by the test, not here.
    MapController* watch(MapController* controller) {
        if (!controller)
            return nullptr;
        scene->addChild(controller);
        controller->setStartCall([this](MapController*) { journal.push_back("start"); });
        controller->setTurnCall([this](MapController* c) {
            // The number is the direction of the segment about to be walked; in these tests 4 is
            // level to the right, 3 straight up, 2 straight down and 1 up to the right.
            journal.push_back("turn " + std::to_string(c->getCurrentTargetState()));
        });
        controller->setStopCall([this](MapController*) { journal.push_back("stop"); });
        return controller;
    }

    static PathPoint at(float x, float y, bool destination = false) {
        return PathPoint(Vec2(x, y), destination, false);
    }

    Node* car = nullptr;
    std::vector<std::string> journal;
};

TEST_F(MapControllerTest, TheTableIsReadIntoAdaptedPointsAndTheTargetStandsOnTheFirst) {
    // A point contains a comma, so it must be quoted to stay in one cell. The rows also cover
    // blanks inside the braces and the flags: "1" and "yes" count as set, an empty cell as not
    // set.
    resources.put("map/path.csv",
                  kHeader + "\"{100,200}\",1,\r\n\"{ 300 , 200 }\",,1\r\n\"{300,500}\",yes,\r\n");
    MapController* controller = watch(MapController::create("map/path.csv", car));
    ASSERT_NE(controller, nullptr);
    const std::vector<PathPoint>& points = controller->getPathPoints();
    ASSERT_EQ(points.size(), 3u);
    const float offset = QKVisibleRect::getDesignOffset().y;
    EXPECT_NEAR(offset, 88.89f, 0.01f);
    EXPECT_NEAR(points[1].getPosition().x, 300, 1e-3f);
    // The offset is added to y alone; x stays at the table's 300.
    EXPECT_NEAR(points[1].getPosition().y, 200 + offset, 1e-3f);
    EXPECT_EQ(std::vector<bool>(
                  {points[0].getIsDestination(), points[1].getIsDestination(), points[2].getIsDestination()}),
              std::vector<bool>({true, false, true}));
    EXPECT_EQ(std::vector<bool>({points[0].getIsCross(), points[1].getIsCross(), points[2].getIsCross()}),
              std::vector<bool>({false, true, false}));
    EXPECT_EQ(car->getPosition(), points[0].getPosition());
    EXPECT_TRUE(journal.empty()) << "placing does not turn";

    // Destination 2 is the third point: right and level, then straight up.
    controller->moveToPoint(2);
    EXPECT_TRUE(controller->isMoving());
    // The walk covers 200 points per second: 200 to the right take 1 s and 300 up take 1.5 s. The
    // extra 0.1 s leaves room for the last frame and the stop call.
    harness->runFor(1.0 + 1.5 + 0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "turn 4", "turn 3", "stop"}));
    EXPECT_EQ(car->getPosition(), points[2].getPosition());
    EXPECT_FALSE(controller->isMoving());
    EXPECT_EQ(controller->getCurrentPointIndex(), 2);
}

TEST_F(MapControllerTest, AWalkCutsItsLoopsAndTakesTheTimeOfTheRemainingSegments) {
    // A, B, C, B, D: the detour to C and back is cut.
    const std::vector<PathPoint> points = {at(0, 0), at(200, 0), at(200, 400, true), at(200, 0),
                                           at(200, 300, true)};
    MapController* controller = walker(points);
    std::vector<PathPoint> path;
    controller->getShortestPath(2, path);
    // B is listed at index 1 and again at index 3, so what lies between is dropped, and A, B, D
    // remain.
    EXPECT_EQ(path, (std::vector<PathPoint>{points[0], points[1], points[4]}));
    EXPECT_EQ(controller->getCurrentPointIndex(), 4);

    // Walking it: 200 points right (1 s), 300 up (1.5 s).
    controller->setCurrentPointIndex(0);
    controller->moveToPoint(2);
    harness->runFor(1.0);
    // One frame covers about 3.3 points, so a tolerance of 4 allows the walk to be a frame early
    // or late at the corner.
    EXPECT_NEAR(car->getPositionX(), 200, 4);
    EXPECT_NEAR(car->getPositionY(), 0, 4);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "turn 4", "turn 3"}));
    harness->runFor(1.6);
    EXPECT_EQ(car->getPosition(), Vec2(200, 300));
    EXPECT_EQ(journal.back(), "stop");

    // Back to the first destination: down to B (1.5 s), then up to C (2 s).
    journal.clear();
    // From index 4 back to index 2 the list is walked in reverse, D, B, C. That is 300 + 400
    // points, or 3.5 s.
    controller->moveToPoint(1);
    harness->runFor(3.6);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "turn 2", "turn 3", "stop"}));
    EXPECT_EQ(car->getPosition(), Vec2(200, 400));
}

TEST_F(MapControllerTest, OneStopAtATimeAndTheSameStopRunsNoSegment) {
    MapController* controller = walker({at(0, 0, true), at(400, 400, true)});
    // The node already stands on destination 1. Start and stop are still called, so a caller
    // waiting for the stop is not left hanging, but there is no segment and therefore no turn.
    controller->moveToPoint(1);
    harness->runFor(0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "stop"}));
    EXPECT_EQ(car->getPosition(), Vec2(0, 0));

    journal.clear();
    controller->moveToPoint(2);
    harness->runFor(1.0);
    controller->moveToPoint(1);
    // The diagonal is about 566 points, or 2.83 s, so the two runs of 3 s together cover it.
    harness->runFor(2.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "turn 1", "stop"}))
        << "the call during the walk is ignored";
    EXPECT_EQ(car->getPosition(), Vec2(400, 400));

    // A destination listed again counts once.
    MapController* twice = walker({at(0, 0, true), at(100, 0), at(0, 0, true), at(100, 100, true)});
    EXPECT_EQ(twice->getButtonIndexInAllPathPoint(1), 0);
    // The repeated (0, 0) at index 2 takes no number of its own, which makes (100, 100) at index 3
    // the second destination.
    EXPECT_EQ(twice->getButtonIndexInAllPathPoint(2), 3);
}

TEST_F(MapControllerTest, ALoopFromTheFirstPointIsCutWithoutRunningOffTheList) {
    const std::vector<PathPoint> points = {at(0, 0), at(100, 0), at(0, 0), at(0, 100, true)};
    MapController* controller = walker(points);
    std::vector<PathPoint> path;
    controller->getShortestPath(1, path);
    // The start is listed again at index 2, so the loop through (100, 0) goes and the path begins
    // at that second listing.
    EXPECT_EQ(path, (std::vector<PathPoint>{points[2], points[3]}));
}

TEST_F(MapControllerTest, ABadTableOrAnUnknownStopIsReportedAndNothingMoves) {
    struct Case {
        const char* name;
        std::string table;
        const char* message;
    };
    // Rows in the messages count from 1 after the header. The tables cover a wrong separator, a
    // missing pair of quotes that splits the point into two cells, a coordinate that is not a
    // number, and a file that does not exist.
    const Case cases[] = {
        {"map/bad.csv", kHeader + "\"{0,0}\",1,\r\n\"{10;20}\",1,\r\n",
         "row 2 of \"map/bad.csv\" holds no point"},
        {"map/unquoted.csv", kHeader + "{0,0},1,\r\n", "row 1 of \"map/unquoted.csv\" holds no point"},
        {"map/text.csv", kHeader + "\"{0,0}\",1,\r\n\"{x,20}\",1,\r\n", "holds no point (\"{x,20}\")"},
        {"map/missing.csv", "", "parseCSVFile : csv file has some problems"},
    };
    for (const Case& c : cases) {
        if (!c.table.empty())
            resources.put(c.name, c.table);
        harness->logs().clear();
        // A place that is in none of the tables, so a node put on a first point would be noticed.
        car->setPosition(Vec2(55, 66));
        journal.clear();
        MapController* controller = watch(MapController::create(c.name, car));
        ASSERT_NE(controller, nullptr) << c.name;
        // One bad row discards the whole list, the valid first row of "map/bad.csv" included. The
        // controller itself is still created, and walking it does nothing.
        EXPECT_TRUE(controller->getPathPoints().empty()) << c.name;
        EXPECT_TRUE(harness->logs().contains(c.message)) << c.name;
        controller->moveToPoint(1);
        harness->runFor(0.5);
        EXPECT_TRUE(journal.empty()) << c.name;
        EXPECT_EQ(car->getPosition(), Vec2(55, 66)) << c.name;
    }

    MapController* controller = walker({at(0, 0, true), at(100, 0, true)});
    // With two destinations the valid numbers are 1 and 2, so these lie just below, just above and
    // in the negatives.
    for (int destination : {0, 3, -1}) {
        controller->moveToPoint(destination);
        harness->runFor(0.5);
        EXPECT_TRUE(journal.empty()) << destination;
        EXPECT_FALSE(controller->isMoving()) << destination;
        EXPECT_TRUE(harness->logs().contains("the path has no destination " + std::to_string(destination)));
    }
    EXPECT_EQ(car->getPosition(), Vec2(0, 0));
}

TEST_F(MapControllerTest, TheWalkOutlivesItsControllerBeingRemoved) {
    MapController* controller = walker({at(0, 0), at(200, 0, true)});
    controller->moveToPoint(1);
    // The node stays in the scene while the controller leaves it. The walk and its stop call must
    // therefore not depend on the controller having a parent.
    controller->removeFromParent();
    harness->runFor(1.2);
    EXPECT_EQ(car->getPosition(), Vec2(200, 0));
    EXPECT_EQ(journal.back(), "stop");
}
} // namespace
