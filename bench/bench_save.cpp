// The saved run on a full floor: the first floor filled to 20 enemies and 30 items lying about, the
// player's slots full, 100 message lines.
//  - Capturing the run at a turn end, in memory. Target: median <= 0.1 ms.
//  - Writing it: the file's text made (the generators' states among it) and the file replaced
//    atomically in the data folder by the background writer, waited for. Target: median <= 2 ms.
//  - The frame's share of that: the text made and handed to the writer. Target: median <= 2 ms.
//  - The file. Target: <= 64 KB.
//  - Resuming from the title: the save read and checked, the dungeon scene made and the floor built
//    from it, to the first frame drawn (on the no-op GL, so that textures are decoded and uploaded).
//    Target: median <= 50 ms.
#include "BenchmarkRun.h"
#include "DungeonWorld.h"

#include "Game/Save/RunSave.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kCaptureTargetMs = 0.1;
constexpr double kWriteTargetMs = 2.0;
constexpr size_t kSizeTarget = 64 * 1024;
constexpr double kResumeTargetMs = 50.0;
constexpr size_t kEnemies = 20;
constexpr size_t kItems = 30;
constexpr int kMessageLines = 100;

std::vector<double> g_captureMs;
std::vector<double> g_writeMs;
std::vector<double> g_frameShareMs;
std::vector<double> g_resumeMs;
size_t g_fileBytes = 0;

bool fillTheFloor(bench::DungeonWorld& world) {
    if (!world.ready() || !world.populate(kEnemies, kItems)) {
        return false;
    }
    GameManager* manager = bench::DungeonWorld::dungeon()->getGameManager();
    Actor* player = manager->GetActor(0);
    while (player->hasFreeSlot()) {
        player->AddItem(manager->CreateItem("8001", 3, 0));
    }
    for (int line = 0; line < kMessageLines; ++line) {
        manager->LogMessage("3", {{"<ItemName>", "霜鋼の剣"}});
    }
    return true;
}

void BM_CaptureAtTurnEnd(benchmark::State& state) {
    bench::DungeonWorld world(nullptr);
    if (!fillTheFloor(world)) {
        state.SkipWithError("the dungeon could not be set up");
        return;
    }
    const GameManager& manager = *bench::DungeonWorld::dungeon()->getGameManager();
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        RunSave::tCapture capture = RunSave::Capture(manager);
        g_captureMs.push_back(bench::millisecondsSince(begin));
        benchmark::DoNotOptimize(capture);
    }
}
BENCHMARK(BM_CaptureAtTurnEnd)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_WriteTheSave(benchmark::State& state) {
    bench::DungeonWorld world(nullptr);
    if (!fillTheFloor(world)) {
        state.SkipWithError("the dungeon could not be set up");
        return;
    }
    const RunSave::tCapture capture = RunSave::Capture(*bench::DungeonWorld::dungeon()->getGameManager());
    g_fileBytes = RunSave::Compose(capture).size();
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        RunSave::Write(capture);
        g_frameShareMs.push_back(bench::millisecondsSince(begin));
        RunSave::WaitUntilWritten();
        g_writeMs.push_back(bench::millisecondsSince(begin));
        const std::string failure = RunSave::WriteFailure();
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            return;
        }
    }
}
BENCHMARK(BM_WriteTheSave)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_ResumeFromTheTitle(benchmark::State& state) {
    std::unique_ptr<engine::Backend> backend = bench::noopGlBackend();
    if (!backend) {
        state.SkipWithError("the renderer does not start on the no-op GL");
        return;
    }
    bench::DungeonWorld world(std::move(backend));
    const bool filled = fillTheFloor(world);
    if (filled) {
        RunSave::Write(RunSave::Capture(*bench::DungeonWorld::dungeon()->getGameManager()));
        RunSave::WaitUntilWritten();
    }
    if (!filled || !RunSave::WriteFailure().empty()) {
        state.SkipWithError("the dungeon could not be set up and saved");
        return;
    }
    engine::Runtime& runtime = engine::Runtime::instance();
    for (auto _ : state) {
        state.PauseTiming();
        bench::DungeonWorld::forgetLoadedFiles();
        runtime.replaceScene(engine::Scene::create()); // the title, gone under its fade
        runtime.step(bench::kFrame);
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        runtime.replaceScene(InGameScene::createResumedScene(RunSave::Load()));
        for (int frame = 0; frame < 10 && !bench::DungeonWorld::floorBuilt(); ++frame) {
            runtime.step(bench::kFrame);
        }
        runtime.step(bench::kFrame);
        g_resumeMs.push_back(bench::millisecondsSince(begin));
        if (!bench::DungeonWorld::floorBuilt()) {
            state.SkipWithError("the saved run was not resumed");
            return;
        }
    }
}
BENCHMARK(BM_ResumeFromTheTitle)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void report(const char* what, const std::vector<double>& times, double target) {
    if (times.empty()) {
        return;
    }
    const double median = bench::medianOf(times);
    std::printf("bench_save: %s, median %.3f ms over %zu runs (target <= %.1f ms): %s\n", what, median,
                times.size(), target, bench::verdict(median <= target));
}

} // namespace

int main(int argc, char** argv) {
    bench::runBenchmarks(argc, argv);
    report("capturing the run at a turn end on a full floor", g_captureMs, kCaptureTargetMs);
    report("writing the save", g_writeMs, kWriteTargetMs);
    report("the frame's share of writing the save", g_frameShareMs, kWriteTargetMs);
    if (g_fileBytes > 0) {
        std::printf("bench_save: the save of a full floor is %zu bytes (target <= %zu): %s\n", g_fileBytes,
                    kSizeTarget, bench::verdict(g_fileBytes <= kSizeTarget));
    }
    report("resuming from the title to the first frame of the floor", g_resumeMs, kResumeTargetMs);
    return 0;
}
