// Floor generation runs once per floor, while the floor transition plays.
#include "Game/Maze/Maze.h"

#include <benchmark/benchmark.h>

static void BM_MazeCreateMap(benchmark::State& state) {
    Maze maze(38, 18);
    for (auto _ : state) {
        maze.createMap();
        benchmark::DoNotOptimize(maze.getMap().data());
    }
    state.SetLabel("target: median <= 1 ms");
}
BENCHMARK(BM_MazeCreateMap)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->DisplayAggregatesOnly(true);

BENCHMARK_MAIN();
