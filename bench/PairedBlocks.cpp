/*
 * Times callers' GL work in blocks and turns the block times into benchmark counters. Blocks go
 * through timeBlock, which runs the units and waits for their drawing to finish; pairedBlocks
 * alternates two sides and compares neighbours, while soloBlocks times one side alone. Both reduce
 * their samples through quartiles. The pixel helpers read back the bound framebuffer and compare
 * two results byte for byte, so that a timing can be made conditional on equal output.
 */
#include "PairedBlocks.h"

#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace bench {

namespace {

// CPU time of the calling thread alone: it stands still while the thread sleeps or waits, and work
// on other threads doesn't count.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Seconds for one block of `units` calls, its work landed and finished; `cpu` gets what the calling thread
// spent of them (the rest is the rasteriser's or waiting).
double timeBlock(const BlockOptions& options, const Side& side, double* cpu = nullptr) {
    const int units = std::max(1, options.unitsPerBlock);
    const double cpuStart = threadSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < units; ++i) {
        side.unit();
        if (options.flushEachUnit)
            glFlush();
    }
    // The optional closing step is timed with the block, so its cost is spread over the units.
    if (side.blockEnd)
        side.blockEnd();
    // Deferred draws must be issued before glFinish can wait for them; otherwise their cost would
    // fall into the next block, which may be the other side's.
    engine::Renderer::landDeferredDraws();
    glFinish();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (cpu)
        *cpu = threadSeconds() - cpuStart;
    return seconds;
}

double median(const std::vector<double>& values) {
    return quartiles(values).median;
}

void setQuartileCounters(benchmark::State& state, const std::string& name, const Quartiles& q) {
    state.counters[name] = q.median;
    state.counters[name + "_q1"] = q.q1;
    state.counters[name + "_q3"] = q.q3;
}

} // namespace

// One iteration suffices because the block functions repeat internally and overwrite their
// counters on each pass. Manual time makes the reported time the one given to SetIterationTime.
void asBlocks(benchmark::internal::Benchmark* benchmark) {
    benchmark->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// Takes a copy, so sorting leaves the caller's samples in the order they were measured. No samples
// give a value-initialised result.
Quartiles quartiles(std::vector<double> values) {
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    auto at = [&](double fraction) {
        // Interpolates between the two nearest ranks: for 1, 2, 3, 4 the lower quartile is at
        // position 0.75, giving 1 * 0.25 + 2 * 0.75 = 1.75.
        const double position = fraction * static_cast<double>(values.size() - 1);
        const size_t below = static_cast<size_t>(std::floor(position));
        // Position can be the last index, as with a single sample, so the upper neighbour is held
        // inside the vector.
        const size_t above = std::min(below + 1, values.size() - 1);
        const double weight = position - static_cast<double>(below);
        return values[below] * (1 - weight) + values[above] * weight;
    };
    return {at(0.25), at(0.5), at(0.75)};
}

void pairedBlocks(benchmark::State& state, const BlockOptions& options, const Side& ours, const Side& base) {
    const int units = std::max(1, options.unitsPerBlock), blocks = std::max(1, options.blocks);
    for (auto _ : state) {
        // One unrecorded block of each side first, so that first-use costs stay out of the
        // samples.
        timeBlock(options, ours);
        timeBlock(options, base);
        std::vector<double> oursTimes, baseTimes, oursCpu, baseCpu;
        for (int b = 0; b < blocks; ++b) {
            double cpu = 0;
            oursTimes.push_back(timeBlock(options, ours, &cpu));
            oursCpu.push_back(cpu);
            baseTimes.push_back(timeBlock(options, base, &cpu));
            baseCpu.push_back(cpu);
        }
        // Each block of ours against the baseline's blocks on either side of it.
        std::vector<double> ratios;
        // Blocks ran as ours 0, base 0, ours 1, base 1 and so on, so every block of ours but the
        // first has two neighbours: 3 blocks give 5 ratios.
        for (int b = 0; b < blocks; ++b) {
            ratios.push_back(oursTimes[b] / baseTimes[b]);
            if (b > 0)
                ratios.push_back(oursTimes[b] / baseTimes[b - 1]);
        }
        setQuartileCounters(state, "ratio", quartiles(ratios));
        // Block seconds to microseconds per unit: a median of 0.01 s over 4 units is 2500.
        state.counters["ours_us"] = median(oursTimes) / units * 1e6;
        state.counters["base_us"] = median(baseTimes) / units * 1e6;
        state.counters["ours_cpu_us"] = median(oursCpu) / units * 1e6;
        state.counters["base_cpu_us"] = median(baseCpu) / units * 1e6;
        double total = 0;
        for (double t : oursTimes)
            total += t;
        // The iteration's time is the sum of our recorded blocks; the baseline appears only in the
        // counters.
        state.SetIterationTime(total);
    }
}

void soloBlocks(benchmark::State& state, const BlockOptions& options, const Side& ours) {
    const int units = std::max(1, options.unitsPerBlock), blocks = std::max(1, options.blocks);
    for (auto _ : state) {
        timeBlock(options, ours);
        std::vector<double> perUnit;
        double total = 0;
        for (int b = 0; b < blocks; ++b) {
            const double seconds = timeBlock(options, ours);
            total += seconds;
            perUnit.push_back(seconds / units * 1e6);
        }
        setQuartileCounters(state, "unit_us", quartiles(perUnit));
        state.SetIterationTime(total);
    }
}

// Returns true only for equal, non-blank buffers. Otherwise it prints the reason, marks the
// benchmark as skipped and returns false, so the caller can leave before timing.
bool requireSame(benchmark::State& state, const std::string& what, const std::vector<uint8_t>& ours,
                 const std::vector<uint8_t>& base) {
    std::string fault;
    if (ours.size() != base.size()) {
        fault = what + ": " + std::to_string(ours.size()) + " bytes against the baseline's " +
                std::to_string(base.size());
    } else if (std::all_of(ours.begin(), ours.end(), [](uint8_t byte) { return byte == 0; })) {
        fault = what + ": nothing was drawn, so the comparison proves nothing";
    } else {
        size_t differing = 0, first = 0;
        int largest = 0;
        for (size_t i = 0; i < ours.size(); ++i) {
            const int difference = std::abs(static_cast<int>(ours[i]) - static_cast<int>(base[i]));
            // The post-increment counts every difference but lets only the first one record its
            // index.
            if (difference && !differing++)
                first = i;
            largest = std::max(largest, difference);
        }
        if (differing)
            fault = what + ": " + std::to_string(differing) + " of " + std::to_string(ours.size()) +
                    " bytes differ from the baseline's, the first at byte " + std::to_string(first) +
                    ", by up to " + std::to_string(largest);
    }
    if (fault.empty())
        return true;
    std::fprintf(stderr, "\n*** NOT THE SAME: %s\n\n", fault.c_str());
    state.SkipWithError(fault.c_str());
    return false;
}

std::vector<uint8_t> boundPixels(int width, int height) {
    // Draws still held back by the renderer would be absent from the pixels read.
    engine::Renderer::landDeferredDraws();
    std::vector<uint8_t> bytes(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    return bytes;
}

} // namespace bench
