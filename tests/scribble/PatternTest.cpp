// The region map of a line drawing: one palette colour per closed transparent area in scan order, filled on
// the worker, shown and reported on the engine thread, and safe when its owner goes while the worker runs.
#include "kit/ScribbleTestKit.h"

#include "depends/component/scribble/Pattern.h"
#include "depends/component/scribble/PatternLoadDelegate.h"
#include "depends/component/scribble/ScribbleUtil.h"

#include "engine/base/Log.h"
#include "engine/platform/EngineThreadQueue.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

using namespace engine;

namespace {

const Color4B kBlack(0, 0, 0, 255), kClear(0, 0, 0, 0);

Color4B palette(int index) {
    return Color4B(static_cast<uint8_t>(10 + 5 * (index % 49)),
                   static_cast<uint8_t>(10 + 5 * (index / 49 % 49)),
                   static_cast<uint8_t>(10 + 5 * (index / 2401)), 255);
}

std::string writeDrawing(const PaintStage& stage, const std::vector<std::string>& drawing) {
    return stage.writeImage("lines.png", static_cast<int>(drawing[0].size()),
                            static_cast<int>(drawing.size()),
                            [&](int x, int row) { return drawing[row][x] == '#' ? kBlack : kClear; });
}

struct Recorder : PatternLoadDelegate {
    std::vector<float> percents;
    int ended = 0;
    bool endedOnEngineThread = true;
    std::thread::id engineThread = std::this_thread::get_id();
    void loadPercent(Pattern*, float percent) override { percents.push_back(percent); }
    void loadEnded(Pattern*) override {
        ++ended;
        endedOnEngineThread = endedOnEngineThread && std::this_thread::get_id() == engineThread;
    }
};

// Steps frames until the condition holds or about five seconds have passed.
template <typename Condition> bool stepUntil(PaintStage& stage, Condition condition) {
    for (int i = 0; i < 5000 && !condition(); ++i) {
        stage.harness->step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

TEST(PatternMap, GivesEachClosedAreaTheNextPaletteColourInScanOrder) {
    PaintStage stage;
    // Four cells; the scan starts at the bottom row, left to right.
    Pattern* map = Pattern::create(writeDrawing(
        stage, {"#########", "#...#...#", "#...#...#", "#########", "#...#...#", "#...#...#", "#########"}));
    ASSERT_NE(map, nullptr);
    map->fillPattern();
    EXPECT_EQ(map->getFillCount(), 4);
    const std::tuple<int, int, int> cells[] = {{1, 5, 0}, {5, 5, 1}, {1, 2, 2}, {5, 2, 3}};
    for (const auto& [x, y, index] : cells) {
        SCOPED_TRACE(index);
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 3; ++dx)
                EXPECT_EQ(map->getPixelColor(x + dx, y - dy), palette(index));
    }
    EXPECT_EQ(map->getPixelColor(4, 1), kBlack);
    EXPECT_EQ(map->getPalette().size(), 117649u);
    EXPECT_EQ(map->getPalette()[2401 + 49 + 1], Color4B(15, 15, 15, 255));
}

TEST(PatternMap, CountsOneColourPerAreaOfAKnownDrawing) {
    PaintStage stage;
    // A 40 x 40 grid of 3 x 3 cells, every eleventh wall opened so that neighbours join: the areas are
    // counted by joining cells, independently of the fill.
    constexpr int kCells = 40, kStep = 4, kSide = kCells * kStep + 1;
    auto open = [](int cx, int cy) { return (cx * 7 + cy * 3) % 11 == 0; }; // the wall right of the cell
    std::vector<std::string> drawing(kSide, std::string(kSide, '#'));
    for (int cy = 0; cy < kCells; ++cy)
        for (int cx = 0; cx < kCells; ++cx) {
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 3; ++x)
                    drawing[cy * kStep + 1 + y][cx * kStep + 1 + x] = '.';
            if (open(cx, cy) && cx + 1 < kCells)
                for (int y = 0; y < 3; ++y)
                    drawing[cy * kStep + 1 + y][cx * kStep + kStep] = '.';
        }
    std::vector<int> parent(kCells * kCells);
    for (size_t i = 0; i < parent.size(); ++i)
        parent[i] = static_cast<int>(i);
    auto root = [&](int i) {
        while (parent[i] != i)
            i = parent[i];
        return i;
    };
    for (int cy = 0; cy < kCells; ++cy)
        for (int cx = 0; cx + 1 < kCells; ++cx)
            if (open(cx, cy))
                parent[root(cy * kCells + cx)] = root(cy * kCells + cx + 1);
    std::set<int> areas;
    for (int i = 0; i < kCells * kCells; ++i)
        areas.insert(root(i));

    Pattern* map = Pattern::create(writeDrawing(stage, drawing));
    ASSERT_NE(map, nullptr);
    map->fillPattern();
    EXPECT_EQ(map->getFillCount(), static_cast<int>(areas.size()));
    std::set<std::tuple<int, int, int>> colours;
    for (int cy = 0; cy < kCells; ++cy)
        for (int cx = 0; cx < kCells; ++cx) {
            const Color4B c = map->getPixelColor(cx * kStep + 2, cy * kStep + 2);
            ASSERT_EQ(c.a, 255) << "cell " << cx << ", " << cy << " unfilled";
            // Every pixel of the cell has the cell's colour.
            for (int y = 1; y <= 3; ++y)
                for (int x = 1; x <= 3; ++x)
                    ASSERT_EQ(map->getPixelColor(cx * kStep + x, cy * kStep + y), c);
            colours.emplace(c.r, c.g, c.b);
        }
    EXPECT_EQ(colours.size(), areas.size()) << "one colour per area, none shared";
}

TEST(PatternMap, NeverSeedsTheFirstRowOrColumn) {
    PaintStage stage;
    Pattern* map = Pattern::create(writeDrawing(stage, {"##.##", "#####", ".#..#", "#####"}));
    ASSERT_NE(map, nullptr);
    map->fillPattern();
    EXPECT_EQ(map->getFillCount(), 1);
    EXPECT_EQ(map->getPixelColor(2, 0), kClear);
    EXPECT_EQ(map->getPixelColor(0, 2), kClear);
    EXPECT_EQ(map->getPixelColor(3, 2), palette(0));
}

TEST(PatternMap, CompletesOnTheEngineThreadAndShowsTheMap) {
    PaintStage stage;
    Pattern* map = Pattern::create(writeDrawing(stage, {"#####", "#.#.#", "#####"}));
    ASSERT_NE(map, nullptr);
    stage.scene->addChild(map);
    Recorder recorder;
    map->setDelegate(&recorder);
    map->fillPatternAsync();
    EXPECT_TRUE(map->isAsync());
    EXPECT_EQ(recorder.ended, 0) << "nothing is reported before a frame";
    ASSERT_TRUE(stepUntil(stage, [&] { return recorder.ended > 0; }));
    stage.harness->stepFrames(3);
    EXPECT_EQ(recorder.ended, 1);
    EXPECT_TRUE(recorder.endedOnEngineThread);
    ASSERT_FALSE(recorder.percents.empty());
    for (size_t i = 1; i < recorder.percents.size(); ++i)
        EXPECT_GE(recorder.percents[i], recorder.percents[i - 1]);
    EXPECT_FLOAT_EQ(recorder.percents.back(), 2.0f / 3.0f) << "the last row scanned is height - 1";
    // The line art's texture now holds the map.
    Image* shown = ScribbleUtil::getInstance()->getImage(map->getLineArt());
    ASSERT_NE(shown, nullptr);
    const unsigned char* p = shown->getData() + (1 * 5 + 3) * 4;
    EXPECT_EQ(Color4B(p[0], p[1], p[2], p[3]), palette(1));
    shown->release();
}

TEST(PatternMap, OwnerDestroyedWhileTheWorkerFillsLeavesNothingDangling) {
    PaintStage stage;
    // Many small cells, so that the fill is still running when the owner goes.
    constexpr int kSide = 1024;
    const std::string path = stage.writeImage("cells.png", kSide, kSide, [](int x, int row) {
        return x % 3 == 0 || row % 3 == 0 ? kBlack : kClear;
    });
    Recorder recorder;
    LogCapture capture;
    {
        Pattern* map = Pattern::create(path);
        ASSERT_NE(map, nullptr);
        stage.scene->addChild(map);
        map->setDelegate(&recorder);
        map->fillPatternAsync();
        // Once the worker is under way the pattern goes at once, before any frame could run its completion.
        for (int i = 0; i < 5000 && map->getProgress() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        EXPECT_GT(map->getProgress(), 0);
        map->removeFromParent();
        AutoreleasePool::getInstance()->clear();
    }
    EXPECT_TRUE(capture.contains("Pattern::~Pattern()"));
    // The worker stops and hands its completion over; it finds no pattern.
    ASSERT_TRUE(stepUntil(stage, [&] { return capture.contains("pre fill number"); }));
    stage.harness->stepFrames(3);
    EXPECT_EQ(EngineThreadQueue::getInstance()->pendingCount(), 0u);
    EXPECT_EQ(recorder.ended, 0);
}

} // namespace
