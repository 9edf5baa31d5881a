#pragma once

// What the benchmark programs share around Google Benchmark: the game's log kept quiet while
// measuring, and the median of the per-iteration times a benchmark collected, which each program
// prints beside its target.

#include "Engine/Core/Log.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace bench {

inline void runBenchmarks(int& argc, char** argv) {
    engine::setLogQuiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

inline double medianOf(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

} // namespace bench
