// The autoplay player over 100 floors, headless, action time 0, as fast as the frames run (as the
// headless program runs, without a draw pass; then again with the null renderer's draw pass): the
// game's own application, the player's touches posted as the mouse's, one virtual frame interval a
// frame. One run, timed as a whole:
// - turns per second (target >= 5,000);
// - the resident memory when each floor is left: the last within 10 % of the first, and the peak
//   <= 40 MB;
// - every dungeon frame's time: the median and the 99th percentile (target <= 1 ms).
#include "BenchmarkRun.h"

#include "autoplay/AutoPlayer.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Runtime/Runtime.h"
#include "Game/RandomSeed.h"
#include "Game/Scene/GameApplication.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr int kFloors = 100;
constexpr double kTurnsPerSecond = 5000.0;
constexpr double kPeakMegabytes = 40.0;
constexpr double kFrameMs = 1.0;
constexpr double kMegabyte = 1024.0 * 1024.0;

void BM_Autoplay(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "gloomhold_bench_autoplay";
    std::filesystem::create_directories(data);
    std::ofstream(data / "settings.json") << "{\"ActionTime\":0}\n";
    setenv("GLOOMHOLD_DATA_DIR", data.c_str(), 1);
    engine::Assets::instance().setSearchPaths({GLOOMHOLD_RESOURCES});
    const bool drawn = state.range(0) != 0;
    for (auto _ : state) {
        SeedAllRandom(20261224u);
        engine::Runtime& runtime = engine::Runtime::instance();
        autoplay::AutoPlayer::Options options;
        options.seed = 20261224u;
        options.floors = kFloors;
        autoplay::AutoPlayer player(
            options, [&runtime](const engine::PlatformEvent& event) { runtime.postPlatformEvent(event); });
        runtime.launch(std::make_unique<GameApplication>());
        // As the headless program runs, nothing is drawn; the second run walks the null renderer's draw
        // pass too, as the tests' headless runs do.
        runtime.setDrawingEnabled(drawn);
        while (!player.isFinished()) {
            player.Update();
            const auto start = std::chrono::steady_clock::now();
            runtime.step(runtime.getFrameInterval());
            player.FrameRan(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        runtime.reset();
        const autoplay::RunTally& tally = player.tally();
        const double turnsPerSecond = static_cast<double>(tally.turns()) / tally.seconds();
        const double first = static_cast<double>(tally.residentAtFloors().front()) / kMegabyte;
        const double last = static_cast<double>(tally.residentAtFloors().back()) / kMegabyte;
        // The first floors fill the caches (sheets, fonts at each size, the ending's screen).
        const double tenth = static_cast<double>(tally.residentAtFloors()[9]) / kMegabyte;
        const double peak = static_cast<double>(autoplay::PeakResidentBytes()) / kMegabyte;
        const double median = tally.FrameQuantile(0.5);
        const double p99 = tally.FrameQuantile(0.99);
        std::printf("autoplay %d floors, %ld turns, %d games in %.2f s, %s\n", tally.floors(), tally.turns(),
                    tally.games(), tally.seconds(),
                    drawn ? "with the null renderer's draw pass"
                          : "as the headless program runs (no draw pass)");
        std::printf("  throughput %.0f turns/s (target >= %.0f): %s\n", turnsPerSecond, kTurnsPerSecond,
                    bench::verdict(turnsPerSecond >= kTurnsPerSecond));
        std::printf("  RSS first floor %.1f MB, last floor %.1f MB (target within 10 %%): %s\n", first, last,
                    bench::verdict(last <= first * 1.1));
        std::printf("  RSS tenth floor %.1f MB, last floor %.1f MB (within 10 %%): %s\n", tenth, last,
                    bench::verdict(last <= tenth * 1.1));
        std::printf("  peak RSS %.1f MB (target <= %.0f MB): %s\n", peak, kPeakMegabytes,
                    bench::verdict(peak <= kPeakMegabytes));
        std::printf("  dungeon frame median %.3f ms, p99 %.3f ms (target <= %.0f ms): %s\n", median, p99,
                    kFrameMs, bench::verdict(p99 <= kFrameMs));
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_Autoplay)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    bench::runBenchmarks(argc, argv);
    return 0;
}
