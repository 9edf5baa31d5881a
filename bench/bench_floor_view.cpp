// The floor view as the dungeon screen shows it: a generated floor with its items and enemies on the
// field layer, the camera on the player's start cell, the minimap at the bottom centre, drawn by the
// GL renderer from the shipped sheets.
//  - BM_FloorViewDrawCalls, on Mesa's software GL through an offscreen SDL window: the draw calls of
//    the floor and the minimap alone, over 20 generated floors, as a phone (640 x 1138 design points
//    visible) shows them. The whole dungeon screen's target is <= 6 draw calls.
//  - BM_FloorViewFrame, on a GL whose entry points do nothing: the CPU time of a frame of a standing
//    floor (only the stairs animate), against the engine's target for a dungeon screen, <= 2 ms.
#include "BenchmarkRun.h"
#include "GlNoop.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/NullAudio.h"
#include "Engine/Backends/Gl/GlRenderer.h"
#include "Engine/Backends/Sdl/SdlBackend.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Game/Config.h"
#include "Game/GameFunctions.h"
#include "Game/GameInstance.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/Map.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr int kTargetDrawCalls = 6;
constexpr double kTargetMs = 2.0;
constexpr int kFloors = 20;
const Size kPhone(640, 1138);

// The in-game scene's floor half: its sheets, the game manager, the field layer, the minimap and the
// player, on the shipped data.
class FloorScreen {
public:
    explicit FloorScreen(std::unique_ptr<Backend> backend) {
        Runtime& runtime = Runtime::instance();
        runtime.reset();
        runtime.setBackend(std::move(backend));
        Assets::instance().setSearchPaths({GLOOMHOLD_RESOURCES});
        std::string folder =
            (std::filesystem::temp_directory_path() / "gloomhold-bench-floor-XXXXXX").string();
        m_settings = mkdtemp(folder.data()) ? folder : std::string();
        KeyValueStore::instance().setStorageFolder(m_settings);
        setAudio(std::make_unique<NullAudio>());
        Config::Initialize();
        for (const char* sheet :
             {"ItemIcons", "InGameScene", "Maptip", "MoveFloor", "DamageEffect", "StatusEffect"}) {
            const std::string base = std::string("Texture/SpriteSheet/") + sheet;
            SpriteFrameCache::instance().addSpriteFramesWithFile(base + ".plist", base + ".png");
        }
        Scene* scene = Scene::create();
        runtime.runWithScene(scene);
        manager = GameManager::create();
        scene->addChild(manager, 0, "GameManager");
        m_field = Node::create();
        scene->addChild(m_field, 1);
        m_miniMap = Node::create();
        m_miniMap->setAnchorPoint(ScreenPoint(0.5f, 0.0f));
        m_miniMap->setPosition(
            CalcPosition(ScreenPoint(0.0f, 32.0f), nullptr, eOriginPositionType::BottomCenter));
        scene->addChild(m_miniMap, 3);
        m_player = manager->AddActor("Player");
    }
    ~FloorScreen() {
        Runtime::instance().reset();
        GameInstance::DestroyInstance();
        SpriteFrameCache::instance().removeSpriteFrames();
        KeyValueStore::instance().setStorageFolder("");
        if (!m_settings.empty()) {
            std::filesystem::remove_all(m_settings);
        }
    }
    bool ready() const { return m_player != nullptr && !m_settings.empty(); }

    // A new floor, as the in-game scene builds the next one.
    void newFloor() {
        manager->ClearEnemyActor();
        manager->GetMapInstance()->ClearItem();
        m_field->removeAllChildren();
        m_miniMap->removeAllChildren();
        m_miniMap->addChild(Node::create(), 4, "enemyLayer");
        Map* map = manager->GetMapInstance();
        map->InitializeMapData();
        map->InitializeView(m_field, m_miniMap);
        int x = 0;
        int y = 0;
        map->GetStartIndex(x, y);
        ScreenPoint at;
        CalcIndexToPosition(at, Vec2i(x, y));
        m_player->setPosition(at);
        m_player->UpdateCurrentIndex(ScreenPoint());
        m_field->addChild(m_player);
        m_field->addChild(m_player->GetShadowSprite(), 1);
        const Size visible = GetVisibleSize();
        m_field->setPosition(visible.width / 2.0f - at.x, visible.height / 2.0f - at.y);
        map->UpdateMiniMap();
    }

    GameManager* manager = nullptr;

private:
    std::string m_settings;
    Node* m_field = nullptr;
    Node* m_miniMap = nullptr;
    Actor* m_player = nullptr;
};

std::vector<double> g_drawCalls;
std::vector<double> g_frameMs;

void BM_FloorViewDrawCalls(benchmark::State& state) {
    SdlWindowOptions options;
    options.width = static_cast<int>(kPhone.width);
    options.height = static_cast<int>(kPhone.height);
    std::unique_ptr<SdlBackend> backend = SdlBackend::create(options);
    if (!backend) {
        state.SkipWithError("no GL context (run with SDL_VIDEODRIVER=offscreen where there is no display)");
        return;
    }
    FloorScreen screen(std::move(backend));
    if (!screen.ready()) {
        state.SkipWithError("the floor screen could not be built");
        return;
    }
    for (auto _ : state) {
        screen.newFloor();
        Runtime::instance().step(1.0 / 30.0); // uploads and sorting
        Runtime::instance().step(1.0 / 30.0);
        g_drawCalls.push_back(Runtime::instance().getBackend().getRenderer().lastFrameStats().drawCalls);
    }
}
BENCHMARK(BM_FloorViewDrawCalls)->Unit(benchmark::kMillisecond)->Iterations(kFloors);

void BM_FloorViewFrame(benchmark::State& state) {
    std::unique_ptr<GlRenderer> renderer = GlRenderer::create(&engine::bench::loadNoopGl);
    if (!renderer) {
        state.SkipWithError("the renderer does not start on the no-op GL");
        return;
    }
    FloorScreen screen(std::make_unique<engine::bench::NoopGlBackend>(std::move(renderer), kPhone));
    if (!screen.ready()) {
        state.SkipWithError("the floor screen could not be built");
        return;
    }
    screen.newFloor();
    Runtime::instance().step(1.0 / 30.0);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Runtime::instance().step(1.0 / 30.0);
        const auto end = std::chrono::steady_clock::now();
        g_frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
}
BENCHMARK(BM_FloorViewFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    ::bench::runBenchmarks(argc, argv);
    if (!g_drawCalls.empty()) {
        std::vector<double> sorted = g_drawCalls;
        std::sort(sorted.begin(), sorted.end());
        const double median = ::bench::medianOf(g_drawCalls);
        std::printf(
            "bench_floor_view: floor and minimap on Mesa, %zu floors: %.0f to %.0f draw calls, median %.0f "
            "(whole dungeon screen target <= %d): %s\n",
            sorted.size(), sorted.front(), sorted.back(), median, kTargetDrawCalls,
            ::bench::verdict(sorted.back() <= kTargetDrawCalls));
    }
    if (!g_frameMs.empty()) {
        const double median = ::bench::medianOf(g_frameMs);
        std::printf(
            "bench_floor_view: median %.3f ms per frame of a standing floor on the no-op GL over %zu frames "
            "(target <= %.1f ms): %s\n",
            median, g_frameMs.size(), kTargetMs, ::bench::verdict(median <= kTargetMs));
    }
    return 0;
}
