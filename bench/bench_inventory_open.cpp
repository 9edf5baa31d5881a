// Opening the inventory drawer: building WInventory (the drawer, its 24 rows, title and buttons) for
// a player whose 24 slots are all taken, the list's refresh from InventoryChangedEvent, and the first
// frame that shows it. Two ways:
//  - headless, null renderer: building, laying the texts out and the frame's scene walk;
//  - the GL renderer on a GL whose entry points do nothing: the same plus rasterising every text
//    and batching the quads, everything but the driver.
// Target: median <= 5 ms.
#include "BenchmarkRun.h"
#include "DungeonWorld.h"
#include "GlNoop.h"

#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Backends/Gl/GlRenderer.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "Game/Widget/WInventory.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kTargetMs = 5.0;
constexpr double kFrame = 1.0 / 60.0;
// Kinds of every item type, so that rows with and without amounts, long and short names are built.
const std::vector<std::string> kKinds = {"1002", "2003", "3001", "3004", "4001", "5001",
                                         "6001", "7002", "8001", "9001", "9005", "1005"};

// The in-game scene's part that the drawer needs: the sheets, the game manager and the player,
// carrying 24 items, in the benchmarks' dungeon world (shipped files, settings thrown away).
class InventoryWorld {
public:
    explicit InventoryWorld(std::unique_ptr<engine::Backend> backend) : m_world(std::move(backend)) {}

    bool build() {
        if (!m_world.ready()) {
            return false;
        }
        for (const char* sheet : {"InGameScene", "ItemIcons"}) {
            const std::string base = std::string("Texture/SpriteSheet/") + sheet;
            engine::SpriteFrameCache::instance().addSpriteFramesWithFile(base + ".plist", base + ".png");
        }
        engine::Runtime& runtime = engine::Runtime::instance();
        scene = engine::Scene::create();
        runtime.runWithScene(scene);
        manager = GameManager::create();
        scene->addChild(manager, 0, "GameManager");
        Actor* player = manager->AddActor("Player");
        if (!player) {
            return false;
        }
        scene->addChild(player);
        for (int i = 0; i < 24; ++i) {
            player->AddItem(
                manager->CreateItem(kKinds[static_cast<size_t>(i) % kKinds.size()], 1 + i % 5, 0));
        }
        std::vector<tUUID> slots;
        player->GetAllItemIds(slots);
        runtime.step(kFrame);
        return slots.size() == 24 && slots.back() != tUUID();
    }

    void measure(benchmark::State& state, std::vector<double>& openMs) {
        engine::Runtime& runtime = engine::Runtime::instance();
        for (auto _ : state) {
            const auto begin = std::chrono::steady_clock::now();
            WInventory* inventory = WInventory::create();
            scene->addChild(inventory, 5);
            manager->InventoryChangedEvent(0);
            runtime.step(kFrame);
            openMs.push_back(bench::millisecondsSince(begin));
            inventory->removeFromParent();
            runtime.step(kFrame); // frees it
        }
    }

    engine::Scene* scene = nullptr;
    GameManager* manager = nullptr;

private:
    bench::DungeonWorld m_world;
};

std::map<std::string, std::vector<double>> g_openMs;

void BM_OpenDrawerHeadless(benchmark::State& state) {
    InventoryWorld world(nullptr);
    if (!world.build()) {
        state.SkipWithError("the player or its 24 items could not be made");
        return;
    }
    world.measure(state, g_openMs["headless"]);
}
BENCHMARK(BM_OpenDrawerHeadless)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_OpenDrawerDrawn(benchmark::State& state) {
    std::unique_ptr<engine::GlRenderer> renderer = engine::GlRenderer::create(&engine::bench::loadNoopGl);
    if (!renderer) {
        state.SkipWithError("the renderer does not start on the no-op GL");
        return;
    }
    InventoryWorld world(
        std::make_unique<engine::bench::NoopGlBackend>(std::move(renderer), engine::Size(640, 960)));
    if (!world.build()) {
        state.SkipWithError("the player or its 24 items could not be made");
        return;
    }
    world.measure(state, g_openMs["drawn on a no-op GL, texts rasterised"]);
}
BENCHMARK(BM_OpenDrawerDrawn)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    bench::runBenchmarks(argc, argv);
    for (const auto& [what, openMs] : g_openMs) {
        if (openMs.empty()) {
            continue;
        }
        const double median = bench::medianOf(openMs);
        std::printf(
            "bench_inventory_open: median %.3f ms to build the drawer with 24 items and show its first "
            "frame over %zu openings, %s (target <= %.1f ms): %s\n",
            median, openMs.size(), what.c_str(), kTargetMs, bench::verdict(median <= kTargetMs));
    }
    return 0;
}
