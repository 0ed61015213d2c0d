// The game's own screens: building each destination scene (against the loading scene's 2 s minimum, of which
// it may take a tenth), one frame of each screen at 720 x 1280 (against the 16.7 ms budget), and reading a
// tool table (against reading the same file into memory).
#include "engine/app/Harness.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "manage/QKVisibleRect.h"
#include "scene/HairSpaScene.h"
#include "scene/HomeScene.h"
#include "scene/MapScene.h"
#include "scene/ReceptionScene.h"
#include "util/CSVParse.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace engine;

namespace {

HarnessOptions screenOptions() {
    HarnessOptions options;
    options.frameWidth = 720;
    options.frameHeight = 1280;
    options.resourceRoot = GAME_RESOURCES_DIR;
    return options;
}

// The harness on the game's fitting, as the launch handler leaves it.
struct ScreenStage {
    Harness harness{screenOptions()};
    ScreenStage() {
        setLogEcho(false);
        harness.createView();
        QKVisibleRect::setupVisibleRect(640, 960);
        FileUtils::getInstance()->setSearchPaths({"content/", "studio/", "animation/", "sounds/"});
    }
};

template <typename Screen> void BM_BuildScene(benchmark::State& state) {
    ScreenStage stage;
    for (auto _ : state) {
        Scene* scene = Screen::scene();
        if (!scene) {
            state.SkipWithError("the scene could not be built");
            break;
        }
        // Dropped at once, as a build whose scene never runs; the textures stay cached, as in the game.
        state.PauseTiming();
        AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
}
BENCHMARK_TEMPLATE(BM_BuildScene, HomeScene)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_BuildScene, ReceptionScene)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_BuildScene, MapScene)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_BuildScene, HairSpaScene)->Unit(benchmark::kMillisecond);

template <typename Screen> void BM_ScreenFrame(benchmark::State& state) {
    ScreenStage stage;
    Scene* scene = Screen::scene();
    if (!scene) {
        state.SkipWithError("the scene could not be built");
        return;
    }
    Director::getInstance()->runWithScene(scene);
    stage.harness.step();
    for (auto _ : state) {
        stage.harness.step();
        glFinish();
    }
}
BENCHMARK_TEMPLATE(BM_ScreenFrame, HomeScene)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ScreenFrame, ReceptionScene)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ScreenFrame, MapScene)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ScreenFrame, HairSpaScene)->Unit(benchmark::kMillisecond);

// A tool table of the activities' shape: a header of named columns, 2000 rows, quoted cells with commas.
class ToolTableFile {
public:
    ToolTableFile() : _path(std::filesystem::temp_directory_path() / "bench_tool_table.csv") {
        std::ostringstream text;
        for (int column = 0; column < 24; ++column)
            text << (column ? "," : "") << "column_" << column;
        text << "\r\n";
        for (int row = 0; row < 2000; ++row) {
            for (int column = 0; column < 24; ++column) {
                text << (column ? "," : "");
                if (column % 6 == 5)
                    text << "\"content/tool/" << row << ",a.png\"";
                else
                    text << row * 31 + column;
            }
            text << "\r\n";
        }
        std::ofstream(_path, std::ios::binary) << text.str();
    }
    ~ToolTableFile() { std::filesystem::remove(_path); }
    std::string path() const { return _path.string(); }
    size_t rows() const { return 2001; }

private:
    std::filesystem::path _path;
};

void BM_ToolTableRows(benchmark::State& state) {
    ScreenStage stage;
    ToolTableFile table;
    for (auto _ : state) {
        CSVParse* parsed = CSVParse::create(table.path().c_str());
        if (!parsed || parsed->getRows() != table.rows()) {
            state.SkipWithError("the table was not read whole");
            break;
        }
        benchmark::DoNotOptimize(parsed->getDatas(1000, "column_11"));
        AutoreleasePool::getInstance()->clear();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * table.rows()));
}
BENCHMARK(BM_ToolTableRows)->Unit(benchmark::kMicrosecond);

// The baseline: the same file read into memory through the same file layer.
void BM_ReadToolTableIntoMemory(benchmark::State& state) {
    ScreenStage stage;
    ToolTableFile table;
    for (auto _ : state) {
        std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(table.path());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * table.rows()));
}
BENCHMARK(BM_ReadToolTableIntoMemory)->Unit(benchmark::kMicrosecond);

} // namespace
