// Ours and a baseline timed in alternating blocks in one run (ours, baseline, ours, ...), so that a busy
// spell of a shared machine slows both alike. Each benchmark iteration is one pair of blocks; the figure is
// the median of the pairs' time ratios (ours / baseline) with its inter-quartile range, reported as the
// counters "ratio", "ratio_q1" and "ratio_q3" (and each side's work per second as "ours_per_s" and
// "base_per_s"). Both sides must have done the same work before timing: the caller checks that.
//
//   measurePaired(state, [&] { oursOnce(); }, [&] { baselineOnce(); }, 4, pixelsPerCall);
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

template <typename Ours, typename Base>
void measurePaired(benchmark::State& state, Ours ours, Base base, int callsPerBlock, double workPerCall) {
    using Clock = std::chrono::steady_clock;
    auto block = [callsPerBlock](auto& work) {
        const auto start = Clock::now();
        for (int i = 0; i < callsPerBlock; ++i)
            work();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    std::vector<double> ratios;
    double oursTotal = 0, baseTotal = 0;
    for (auto _ : state) {
        const double oursTime = block(ours), baseTime = block(base);
        oursTotal += oursTime;
        baseTotal += baseTime;
        ratios.push_back(oursTime / baseTime);
    }
    if (ratios.empty())
        return;
    std::sort(ratios.begin(), ratios.end());
    auto quantile = [&](double q) { return ratios[static_cast<size_t>(q * (ratios.size() - 1) + 0.5)]; };
    state.counters["ratio"] = quantile(0.5);
    state.counters["ratio_q1"] = quantile(0.25);
    state.counters["ratio_q3"] = quantile(0.75);
    const double work = workPerCall * callsPerBlock * static_cast<double>(ratios.size());
    state.counters["ours_per_s"] = work / oursTotal;
    state.counters["base_per_s"] = work / baseTotal;
}
