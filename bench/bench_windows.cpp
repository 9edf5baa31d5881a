// The windows over the dungeon, headless (null renderer: nothing is rasterised), in an in-game
// world with the shipped resources, the game manager and 150 lines of message history:
// - BM_OpenLicenseWindow: the licence window made, added and its first frame run, with the shipped
//   1.2 MB "License.html" parsed and sized. Target: median <= 100 ms.
// - BM_ScrollLicense: one frame of a finger dragging the licence page from its middle, 20 points a
//   frame (reading pace) and 150 points a frame (a fling); each frame lays out and labels what comes
//   near the view. Target: median <= 1 ms per frame.
// - BM_OpenOptionsWindow, BM_OpenLogWindow: made, added and the first frame run. Target: median <= 5 ms.
#include "BenchmarkRun.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/HtmlView.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Game/Config.h"
#include "Game/GameInstance.h"
#include "Game/Object/GameManager.h"
#include "Game/Widget/WLicenseWindow.h"
#include "Game/Widget/WLogWindow.h"
#include "Game/Widget/WOptionWindow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Scene time handed to each step: the runtime is told that 1/30 s has passed, however long the
// frame really took to run.
constexpr double kFrame = 1.0 / 30.0;

// Uses the steady clock, so a change of the system time during a run cannot distort a sample or
// make it negative.
double msSince(std::chrono::steady_clock::time_point begin) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

// A fresh game world for one benchmark function. The constructor fills process-wide singletons and
// the destructor resets them, so two of these must not be alive at once.
class WindowWorld {
public:
    WindowWorld() {
        engine::Runtime::instance().reset();
        engine::Assets::instance().setSearchPaths({GLOOMHOLD_RESOURCES});
        std::string folder =
            (std::filesystem::temp_directory_path() / "gloomhold-bench-windows-XXXXXX").string();
        // mkdtemp writes the folder's real name over the X characters, which is why it gets a
        // mutable buffer. On failure it returns null and m_settings stays empty, which the
        // destructor takes to mean that there is no folder to delete.
        m_settings = mkdtemp(folder.data()) ? folder : std::string();
        // Set ahead of Config::Initialize, so that a store access made there already goes to the
        // temporary folder.
        engine::KeyValueStore::instance().setStorageFolder(m_settings);
        Config::Initialize();
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Texture/SpriteSheet/InGameScene.plist",
                                                                     "Texture/SpriteSheet/InGameScene.png");
        engine::Scene* scene = engine::Scene::create();
        engine::Runtime::instance().runWithScene(scene);
        manager = GameManager::create();
        scene->addChild(manager, 0, "GameManager");
        // The damage runs from 0 to 149, so the messages are not all the same text.
        for (int i = 0; i < 150; ++i) {
            manager->LogMessage("1", {{"<Self>", engine::VariantValue(std::string("アカリ"))},
                                      {"<Target>", engine::VariantValue(std::string("霜スライム"))},
                                      {"<Damage>", engine::VariantValue(i)}});
        }
        // Runs the scene's own first frame here, so that its cost does not land in the first
        // sample.
        step();
    }
    // The runtime goes first, since the scene in it still uses the sprite frames and the game
    // instance. The folder is deleted last, once the store no longer points at it.
    ~WindowWorld() {
        engine::Runtime::instance().reset();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        GameInstance::DestroyInstance();
        engine::KeyValueStore::instance().setStorageFolder("");
        if (!m_settings.empty()) {
            std::filesystem::remove_all(m_settings);
        }
    }
    // A copy would reset the same singletons and delete the same folder a second time.
    WindowWorld(const WindowWorld&) = delete;
    WindowWorld& operator=(const WindowWorld&) = delete;

    static void step() { engine::Runtime::instance().step(kFrame); }

    // Opens the window as the in-game scene does and runs its first frame; closes it untimed.
    void measureOpening(benchmark::State& state, const std::function<engine::Node*()>& create,
                        std::vector<double>& ms) {
        // The library chooses the number of passes. Each pass also adds one sample of its own to
        // ms, because the report in main needs a median and a slowest value.
        for (auto _ : state) {
            const auto begin = std::chrono::steady_clock::now();
            engine::Node* window = create();
            manager->AddToViewport(window, 10000);
            step();
            ms.push_back(msSince(begin));
            // The sample is already taken, so the pause concerns only the library's clock. The
            // extra step runs a frame without the window before the next one opens.
            state.PauseTiming();
            window->removeFromParent();
            step();
            state.ResumeTiming();
        }
    }

    // Not deleted by this class: it belongs to the scene and must not be used once the runtime has
    // been reset.
    GameManager* manager = nullptr;

private:
    std::string m_settings;
};

// Samples by description. The key is printed in the report and also searched by targetOf, so
// rewording one can change its target. Entries outlive a benchmark function, so when the library
// calls it again with more iterations the samples add up.
std::map<std::string, std::vector<double>> g_ms;

