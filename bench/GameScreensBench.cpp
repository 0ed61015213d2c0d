// The game's own screens: building each destination scene from a cold texture cache (against the loading
// scene's 2 s minimum, of which it may take a tenth), one frame of each screen at 720 x 1280 (against the
// 16.7 ms budget), and reading a tool table (against reading the same file into memory).
#include "engine/app/Harness.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "manage/QKVisibleRect.h"
#include "scene/HairSpaScene.h"
#include "scene/HomeScene.h"
#include "scene/MapScene.h"
#include "scene/ReceptionScene.h"
#include "util/CSVParse.h"

#include "PairedBlocks.h"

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

// Each build starts as the loading scene leaves things: the scene before dropped and the textures nobody
// holds removed, so that every picture is decoded again. The drop and the emptying are timed with the build.
template <typename Screen> void BM_BuildSceneCold(benchmark::State& state) {
    ScreenStage stage;
    TextureCache* cache = Director::getInstance()->getTextureCache();
    bool built = true;
    bench::soloBlocks(state, {.unitsPerBlock = 1, .blocks = 15}, [&] {
        AutoreleasePool::getInstance()->clear();
        cache->removeUnusedTextures();
        built = built && Screen::scene() != nullptr;
    });
    if (!built)
        state.SkipWithError("the scene could not be built");
}
BENCHMARK_TEMPLATE(BM_BuildSceneCold, HomeScene)->Apply(bench::asBlocks);
BENCHMARK_TEMPLATE(BM_BuildSceneCold, ReceptionScene)->Apply(bench::asBlocks);
BENCHMARK_TEMPLATE(BM_BuildSceneCold, MapScene)->Apply(bench::asBlocks);
BENCHMARK_TEMPLATE(BM_BuildSceneCold, HairSpaScene)->Apply(bench::asBlocks);

template <typename Screen> void BM_ScreenFrame(benchmark::State& state) {
    ScreenStage stage;
    Scene* scene = Screen::scene();
    if (!scene) {
        state.SkipWithError("the scene could not be built");
        return;
    }
    Director::getInstance()->runWithScene(scene);
    stage.harness.step();
    bench::soloBlocks(state, {.unitsPerBlock = 20, .blocks = 20, .flushEachUnit = true},
                      [&] { stage.harness.step(); });
}
BENCHMARK_TEMPLATE(BM_ScreenFrame, HomeScene)->Apply(bench::asBlocks);
BENCHMARK_TEMPLATE(BM_ScreenFrame, ReceptionScene)->Apply(bench::asBlocks);
BENCHMARK_TEMPLATE(BM_ScreenFrame, MapScene)->Apply(bench::asBlocks);
BENCHMARK_TEMPLATE(BM_ScreenFrame, HairSpaScene)->Apply(bench::asBlocks);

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

private:
    std::filesystem::path _path;
};

// The file again from the parsed cells: the parse is whole and right when this is the file's bytes.
std::vector<uint8_t> rewritten(const CSVParse& table) {
    std::string text;
    for (unsigned row = 0; row < table.getRows(); ++row) {
        for (unsigned column = 0; column < table.getMaxCols(); ++column) {
            const std::string cell = table.getData(row, column);
            text += (column ? "," : "") + (cell.find(',') == std::string::npos ? cell : '"' + cell + '"');
        }
        text += "\r\n";
    }
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Against the same file read into memory through the same file layer.
void BM_ToolTableRows(benchmark::State& state) {
    ScreenStage stage;
    ToolTableFile table;
    FileUtils* files = FileUtils::getInstance();
    CSVParse* parsed = CSVParse::create(table.path().c_str());
    if (!parsed || !bench::requireSame(state, "the tool table", rewritten(*parsed),
                                       files->getDataFromFile(table.path())))
        return;
    bench::pairedBlocks(
        state, {.unitsPerBlock = 10},
        [&] {
            if (CSVParse* again = CSVParse::create(table.path().c_str()))
                benchmark::DoNotOptimize(again->getDatas(1000, "column_11"));
            AutoreleasePool::getInstance()->clear();
        },
        [&] { benchmark::DoNotOptimize(files->getDataFromFile(table.path()).data()); });
}
BENCHMARK(BM_ToolTableRows)->Apply(bench::asBlocks);

} // namespace
