/*
 * Sets up a running dungeon for a benchmark and takes it down again. The constructor prepares the
 * process-wide runtime, asset paths, storage and random seed; enter() or populate() then brings up
 * the in-game scene, and the destructor undoes the set-up. The static helpers look the scene up in
 * the Runtime rather than in a member, so they work on whatever is running at that moment. As all
 * this state is shared, two worlds must not be alive at once: the second would reset the runtime
 * under the first.
 */
#pragma once

// The real in-game scene for the benchmarks that measure it: the shipped files, settings in a
// throw-away folder, every draw seeded.
#include "GlNoop.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Assets/TextureCache.h"
#include "Engine/Backends/Gl/GlRenderer.h"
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

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bench {

constexpr double kFrame = 1.0 / 30.0;
constexpr uint32_t kSeed = 7;

inline double millisecondsSince(std::chrono::steady_clock::time_point begin) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

// Settings in a throw-away folder, the shipped files, every draw seeded.
class DungeonWorld {
public:
    explicit DungeonWorld(std::unique_ptr<engine::Backend> backend) {
        std::string folder =
            (std::filesystem::temp_directory_path() / "gloomhold-bench-dungeon-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, hence the mutable string. When it
        // fails, m_settings stays empty and ready() says so.
        if (mkdtemp(folder.data())) {
            m_settings = folder;
        }
        engine::Runtime& runtime = engine::Runtime::instance();
        runtime.reset();
        runtime.setBackend(std::move(backend));
        runtime.setFrameInterval(kFrame);
        // Paths and storage are set before Config::Initialize, so that anything it reads already
        // comes from these places.
        engine::Assets::instance().setSearchPaths({GLOOMHOLD_RESOURCES});
        engine::KeyValueStore::instance().setStorageFolder(m_settings);
        Config::Initialize();
        // Seeded last, so that a draw made during the set-up cannot shift the sequence the
        // benchmark sees.
        SeedAllRandom(kSeed);
    }
    ~DungeonWorld() {
        engine::Runtime::instance().reset();
        GameInstance::DestroyInstance();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        // The store is pointed elsewhere before its folder is deleted.
        engine::KeyValueStore::instance().setStorageFolder("");
        if (!m_settings.empty()) {
            std::filesystem::remove_all(m_settings);
        }
    }
    // A copy would delete the same folder a second time.
    DungeonWorld(const DungeonWorld&) = delete;
    DungeonWorld& operator=(const DungeonWorld&) = delete;

    bool ready() const { return !m_settings.empty(); }

    static InGameScene* dungeon() {
        engine::Scene* scene = engine::Runtime::instance().getRunningScene();
        // Without a running scene the loop walks an empty vector and the result is null. Only
        // direct children of the running scene are looked at.
        for (engine::Node* child : scene ? scene->getChildren() : std::vector<engine::Node*>()) {
            if (auto* found = dynamic_cast<InGameScene*>(child)) {
                return found;
            }
        }
        return nullptr;
    }
    static bool floorBuilt() {
        const InGameScene* scene = dungeon();
        std::vector<Actor*> actors;
        if (scene && scene->getGameManager()) {
            scene->getGameManager()->GetAllActor(actors);
        }
        // An actor in the manager's list is not enough: the first one must also hang in the scene
        // tree.
        return !actors.empty() && actors.front() && actors.front()->getParent();
    }
    // Needs the in-game scene to be running, as dungeon() is used here without a null test.
    static bool transitionShown() {
        for (engine::Node* child : dungeon()->getChildren()) {
            if (dynamic_cast<WMoveFloorView*>(child)) {
                return true;
            }
        }
        return false;
    }

    // The scene from its creation to the first frame of its first floor.
    static void enter() {
        engine::Runtime& runtime = engine::Runtime::instance();
        runtime.replaceScene(InGameScene::createScene());
        // Waits at most 10 steps, a third of a second of game time. Running out is not reported;
        // floorBuilt() tells whether the floor came up.
        for (int frame = 0; frame < 10 && !floorBuilt(); ++frame) {
            runtime.step(kFrame);
        }
        runtime.step(kFrame);
    }

    // The first floor, played to the end of its transition and filled to the counts given.
    bool populate(size_t enemies, size_t items) {
        // enter() replaces the running scene, so an empty one is started first.
        engine::Runtime::instance().runWithScene(engine::Scene::create());
        enter();
        // 400 steps of 1/30 s allow the transition about 13 seconds of game time; one that lasts
        // longer makes the result false.
        for (int frame = 0; frame < 400 && transitionShown(); ++frame) {
            engine::Runtime::instance().step(kFrame);
        }
        GameManager* manager = dungeon()->getGameManager();
        Map* map = manager->GetMapInstance();
        std::vector<Actor*> actors;
        manager->GetAllActor(actors);
        // One actor in the list is not counted as an enemy. With 6 actors and 20 enemies wanted,
        // count runs from 5 to 19 and 15 are spawned. A floor that already has more keeps them.
        for (size_t count = actors.size() - 1; count < enemies; ++count) {
            map->spawnEnemy(nullptr);
        }
        for (size_t count = map->getItems().size(); count < items; ++count) {
            map->dropItem(Map::kAnyRoomCell, "");
        }
        manager->GetAllActor(actors);
        // The loops count calls, not successes, so the result is judged from the lists themselves;
        // the + 1 is again the actor that is no enemy.
        return !transitionShown() && actors.size() >= enemies + 1 && map->getItems().size() >= items;
    }

    // As after the title: nothing of the dungeon is loaded yet.
    static void forgetLoadedFiles() {
        GameInstance::DestroyInstance();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        // Textures have a cache of their own; left there, they would spare the next load part of
        // the work being measured.
        engine::TextureCache::instance().removeAll();
    }

    static void logThreeLines() {
        GameManager* manager = dungeon()->getGameManager();
        for (const char* item : {"ポーション", "ダーツ", "短剣"}) {
            manager->LogMessage("3", {{"<ItemName>", item}});
        }
    }

private:
    // Empty when no folder could be made; ready() and the destructor both go by that.
    std::string m_settings;
};

// A GL renderer on a GL whose entry points do nothing: textures are decoded and uploaded, and draw
// calls counted, without a window.
inline std::unique_ptr<engine::Backend> noopGlBackend() {
    std::unique_ptr<engine::GlRenderer> renderer = engine::GlRenderer::create(&engine::bench::loadNoopGl);
    if (!renderer) {
        // Failure is passed on as null, which the caller has to test for before building a
        // DungeonWorld on it.
        return nullptr;
    }
    return std::make_unique<engine::bench::NoopGlBackend>(std::move(renderer), engine::Size(640, 960));
}

} // namespace bench
