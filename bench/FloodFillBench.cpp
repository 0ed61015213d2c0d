// Flood fill of a 2048 x 2048 picture, per megapixel, against OpenCV's cv::floodFill on the RGB planes of
// the same picture, in paired blocks: large open areas, and a maze of one-pixel passages. Each call fills the
// whole area from the same seed with the next of two colours, so nothing needs restoring between calls; the
// two sides' RGB planes are compared byte for byte before timing.
#include "PairedBlocks.h"

#include "depends/component/scribble/ScanLineFill.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr int kSide = 2048;
const engine::Color4B kLine(0, 0, 0, 255), kOpen(255, 255, 255, 255);
const engine::Color4B kColours[2] = {engine::Color4B(200, 30, 40, 255), engine::Color4B(20, 160, 90, 255)};

using Picture = std::vector<uint32_t>;

// Wide corridors between long walls, open at alternate ends, and scattered black rings: one open area.
Picture openAreas() {
    Picture picture(kSide * kSide, ScanLineFill::pack(kOpen));
    const uint32_t line = ScanLineFill::pack(kLine);
    for (int wall = 1; wall < 8; ++wall) {
        const int y = wall * 256;
        const int from = wall % 2 ? 0 : 160, to = wall % 2 ? kSide - 160 : kSide;
        for (int x = from; x < to; ++x)
            picture[static_cast<size_t>(y) * kSide + x] = line;
    }
    for (int ring = 0; ring < 40; ++ring) {
        const int cx = 100 + (ring * 397) % 1800, cy = 60 + (ring * 211) % 1900, r = 20 + ring % 30;
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x) {
                const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                if (x >= 0 && y >= 0 && x < kSide && y < kSide && d <= r * r && d >= (r - 2) * (r - 2))
                    picture[static_cast<size_t>(y) * kSide + x] = line;
            }
    }
    return picture;
}

// A perfect maze: cells on even coordinates, walls between them knocked out by a depth-first walk, so every
// passage is one pixel wide and all of them join.
Picture maze() {
    Picture picture(kSide * kSide, ScanLineFill::pack(kLine));
    const uint32_t open = ScanLineFill::pack(kOpen);
    constexpr int kCells = kSide / 2;
    std::vector<bool> seen(kCells * kCells, false);
    std::vector<std::pair<int, int>> stack{{0, 0}};
    seen[0] = true;
    picture[0] = open;
    std::mt19937 random(7);
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        int choices[4], count = 0;
        for (int k = 0; k < 4; ++k) {
            const int nx = cx + steps[k][0], ny = cy + steps[k][1];
            if (nx >= 0 && ny >= 0 && nx < kCells && ny < kCells && !seen[ny * kCells + nx])
                choices[count++] = k;
        }
        if (count == 0) {
            stack.pop_back();
            continue;
        }
        const int k = choices[random() % count];
        const int nx = cx + steps[k][0], ny = cy + steps[k][1];
        seen[ny * kCells + nx] = true;
        picture[static_cast<size_t>(cy * 2 + steps[k][1]) * kSide + cx * 2 + steps[k][0]] = open;
        picture[static_cast<size_t>(ny * 2) * kSide + nx * 2] = open;
        stack.emplace_back(nx, ny);
    }
    return picture;
}

cv::Mat rgbPlanes(const Picture& picture) {
    cv::Mat image(kSide, kSide, CV_8UC3);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const engine::Color4B c = ScanLineFill::unpack(picture[static_cast<size_t>(y) * kSide + x]);
            image.at<cv::Vec3b>(y, x) = cv::Vec3b(c.r, c.g, c.b);
        }
    return image;
}

bool sameRgb(const Picture& ours, const cv::Mat& theirs) {
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const engine::Color4B c = ScanLineFill::unpack(ours[static_cast<size_t>(y) * kSide + x]);
            if (theirs.at<cv::Vec3b>(y, x) != cv::Vec3b(c.r, c.g, c.b))
                return false;
        }
    return true;
}

void fillAgainstOpenCV(benchmark::State& state, Picture ours) {
    cv::setNumThreads(1);
    cv::Mat theirs = rgbPlanes(ours);
    const uint32_t line = ScanLineFill::pack(kLine);
    const cv::Point seed(0, 0);
    int oursNext = 0, theirsNext = 0;
    size_t filled = 0;
    auto oursOnce = [&] {
        ScanLineFill filler(ours.data(), kSide, kSide);
        filled = filler.fill(seed.x, seed.y, ScanLineFill::pack(kColours[oursNext]), line);
        oursNext ^= 1;
        benchmark::DoNotOptimize(ours.data());
    };
    auto theirsOnce = [&] {
        const engine::Color4B c = kColours[theirsNext];
        cv::floodFill(theirs, seed, cv::Scalar(c.r, c.g, c.b), nullptr, cv::Scalar(), cv::Scalar(), 4);
        theirsNext ^= 1;
        benchmark::DoNotOptimize(theirs.data);
    };
    oursOnce();
    theirsOnce();
    if (!sameRgb(ours, theirs)) {
        state.SkipWithError("the fills differ");
        return;
    }
    measurePaired(state, oursOnce, theirsOnce, 2, static_cast<double>(filled) / 1e6);
}

void BM_FloodFillOpenAreas(benchmark::State& state) {
    fillAgainstOpenCV(state, openAreas());
}
void BM_FloodFillMaze(benchmark::State& state) {
    fillAgainstOpenCV(state, maze());
}

BENCHMARK(BM_FloodFillOpenAreas)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloodFillMaze)->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace
