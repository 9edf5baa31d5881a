/*
 * Takes the game from launch to a playable floor and then plays it by taps and stepped frames.
 * Waiting is done by conditions with a time limit, checked against the live scene, and the manager
 * and the player are looked up afresh at each call, so nothing goes stale when a scene or floor is
 * replaced. Cells and map tiles count differently: a cell's y halved is its map row.
 */
#include "integration/RunWorld.h"

#include "Engine/Runtime/Runtime.h"
#include "Game/GameFunctions.h"
#include "Game/Object/Map.h"
#include "Game/RandomSeed.h"
#include "Game/Scene/GameApplication.h"
#include "Game/Scene/SplashScene.h"
#include "Game/Scene/TitleScene.h"
#include "Game/Widget/WMoveFloorView.h"

#include <algorithm>

namespace runtest {

namespace {

constexpr int kStairs = 2;
const eDirection kDirections[] = {eDirection::left_back,  eDirection::back,  eDirection::right_back,
                                  eDirection::left_front, eDirection::front, eDirection::right_front};

} // namespace

void RunWorld::SetUp() {
    ScreenWorld::SetUp();
    // Seeding comes last, so draws made by the base set-up do not shift the run's.
    SeedAllRandom(kSeed);
}

void RunWorld::tapThroughSplashAndTitle() {
    stepSeconds(0.6);
    tap(centre());
    ASSERT_TRUE(stepUntil([this]() { return running<TitleScene>() != nullptr; }, 2.0));
    stepSeconds(0.6);
    tap(centre());
}

void RunWorld::enterDungeon() {
    engine::Runtime::instance().launch(std::make_unique<GameApplication>());
    ASSERT_NE(running<SplashScene>(), nullptr);
    // An ASSERT in a helper only leaves that helper; this wrapper stops here too.
    ASSERT_NO_FATAL_FAILURE(tapThroughSplashAndTitle());
    ASSERT_TRUE(stepUntil([this]() { return dungeon() != nullptr; }, 2.0));
    ASSERT_TRUE(waitForPlay());
    ASSERT_NE(player(), nullptr);
}

bool RunWorld::waitForPlay() {
    // Without these frames the check below could find no transition yet and end the wait at once.
    stepFrames(3); // the transition appears on the scene's first frames
    return stepUntil(
        [this]() {
            const InGameScene* scene = dungeon();
            if (!scene) {
                return false;
            }
            const std::vector<engine::Node*>& children = scene->getChildren();
            return std::none_of(children.begin(), children.end(), [](engine::Node* child) {
                return dynamic_cast<WMoveFloorView*>(child) != nullptr;
            });
        },
        12.0);
}

GameManager* RunWorld::manager() const {
    const InGameScene* scene = dungeon();
    return scene ? scene->getGameManager() : nullptr;
}

// The player is the first entry of the actor list. The result is null without a dungeon, with an
// empty list, or when that entry is null.
Actor* RunWorld::player() const {
    GameManager* game = manager();
    std::vector<Actor*> actors;
    if (game) {
        game->GetAllActor(actors);
    }
    return actors.empty() ? nullptr : actors.front();
}

// The field layer moves with the camera, so a point is good only until the next scroll.
engine::ScreenPoint RunWorld::screenPointOf(const Vec2i& target) const {
    engine::ScreenPoint position;
    CalcIndexToPosition(position, target);
    return dungeon()->getFieldLayer()->convertToWorldSpace(position);
}

void RunWorld::tapCell(const Vec2i& target) {
    tap(screenPointOf(target));
}

bool RunWorld::stepUntilIdle() {
    return stepUntil([this]() {
        std::vector<Actor*> actors;
        manager()->GetAllActor(actors);
        // Both must hold: no action still running and no actor midway through its own. Null
        // entries count as finished.
        return manager()->getNumberOfRunningActions() == 0 &&
               std::all_of(actors.begin(), actors.end(),
                           [](const Actor* a) { return !a || a->IsActionFinished(); });
    });
}

void RunWorld::teleport(Actor* actor, const Vec2i& target) {
    engine::ScreenPoint position;
    CalcIndexToPosition(position, target);
    actor->setPosition(position);
    actor->UpdateCurrentIndex(engine::ScreenPoint());
}

void RunWorld::clearEnemies() {
    manager()->ClearEnemyActor();
}

// Directions are tried in a fixed order, so the same floor gives the same answer. Callers that
// need a real step compare the result with the cell they passed.
Vec2i RunWorld::freeNeighbour(const Vec2i& of) const {
    const Map* map = manager()->GetMapInstance();
    for (const eDirection direction : kDirections) {
        const Vec2i next = of + CalcDirectionToMapOffset(direction);
        if (map->CanMoved(next.x, next.y) && map->GetType(next.x, next.y / 2) != kStairs) {
            return next;
        }
    }
    return of;
}

Vec2i RunWorld::stairsCell() const {
    const Map* map = manager()->GetMapInstance();
    for (int column = 0; column < Map::kColumns; ++column) {
        for (int row = 0; row < Map::kRows; ++row) {
            if (map->GetType(column, row) == kStairs) {
                return Map::CellOf(column, row);
            }
        }
    }
    return Vec2i(-1, -1);
}

Actor* RunWorld::enemyAt(const std::string& id, const Vec2i& target) {
    tEnemyInitialData data;
    data.ID = id;
    data.column = target.x;
    // A cell y of 9 gives row 4.
    data.row = target.y / 2;
    return manager()->GetMapInstance()->spawnEnemy(&data);
}

} // namespace runtest
