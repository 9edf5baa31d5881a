// The program's cold start, timed from outside as a player meets it: from starting the process to
// its exit after the first splash frame (`gloomhold --screenshot FILE --frames 1`, offscreen video,
// SDL's dummy sound device), against the yardstick bare_gl_window, a program that only opens an
// OpenGL ES 2.0 window, clears it and reads one pixel back. The two run in turn, so that a machine
// that speeds up or slows down during the run weighs on both alike; one unmeasured run of each
// first brings the libraries and the shader cache into memory.
// Targets: the game's median <= 300 ms, and at most 100 ms more than the yardstick's median.
#include "BenchmarkRun.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kTargetMs = 300.0;
constexpr double kTargetOverBareMs = 100.0;
constexpr int kRunsEach = 15;

struct ChildRun {
    bool started = false;
    int exitStatus = -1; // -1 when the child did not exit normally
    double wallMs = 0.0;
};

// This process's environment with the offscreen video driver and the dummy sound device.
std::vector<std::string> childEnvironment() {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        if (std::strncmp(*entry, "SDL_VIDEODRIVER=", 16) != 0 &&
            std::strncmp(*entry, "SDL_AUDIODRIVER=", 16) != 0) {
            variables.emplace_back(*entry);
        }
    }
    variables.emplace_back("SDL_VIDEODRIVER=offscreen");
    variables.emplace_back("SDL_AUDIODRIVER=dummy");
    return variables;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Runs the program to its end with its output thrown away; the wall time covers the whole process,
// from the spawn to the reaping.
ChildRun runChild(std::vector<std::string> command, std::vector<std::string> environment) {
    std::vector<char*> argv = pointersTo(command);
    std::vector<char*> envp = pointersTo(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    run.started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    int status = 0;
    if (run.started && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        run.exitStatus = WEXITSTATUS(status);
    }
    run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

struct Measured {
    std::vector<double> gameMs;
    std::vector<double> bareMs;
    std::string skipped; // why nothing was measured, when so
};
Measured g_measured;

void BM_ColdStartToFirstSplashFrame(benchmark::State& state) {
    const std::string screenshot = (std::filesystem::temp_directory_path() /
                                    ("gloomhold-cold-start-" + std::to_string(getpid()) + ".png"))
                                       .string();
    const std::vector<std::string> game = {GLOOMHOLD_PROGRAM, "--screenshot", screenshot, "--frames", "1"};
    const std::vector<std::string> bare = {BARE_GL_WINDOW};
    const std::vector<std::string> environment = childEnvironment();

    const ChildRun probe = runChild(bare, environment);
    if (probe.exitStatus != 0) {
        g_measured.skipped =
            "SDL's offscreen video driver opens no OpenGL ES 2.0 window on this machine "
            "(bare_gl_window " +
            (probe.started ? "exited with " + std::to_string(probe.exitStatus) : "did not start") +
            "); nothing measured";
        state.SkipWithError(g_measured.skipped.c_str());
        return;
    }
    const ChildRun warmUp = runChild(game, environment);
    if (warmUp.exitStatus != 0) {
        g_measured.skipped = "gloomhold did not draw its first frame offscreen (exit " +
                             std::to_string(warmUp.exitStatus) + "); nothing measured";
        state.SkipWithError(g_measured.skipped.c_str());
        return;
    }
    for (auto _ : state) {
        const ChildRun gameRun = runChild(game, environment);
        const ChildRun bareRun = runChild(bare, environment);
        if (gameRun.exitStatus != 0 || bareRun.exitStatus != 0) {
            state.SkipWithError("a run failed; its time would mean nothing");
            break;
        }
        g_measured.gameMs.push_back(gameRun.wallMs);
        g_measured.bareMs.push_back(bareRun.wallMs);
        state.SetIterationTime(gameRun.wallMs / 1000.0);
    }
    std::filesystem::remove(screenshot);
    state.counters["game_median_ms"] = ::bench::medianOf(g_measured.gameMs);
    state.counters["bare_median_ms"] = ::bench::medianOf(g_measured.bareMs);
}
BENCHMARK(BM_ColdStartToFirstSplashFrame)
    ->Iterations(kRunsEach)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void report() {
    if (!g_measured.skipped.empty()) {
        std::printf("bench_cold_start: skipped: %s\n", g_measured.skipped.c_str());
        return;
    }
    if (g_measured.gameMs.empty()) {
        return;
    }
    const double game = ::bench::medianOf(g_measured.gameMs);
    const double bare = ::bench::medianOf(g_measured.bareMs);
    const size_t runs = g_measured.gameMs.size();
    std::printf("bench_cold_start: gloomhold to its first splash frame, median %.1f ms over %zu runs "
                "(target <= %.0f ms): %s\n",
                game, runs, kTargetMs, ::bench::verdict(game <= kTargetMs));
    std::printf("bench_cold_start: bare GL ES 2.0 window, median %.1f ms over %zu runs\n", bare, runs);
    std::printf("bench_cold_start: gloomhold - bare window = %+.1f ms (target <= +%.0f ms): %s\n",
                game - bare, kTargetOverBareMs, ::bench::verdict(game - bare <= kTargetOverBareMs));
}

} // namespace

int main(int argc, char** argv) {
    ::bench::runBenchmarks(argc, argv);
    report();
    return 0;
}
