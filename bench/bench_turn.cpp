// One full turn of the turn loop, headless, from the decision through the turn end, frames drawn by
// the null renderer and action time 0 (every step ends on the next frame):
// - BM_Turn: the player and 20 enemies each take a step. The walkers are a component of this
//   program that steps back and forth.
// - BM_TurnSimpleEnemies: the player steps back and forth among 20 SimpleEnemy enemies on an open
//   floor, 10 within chase range (2 to 10 steps: six route searches each) and 10 beyond it
//   (wandering). At every turn end the enemies go back to their cells, so every turn searches the
//   same routes; that reset is timed with the turn.
// Target: median <= 0.5 ms per turn.
#include "BenchmarkRun.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Game/Component/Actor/ActorComponent.h"
#include "Game/GameInstance.h"
#include "Game/GridFunctions.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/Map.h"
#include "Game/TObjectFactory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kTargetMs = 0.5;
constexpr int kEnemies = 20;
const Vec2i kPlayerCell(8, 38);

// Steps to the upper-right neighbour and back, turn after turn, deciding at once.
class BenchWalker : public ActorComponent {
public:
    static BenchWalker* create() { return engine::makeObject<BenchWalker>(); }
    eComponentType GetComponentType() const override { return eComponentType::ActionControl; }
    void ExecAction() override {
        Actor* actor = getParentActor();
        const engine::ScreenPoint step =
            m_out ? engine::ScreenPoint(82.0f, 31.0f) : engine::ScreenPoint(-82.0f, -31.0f);
        m_out = !m_out;
        actor->SetActionTime(0.0f);
        actor->UpdateCurrentIndex(step);
        actor->MoveBy(step);
    }

private:
    bool m_out = true;
};

const std::string kWalkerName = TObjectFactory<ActorComponent*>::getInstance()->Register(
    "bench_walker", []() -> ActorComponent* { return BenchWalker::create(); });

// The shipped characters with the walker as the behaviour of "Player" and "Slime", and "Chaser"
// driven by SimpleEnemy; no floor spawns enemies of its own.
std::string writeData() {
    std::string folder = (std::filesystem::temp_directory_path() / "gloomhold-bench-turn-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        return std::string();
    }
    const std::filesystem::path lists = std::filesystem::path(folder) / "DataList";
    std::filesystem::create_directories(lists);
    std::ofstream(lists / "CharacterParameter.csv")
        << "ID,DisplayName,OverlayColor,DamageEffectName,EvolveFrom,EvolveTo,HP,Attack,Defense,EXP,Power,"
           "ActionEnergyCureValue,ComponentName,ActionFilePath,DefaultImageName,InventorySize\n"
           "Player,P,0;0;0,DamageEffect_Slash,None,None,15,4,0,0,8,10,bench_walker,ActionList/Player.json,"
           "Player_front_wait_1.png,24\n"
           "Slime,S,0;30;60,DamageEffect_Blow,None,None,8,0,0,2,0,10,bench_walker,ActionList/Slime.json,"
           "Slime_front_wait_1.png,0\n"
           "Chaser,C,0;30;60,DamageEffect_Blow,None,None,8,0,0,2,0,10,SimpleEnemy,ActionList/Slime.json,"
           "Slime_front_wait_1.png,0\n";
    std::ofstream(lists / "EnemySpawnTable.csv") << "FloorID,SpawnEnemyIds\n";
    return folder;
}

engine::ScreenPoint positionOf(const Vec2i& cell) {
    engine::ScreenPoint position;
    CalcIndexToPosition(position, cell);
    return position;
}

void moveTo(Actor* actor, const Vec2i& cell) {
    actor->setPosition(positionOf(cell));
    actor->UpdateCurrentIndex(engine::ScreenPoint());
}

