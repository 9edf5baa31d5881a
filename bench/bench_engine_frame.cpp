// One headless frame of a scene the size of a dungeon screen: 2,000 sprites in 3 layers (floor,
// walls and items, actors), 200 running actions, 50 labels and a few timers, drawn through the null
// renderer. Target: median ≤ 1 ms per frame.
#include "BenchmarkRun.h"
#include "DungeonScreen.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace engine;

constexpr double kTargetMs = 1.0;
using dungeon_screen::buildDungeonScreen;

std::vector<double> g_frameMs;

void BM_EngineFrame(benchmark::State& state) {
    Runtime& runtime = Runtime::instance();
    runtime.reset();
    Assets::instance().setSearchPaths({GLOOMHOLD_RESOURCES});
    runtime.runWithScene(buildDungeonScreen());
    runtime.step(1.0 / 30.0); // first frame sorts every layer once
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        runtime.step(1.0 / 30.0);
        const auto end = std::chrono::steady_clock::now();
        g_frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    const FrameStats stats = runtime.getFrameStats();
    state.counters["quads"] = stats.quads;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["nodes"] = stats.nodesVisited;
    state.counters["running_action_nodes"] = static_cast<double>(runtime.getActionRunner().size());
    runtime.reset();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    bench::runBenchmarks(argc, argv);
    if (g_frameMs.empty()) {
        return 0;
    }
    const double median = bench::medianOf(g_frameMs);
    std::printf("bench_engine_frame: median %.3f ms per frame over %zu frames (target <= %.1f ms): %s\n",
                median, g_frameMs.size(), kTargetMs, bench::verdict(median <= kTargetMs));
    return 0;
}
