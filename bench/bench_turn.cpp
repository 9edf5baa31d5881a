// One full turn of the turn loop, headless: the player and 20 enemies each take a step (action time
// 0, so every step ends on the next frame), from the player's decision through the turn end, frames
// drawn by the null renderer. The walkers are a component of this program that steps back and forth.
// Target: median <= 0.5 ms per turn.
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
#include "Game/TObjectFactory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kTargetMs = 0.5;
constexpr int kEnemies = 20;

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

// The shipped characters with the walker as their behaviour.
std::string writeCharacters() {
    std::string folder = (std::filesystem::temp_directory_path() / "gloomhold-bench-turn-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        return std::string();
    }
    std::filesystem::create_directories(std::filesystem::path(folder) / "DataList");
    std::ofstream csv(std::filesystem::path(folder) / "DataList" / "CharacterParameter.csv");
    csv << "ID,DisplayName,OverlayColor,DamageEffectName,EvolveFrom,EvolveTo,HP,Attack,Defense,EXP,Power,"
           "ActionEnergyCureValue,ComponentName,ActionFilePath,DefaultImageName,InventorySize\n"
           "Player,P,0;0;0,DamageEffect_Slash,None,None,15,4,0,0,8,10,bench_walker,ActionList/Player.json,"
           "Player_front_wait_1.png,24\n"
           "Slime,S,0;30;60,DamageEffect_Blow,None,None,8,0,0,2,0,10,bench_walker,ActionList/Slime.json,"
           "Slime_front_wait_1.png,0\n";
    return folder;
}

std::vector<double> g_turnMs;

void BM_Turn(benchmark::State& state) {
    const std::string data = writeCharacters();
    if (data.empty()) {
        state.SkipWithError("no temporary folder for the character table");
        return;
    }
    engine::Runtime& runtime = engine::Runtime::instance();
    runtime.reset();
    engine::Assets::instance().setSearchPaths({data, GLOOMHOLD_RESOURCES});
    engine::KeyValueStore::instance().setStorageFolder(data);
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Texture/SpriteSheet/InGameScene.plist",
                                                                 "Texture/SpriteSheet/InGameScene.png");
    engine::Scene* scene = engine::Scene::create();
    runtime.runWithScene(scene);
    GameManager* manager = GameManager::create();
    scene->addChild(manager, 0, "GameManager");
    manager->SetActionSecond(0.0f);
    int turns = 0;
    manager->TurnEndedEvent += [&turns](int) { ++turns; };

    std::vector<Actor*> actors;
    for (int i = 0; i <= kEnemies; ++i) {
        Actor* actor = manager->AddActor(i == 0 ? "Player" : "Slime");
        engine::ScreenPoint position;
        CalcIndexToPosition(position, Vec2i(1 + (i % 7) * 2, 6 + (i / 7) * 8));
        actor->setPosition(position);
        actor->UpdateCurrentIndex(engine::ScreenPoint());
        actor->cureActionEnergy();
        scene->addChild(actor);
        scene->addChild(actor->GetShadowSprite(), 1);
        actors.push_back(actor);
    }
    // The player's decision starts the first turn; every later turn starts from the turn end.
    actors.front()->RequestActionResponseEvent(0);
    runtime.step(1.0 / 60.0);

    const uint64_t firstFrame = runtime.getFrameCount();
    const int firstTurn = turns;
    for (auto _ : state) {
        const int before = turns;
        const auto start = std::chrono::steady_clock::now();
        while (turns == before) {
            runtime.step(1.0 / 60.0);
        }
        const auto end = std::chrono::steady_clock::now();
        g_turnMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    state.counters["actors"] = static_cast<double>(actors.size());
    state.counters["frames_per_turn"] =
        static_cast<double>(runtime.getFrameCount() - firstFrame) / std::max(1, turns - firstTurn);
    runtime.reset();
    GameInstance::DestroyInstance();
    engine::KeyValueStore::instance().setStorageFolder("");
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_Turn)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    engine::setLogQuiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_turnMs.empty()) {
        return 0;
    }
    std::sort(g_turnMs.begin(), g_turnMs.end());
    const double median = g_turnMs[g_turnMs.size() / 2];
    std::printf("bench_turn: median %.3f ms per turn over %zu turns, 1 player and %d enemies walking "
                "(target <= %.1f ms): %s\n",
                median, g_turnMs.size(), kEnemies, kTargetMs, median <= kTargetMs ? "met" : "MISSED");
    return 0;
}