void BM_OpenLicenseWindow(benchmark::State& state) {
    WindowWorld world;
    world.measureOpening(
        state, [] { return WLicenseWindow::create(); }, g_ms["opening the licence window"]);
}
BENCHMARK(BM_OpenLicenseWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Holds one simulated finger on the page and moves it up by a fixed distance each frame, taking a
// new hold whenever it would leave the view.
void BM_ScrollLicense(benchmark::State& state) {
    const auto pointsPerFrame = static_cast<float>(state.range(0));
    WindowWorld world;
    WLicenseWindow* window = WLicenseWindow::create();
    world.manager->AddToViewport(window, 10000);
    engine::HtmlView* page = window->getHtmlView();
    page->setScrollOffset(page->getPageHeight() / 2.0f);
    WindowWorld::step();
    const engine::ScreenPoint centre = page->convertToWorldSpace(
        engine::ScreenPoint(page->getContentSize().width / 2.0f, page->getContentSize().height / 2.0f));
    // The finger stays 10 points inside the lower and upper edges, so that each hold begins on the
    // page itself.
    const float lowest = centre.y - page->getContentSize().height / 2.0f + 10.0f;
    const float highest = centre.y + page->getContentSize().height / 2.0f - 10.0f;
    engine::Runtime& runtime = engine::Runtime::instance();
    engine::ScreenPoint finger(centre.x, lowest);
    runtime.injectTouchBegan(finger);
    WindowWorld::step();
    // The cast to int gives "20" rather than "20.000000" in the key.
    std::vector<double>& ms = g_ms[std::to_string(static_cast<int>(pointsPerFrame)) +
                                   " points a frame: one scrolled frame of the licence page"];
    const float startOffset = page->getScrollOffset();
    for (auto _ : state) {
        // Checked before the move. With a view from 0 to 800, the finger travels between 10 and
        // 790: at 150 points a frame it makes five moves, to 760, and then takes a new hold
        // because 910 would be too high.
        if (finger.y + pointsPerFrame > highest) {
            // The finger lifts and takes hold again lower down, untimed.
            state.PauseTiming();
            runtime.injectTouchEnded(finger);
            finger.y = lowest;
            runtime.injectTouchBegan(finger);
            WindowWorld::step();
            state.ResumeTiming();
        }
        finger.y += pointsPerFrame;
        const auto begin = std::chrono::steady_clock::now();
        runtime.injectTouchMoved(finger);
        WindowWorld::step();
        ms.push_back(msSince(begin));
    }
    // The net distance shows whether the drag really moved the page; a value near zero would mean
    // that idle frames were timed.
    state.counters["points_scrolled"] = page->getScrollOffset() - startOffset;
    state.counters["labels"] = static_cast<double>(page->getPage()->getChildrenCount());
}
// A fixed count makes the finger's travel the same in every run: 30000 points at 20 a frame,
// 225000 at 150.
BENCHMARK(BM_ScrollLicense)->Arg(20)->Arg(150)->Unit(benchmark::kMicrosecond)->Iterations(1500);

void BM_OpenOptionsWindow(benchmark::State& state) {
    WindowWorld world;
    world.measureOpening(
        state, [] { return WOptionWindow::create(); }, g_ms["opening the options window"]);
}
BENCHMARK(BM_OpenOptionsWindow)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_OpenLogWindow(benchmark::State& state) {
    WindowWorld world;
    world.measureOpening(
        state, [] { return WLogWindow::create(); }, g_ms["opening the history window (100 lines)"]);
}
BENCHMARK(BM_OpenLogWindow)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Picks the target in milliseconds from words in the key. The scrolling keys say "licence page",
// not "licence window", so they pass the first test and get 1 ms; keys matching neither get 5 ms.
double targetOf(const std::string& what) {
    if (what.find("licence window") != std::string::npos) {
        return 100.0;
    }
    return what.find("scrolled frame") != std::string::npos ? 1.0 : 5.0;
}

} // namespace

int main(int argc, char** argv) {
    bench::runBenchmarks(argc, argv);
    for (const auto& [what, ms] : g_ms) {
        // Looking up a key in g_ms creates its entry before a sample exists, and the maximum of an
        // empty list must not be dereferenced.
        if (ms.empty()) {
            continue;
        }
        const double median = bench::medianOf(ms);
        const double target = targetOf(what);
        std::printf("bench_windows: %s: median %.3f ms, slowest %.3f ms over %zu (target <= %.0f ms): %s\n",
                    what.c_str(), median, *std::max_element(ms.begin(), ms.end()), ms.size(), target,
                    bench::verdict(median <= target));
    }
    // A missed target shows only in the printed verdict; it does not change the exit status.
    return 0;
}
