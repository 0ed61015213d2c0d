// The one way figures are measured here: ours and a baseline in the same process, alternating in blocks
// (ours, baseline, ours, ...), each block ending with all its GL work landed and finished inside the clock.
// The figure is the median of the ratios of neighbouring blocks (ours / baseline), printed with its
// inter-quartile range, so that a busy spell on a shared machine slows both sides of a ratio alike.
//
//   void BM_Frame(benchmark::State& state) {
//       ... set up both sides ...
//       if (!bench::requireSame(state, "the frame", oursPixels(), rawPixels()))
//           return;                                   // loud: printed, the benchmark fails
//       bench::pairedBlocks(state, {.unitsPerBlock = 20}, [&] { oursFrame(); }, [&] { rawFrame(); });
//   }
//   BENCHMARK(BM_Frame)->Apply(bench::asBlocks);
//
// Counters (read by ratios.py): ratio, ratio_q1, ratio_q3, ours_us and base_us (median time of one unit),
// ours_cpu_us and base_cpu_us (of which the measuring thread's own CPU time: the rest is the rasteriser's);
// a solo measurement (soloBlocks, against a fixed budget) gives unit_us, unit_us_q1 and unit_us_q3.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace bench {

struct BlockOptions {
    // Units of work (frames, rounds of stamps, builds) in one block.
    int unitsPerBlock = 20;
    // Blocks of each side that count; one more of each runs first, uncounted, to warm caches and drivers.
    int blocks = 40;
    // Each unit ends with glFlush, as a frame shown on a device reaches the GPU whole: without it the
    // software rasteriser may drop a frame that a later full clear covers, and measure less than was asked.
    bool flushEachUnit = false;
};

// One iteration holding every block, timed by the blocks themselves.
void asBlocks(benchmark::internal::Benchmark* benchmark);

// One side's work: `unit` runs unitsPerBlock times a block, then `blockEnd` (when given) once, for what the
// side gathers over the block and draws at its end.
struct Side {
    template <typename Unit, typename = std::enable_if_t<!std::is_same_v<std::decay_t<Unit>, Side>>>
    Side(Unit unit) : unit(std::move(unit)) {} // NOLINT: implicit, so that a lambda is a side
    Side(std::function<void()> unit, std::function<void()> blockEnd)
        : unit(std::move(unit)), blockEnd(std::move(blockEnd)) {}
    std::function<void()> unit;
    std::function<void()> blockEnd;
};

// Runs the blocks of `ours` and `base`, alternating, and sets the counters. Every block ends with the
// renderers' pending draws landed and glFinish, inside the clock.
void pairedBlocks(benchmark::State& state, const BlockOptions& options, const Side& ours, const Side& base);
// The same for work measured against a fixed budget rather than a baseline.
void soloBlocks(benchmark::State& state, const BlockOptions& options, const Side& ours);

// True when both hold the same bytes and some byte is not zero (an empty picture proves nothing);
// otherwise prints what differs and where, and fails the benchmark.
bool requireSame(benchmark::State& state, const std::string& what, const std::vector<uint8_t>& ours,
                 const std::vector<uint8_t>& base);

// The pixels of the framebuffer bound now, rows bottom-up, after every pending draw has landed.
std::vector<uint8_t> boundPixels(int width, int height);

// The median and quartiles of the values (linear between neighbours); zeros when there are none.
struct Quartiles {
    double q1 = 0, median = 0, q3 = 0;
};
Quartiles quartiles(std::vector<double> values);

} // namespace bench
