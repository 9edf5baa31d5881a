// Every enemy near the player searches a route each turn, so one search must stay cheap.
#include "Game/Maze/AStar.h"

#include <benchmark/benchmark.h>

namespace {

// The floor map's 9 × 15 window around an actor at (8, 20), with walls scattered over it.
tAStarMap scatteredWindow(const Vec2i& actor) {
    tAStarMap map;
    map.width = 9;
    map.height = 15;
    map.columnOffset = actor.x - 4;
    map.rowOffset = actor.y / 2 - 7;
    map.cells.assign(map.width * map.height, 0);
    for (int row = 0; row < map.height; ++row) {
        for (int column = 0; column < map.width; ++column) {
            if ((column * 7 + row * 3) % 5 == 0) {
                map.cells[row * map.width + column] = 1;
            }
        }
    }
    return map;
}

} // namespace

static void BM_CalcAStarCentreToFarCorner(benchmark::State& state) {
    const Vec2i actor(8, 20);
    tAStarMap map = scatteredWindow(actor);
    // The top-right corner of the window: column 12, row 17.
    const Vec2i goal(12, 34);
    map.cells[(17 - map.rowOffset) * map.width + (12 - map.columnOffset)] = 0;
    tAStar probe;
    if (!CalcAStar(probe, map, actor, goal)) {
        state.SkipWithError("the corner is walled off");
        return;
    }
    for (auto _ : state) {
        tAStar search;
        benchmark::DoNotOptimize(CalcAStar(search, map, actor, goal));
        benchmark::DoNotOptimize(search.path.data());
    }
    state.SetLabel("path of " + std::to_string(probe.path.size()) + " steps; target: median <= 20 us");
}
BENCHMARK(BM_CalcAStarCentreToFarCorner)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->DisplayAggregatesOnly(true);

BENCHMARK_MAIN();