// A running scene with a game manager whose actors stand on the given cells, actor 0 the player.
class TurnWorld {
public:
    bool build(const std::vector<std::pair<std::string, Vec2i>>& actors) {
        m_data = writeData();
        if (m_data.empty()) {
            return false;
        }
        engine::Runtime& runtime = engine::Runtime::instance();
        runtime.reset();
        engine::Assets::instance().setSearchPaths({m_data, GLOOMHOLD_RESOURCES});
        engine::KeyValueStore::instance().setStorageFolder(m_data);
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Texture/SpriteSheet/InGameScene.plist",
                                                                     "Texture/SpriteSheet/InGameScene.png");
        engine::Scene* scene = engine::Scene::create();
        runtime.runWithScene(scene);
        manager = GameManager::create();
        scene->addChild(manager, 0, "GameManager");
        manager->SetActionSecond(0.0f);
        subscriptions += manager->TurnEndedEvent.Subscribe([this](int) { ++turns; });
        for (const auto& [id, cell] : actors) {
            Actor* actor = manager->AddActor(id);
            moveTo(actor, cell);
            actor->cureActionEnergy();
            scene->addChild(actor);
            scene->addChild(actor->GetShadowSprite(), 1);
            this->actors.push_back(actor);
        }
        return true;
    }

    // The player's decision starts the first turn; every later turn starts from the turn end.
    void start() {
        actors.front()->RequestActionResponseEvent(0);
        engine::Runtime::instance().step(1.0 / 60.0);
    }

    void measure(benchmark::State& state, std::vector<double>& turnMs) {
        engine::Runtime& runtime = engine::Runtime::instance();
        const uint64_t firstFrame = runtime.getFrameCount();
        const int firstTurn = turns;
        for (auto _ : state) {
            const int before = turns;
            const auto begin = std::chrono::steady_clock::now();
            while (turns == before) {
                runtime.step(1.0 / 60.0);
            }
            const auto end = std::chrono::steady_clock::now();
            turnMs.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
        }
        state.counters["actors"] = static_cast<double>(actors.size());
        state.counters["frames_per_turn"] =
            static_cast<double>(runtime.getFrameCount() - firstFrame) / std::max(1, turns - firstTurn);
    }

    ~TurnWorld() {
        engine::Runtime::instance().reset();
        GameInstance::DestroyInstance();
        engine::KeyValueStore::instance().setStorageFolder("");
        if (!m_data.empty()) {
            std::filesystem::remove_all(m_data);
        }
    }

    GameManager* manager = nullptr;
    std::vector<Actor*> actors;
    int turns = 0;
    TSubscriptions subscriptions;

private:
    std::string m_data;
};

std::map<std::string, std::vector<double>> g_turnMs;

void BM_Turn(benchmark::State& state) {
    std::vector<std::pair<std::string, Vec2i>> actors;
    for (int i = 0; i <= kEnemies; ++i) {
        actors.emplace_back(i == 0 ? "Player" : "Slime", Vec2i(1 + (i % 7) * 2, 6 + (i / 7) * 8));
    }
    TurnWorld world;
    if (!world.build(actors)) {
        state.SkipWithError("no temporary folder for the data tables");
        return;
    }
    world.start();
    world.measure(state, g_turnMs["1 player and 20 enemies walking"]);
}
BENCHMARK(BM_Turn)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_TurnSimpleEnemies(benchmark::State& state) {
    // 2 to 10 steps from the player: chasing.
    const std::vector<Vec2i> near = {{8, 42}, {8, 34}, {5, 39},  {11, 37}, {8, 48},
                                     {8, 28}, {4, 32}, {13, 43}, {8, 56},  {8, 20}};
    // 11 steps or more: wandering.
    const std::vector<Vec2i> far = {{0, 0},  {4, 0},  {10, 0},  {16, 0},  {2, 10},
                                    {0, 74}, {6, 74}, {12, 74}, {16, 74}, {14, 66}};
    std::vector<std::pair<std::string, Vec2i>> actors = {{"Player", kPlayerCell}};
    for (const Vec2i& cell : near) {
        const int distance = DistanceMapIndex(cell, kPlayerCell);
        if (distance < 2 || distance > 10) {
            state.SkipWithError("a chaser stands outside chase range");
            return;
        }
        actors.emplace_back("Chaser", cell);
    }
    for (const Vec2i& cell : far) {
        if (DistanceMapIndex(cell, kPlayerCell) <= 10) {
            state.SkipWithError("a wanderer stands within chase range");
            return;
        }
        actors.emplace_back("Chaser", cell);
    }
    TurnWorld world;
    if (!world.build(actors)) {
        state.SkipWithError("no temporary folder for the data tables");
        return;
    }
    world.manager->GetMapInstance()->SetMapData(
        std::vector<std::vector<int>>(Map::kRows, std::vector<int>(Map::kColumns, 3)), kPlayerCell.x,
        kPlayerCell.y / 2);
    const TSubscription keepInPlace = world.manager->TurnEndedEvent.Subscribe([&world, &actors](int) {
        for (size_t i = 1; i < actors.size(); ++i) {
            moveTo(world.actors[i], actors[i].second);
        }
    });
    world.start();
    world.measure(state, g_turnMs["1 player and 20 SimpleEnemy (10 chasing, 10 wandering)"]);
}
BENCHMARK(BM_TurnSimpleEnemies)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    bench::runBenchmarks(argc, argv);
    for (const auto& [what, turnMs] : g_turnMs) {
        if (turnMs.empty()) {
            continue;
        }
        const double median = bench::medianOf(turnMs);
        std::printf("bench_turn: median %.3f ms per turn over %zu turns, %s (target <= %.1f ms): %s\n",
                    median, turnMs.size(), what.c_str(), kTargetMs, bench::verdict(median <= kTargetMs));
    }
    return 0;
}
