// The dungeon screen of bench_engine_frame (2,000 sprites from 3 sheets, 50 labels in one font)
// drawn by the GL renderer, two ways:
//  - on a GL whose entry points do nothing: the CPU time of our own code per frame (scene walk,
//    culling, batching, state tracking). Target: median ≤ 2 ms.
//  - on Mesa's software GL through an offscreen SDL window: the whole frame with the driver.
// Both report draw calls and quads per call. Target: ≤ 10 draw calls.
#include "BenchmarkRun.h"
#include "DungeonScreen.h"
#include "GlNoop.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Backends/Gl/GlRenderer.h"
#include "Engine/Backends/Sdl/SdlBackend.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr double kTargetMs = 2.0;
constexpr int kTargetDrawCalls = 10;
const Size kWindow(540, 960);

struct Measured {
    std::vector<double> frameMs;
    RenderStats stats;
};
Measured g_ourCode;
Measured g_withMesa;

void runFrames(benchmark::State& state, std::unique_ptr<Backend> backend, Measured& out) {
    Runtime& runtime = Runtime::instance();
    runtime.reset();
    Assets::instance().setSearchPaths({GLOOMHOLD_RESOURCES});
    Renderer& renderer = backend->getRenderer();
    runtime.setBackend(std::move(backend));
    runtime.runWithScene(dungeon_screen::buildDungeonScreen());
    runtime.step(1.0 / 30.0); // first frame: sorting, text rasterising, texture uploads
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        runtime.step(1.0 / 30.0);
        const auto end = std::chrono::steady_clock::now();
        out.frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    out.stats = renderer.lastFrameStats();
    state.counters["draw_calls"] = out.stats.drawCalls;
    state.counters["quads"] = out.stats.quads;
    state.counters["quads_per_call"] =
        out.stats.drawCalls > 0 ? double(out.stats.quads) / out.stats.drawCalls : 0.0;
    runtime.reset();
}

void BM_RenderOurCode(benchmark::State& state) {
    std::unique_ptr<GlRenderer> renderer = GlRenderer::create(&engine::bench::loadNoopGl);
    if (!renderer) {
        state.SkipWithError("the renderer does not start on the no-op GL");
        return;
    }
    runFrames(state, std::make_unique<engine::bench::NoopGlBackend>(std::move(renderer), kWindow), g_ourCode);
}
BENCHMARK(BM_RenderOurCode)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_RenderWithMesa(benchmark::State& state) {
    SdlWindowOptions options;
    options.width = static_cast<int>(kWindow.width);
    options.height = static_cast<int>(kWindow.height);
    std::unique_ptr<SdlBackend> backend = SdlBackend::create(options);
    if (!backend) {
        state.SkipWithError("no GL context (run with SDL_VIDEODRIVER=offscreen where there is no display)");
        return;
    }
    runFrames(state, std::move(backend), g_withMesa);
}
BENCHMARK(BM_RenderWithMesa)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void report(const char* what, const Measured& measured, bool timed) {
    if (measured.frameMs.empty()) {
        return;
    }
    const RenderStats& s = measured.stats;
    const double ms = ::bench::medianOf(measured.frameMs);
    std::printf("bench_render (%s): median %.3f ms per frame over %zu frames", what, ms,
                measured.frameMs.size());
    if (timed) {
        std::printf(" (target <= %.1f ms): %s", kTargetMs, ::bench::verdict(ms <= kTargetMs));
    }
    std::printf(
        "\nbench_render (%s): %d draw calls, %d quads, %.1f quads per call (target <= %d draw calls): %s\n",
        what, s.drawCalls, s.quads, s.drawCalls > 0 ? double(s.quads) / s.drawCalls : 0.0, kTargetDrawCalls,
        ::bench::verdict(s.drawCalls <= kTargetDrawCalls));
}

} // namespace

int main(int argc, char** argv) {
    ::bench::runBenchmarks(argc, argv);
    report("our code, no-op GL", g_ourCode, true);
    report("with Mesa's software GL", g_withMesa, false);
    return 0;
}
