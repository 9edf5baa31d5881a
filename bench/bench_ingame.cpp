// The dungeon screen as a player sees it: the real in-game scene on a fully populated floor (1,300
// tiles, the minimap, 10 enemies and 10 items, the header, the footer with three log lines and the
// closed drawer), all of it idle between turns.
//  - One frame headless with the null renderer: the scene walk, actions and timers. Target: median
//    <= 0.5 ms.
//  - The same frame through the GL renderer on a GL whose entry points do nothing: the draw calls
//    of the screen. Target: <= 8 (the screen without its interface: <= 6).
//  - A frame's input on that screen: a key that means nothing there (every listener is asked) and a
//    Shift + direction the player's control takes, each pressed and released, and the pad's stick
//    nudged and let go. Target: median <= 5 µs added to the frame.
//  - Entering the dungeon from the title's fade-out: the scene built, its sheets loaded, the first
//    floor generated and drawn (on the no-op GL, so that textures are decoded and uploaded).
//    Target: median <= 50 ms.
#include "BenchmarkRun.h"
#include "DungeonWorld.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Backends/Gl/GlRenderer.h"
#include "Engine/Input/KeyDispatcher.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Game/Config.h"
#include "Game/GameInstance.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/Map.h"
#include "Game/RandomSeed.h"
#include "Game/Scene/InGameScene.h"
#include "Game/Widget/WMoveFloorView.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::kFrame;

constexpr double kFrameTargetMs = 0.5;
constexpr int kDrawCallTarget = 8;
constexpr double kEnterTargetMs = 50.0;
constexpr double kInputTargetUs = 5.0;
constexpr int kEnemies = 10;
constexpr int kItems = 10;
// The footer's log keeps a line for two seconds; three new ones arrive this often.
constexpr int kFramesBetweenLogLines = 30;

std::vector<double> g_frameMs;
int g_drawCalls = -1;
int g_quads = 0;
std::vector<double> g_enterMs;

void BM_DungeonFrameHeadless(benchmark::State& state) {
    bench::DungeonWorld world(nullptr);
    if (!world.ready() || !world.populate(kEnemies, kItems)) {
        state.SkipWithError("the dungeon could not be set up");
        return;
    }
    engine::Runtime& runtime = engine::Runtime::instance();
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % kFramesBetweenLogLines == 0) {
            bench::DungeonWorld::logThreeLines();
        }
        const auto begin = std::chrono::steady_clock::now();
        runtime.step(kFrame);
        g_frameMs.push_back(bench::millisecondsSince(begin));
    }
}
BENCHMARK(BM_DungeonFrameHeadless)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

std::vector<double> g_inputUs;

void BM_DungeonInput(benchmark::State& state) {
    bench::DungeonWorld world(nullptr);
    if (!world.ready() || !world.populate(kEnemies, kItems)) {
        state.SkipWithError("the dungeon could not be set up");
        return;
    }
    engine::Runtime& runtime = engine::Runtime::instance();
    engine::KeyDispatcher& keys = runtime.getKeyDispatcher();
    engine::KeyPress meaningless;
    meaningless.key = engine::Key::F;
    engine::KeyPress turn;
    turn.key = engine::Key::A;
    turn.shift = true;
    for (auto _ : state) {
        engine::Node* root = runtime.getRunningScene();
        const auto begin = std::chrono::steady_clock::now();
        keys.pressed(meaningless, root);
        keys.released(meaningless.key);
        keys.pressed(turn, root);
        keys.released(turn.key);
        keys.stickMoved(engine::ScreenPoint(0.3f, 0.0f), root);
        keys.stickMoved(engine::ScreenPoint(), root);
        g_inputUs.push_back(bench::millisecondsSince(begin) * 1000.0);
        runtime.step(kFrame);
    }
}
BENCHMARK(BM_DungeonInput)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_DungeonFrameDrawCalls(benchmark::State& state) {
    std::unique_ptr<engine::Backend> backend = bench::noopGlBackend();
    if (!backend) {
        state.SkipWithError("the renderer does not start on the no-op GL");
        return;
    }
    bench::DungeonWorld world(std::move(backend));
    if (!world.ready() || !world.populate(kEnemies, kItems)) {
        state.SkipWithError("the dungeon could not be set up");
        return;
    }
    bench::DungeonWorld::logThreeLines();
    engine::Runtime& runtime = engine::Runtime::instance();
    for (auto _ : state) {
        runtime.step(kFrame);
    }
    g_drawCalls = runtime.getFrameStats().drawCalls;
    g_quads = runtime.getFrameStats().quads;
}
BENCHMARK(BM_DungeonFrameDrawCalls)->Unit(benchmark::kMicrosecond)->Iterations(30);

void BM_EnterDungeon(benchmark::State& state) {
    std::unique_ptr<engine::Backend> backend = bench::noopGlBackend();
    if (!backend) {
        state.SkipWithError("the renderer does not start on the no-op GL");
        return;
    }
    bench::DungeonWorld world(std::move(backend));
    engine::Runtime& runtime = engine::Runtime::instance();
    runtime.runWithScene(engine::Scene::create());
    for (auto _ : state) {
        bench::DungeonWorld::forgetLoadedFiles();
        runtime.replaceScene(engine::Scene::create());
        runtime.step(kFrame);
        const auto begin = std::chrono::steady_clock::now();
        bench::DungeonWorld::enter();
        g_enterMs.push_back(bench::millisecondsSince(begin));
        if (!bench::DungeonWorld::floorBuilt()) {
            state.SkipWithError("the first floor was not built");
            return;
        }
    }
}
BENCHMARK(BM_EnterDungeon)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    bench::runBenchmarks(argc, argv);
    if (!g_frameMs.empty()) {
        const double median = bench::medianOf(g_frameMs);
        std::printf("bench_ingame: one dungeon frame headless, median %.3f ms over %zu frames (target <= "
                    "%.1f ms): %s\n",
                    median, g_frameMs.size(), kFrameTargetMs, bench::verdict(median <= kFrameTargetMs));
    }
    if (!g_inputUs.empty()) {
        const double median = bench::medianOf(g_inputUs);
        std::printf("bench_ingame: a frame's input (two keys pressed and released, the stick nudged and "
                    "let go), median %.2f us over %zu frames (target <= %.0f us): %s\n",
                    median, g_inputUs.size(), kInputTargetUs, bench::verdict(median <= kInputTargetUs));
    }
    if (g_drawCalls >= 0) {
        std::printf("bench_ingame: the dungeon screen takes %d draw calls for %d quads (target <= %d): %s\n",
                    g_drawCalls, g_quads, kDrawCallTarget, bench::verdict(g_drawCalls <= kDrawCallTarget));
    }
    if (!g_enterMs.empty()) {
        const double median = bench::medianOf(g_enterMs);
        std::printf(
            "bench_ingame: entering the dungeon, median %.1f ms over %zu entries (target <= %.0f ms): %s\n",
            median, g_enterMs.size(), kEnterTargetMs, bench::verdict(median <= kEnterTargetMs));
    }
    return 0;
}
