#include "Game/Object/Map.h"

#include "Engine/Core/Log.h"
#include "Game/GameFunctions.h"
#include "Game/GameInstance.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"

#include <algorithm>

namespace {

constexpr int kSpawnInterval = 20;   // turns between spawns
constexpr int kSpawnMinDistance = 6; // steps from the player, at least
constexpr float kDropChance = 0.8f;  // a death drops loot when GetRandom() reaches this
constexpr int kShadowZ = 1;          // shadows lie above the floor tiles, below everything else

} // namespace

void Map::populateFloor() {
    const int items = m_maze.getInitialItemCount();
    for (int i = 0; i < items; ++i) {
        dropItem(kAnyRoomCell, "");
    }
    for (const tItemInitialData& item : m_maze.getAdditionalItems()) {
        dropItem(CellOf(item.column, item.row), item.ID);
    }
    const int enemies = m_maze.getInitialEnemyCount();
    for (int i = 0; i < enemies; ++i) {
        spawnEnemy(nullptr);
    }
    for (const tEnemyInitialData& enemy : m_maze.getAdditionalEnemies()) {
        spawnEnemy(&enemy);
    }
}

// Every free room cell far enough from the player, drawn from uniformly. Gathering them first ends
// the search on a floor where there is none (a small floor the enemies already fill), where drawing
// until one fits would never end.
bool Map::findSpawnCell(Vec2i& out) const {
    const GameManager* owner = manager();
    if (!owner) {
        return false;
    }
    const std::vector<Actor*> list = actors();
    const Actor* player = list.empty() ? nullptr : list.front();
    std::vector<Vec2i> free;
    for (const Vec2i& cell : m_roomCells) {
        if (!owner->GetActor(cell) &&
            (!player || DistanceMapIndex(cell, player->GetCurrentIndex()) >= kSpawnMinDistance)) {
            free.push_back(cell);
        }
    }
    if (free.empty()) {
        return false;
    }
    out = free[randomInteger() % free.size()];
    return true;
}

Actor* Map::spawnEnemy(const tEnemyInitialData* data) {
    GameManager* owner = manager();
    if (!owner) {
        engine::logAssert("spawnEnemy", "the map belongs to no game manager");
        return nullptr;
    }
    Vec2i cell;
    std::string id;
    if (data) {
        cell = CellOf(data->column, data->row);
        id = data->ID;
    } else {
        tEnemySpawnTable table;
        const GameInstance* game = GameInstance::getInstance();
        const int floor = owner->GetCurrentFloor();
        // A floor that lists nobody gets nobody: the data should avoid it, the game goes on.
        if (!game || !game->FindEnemySpawnTableByFloor(table, floor) || table.SpawnEnemyIds.empty()) {
            engine::logAssert("spawnEnemy", "floor %d lists no enemies to spawn; none appears", floor);
            return nullptr;
        }
        if (!findSpawnCell(cell)) {
            engine::logAssert("spawnEnemy",
                              "no free room cell %d or more steps from the player; none appears",
                              kSpawnMinDistance);
            return nullptr;
        }
        const size_t count = table.SpawnEnemyIds.size();
        id = table.SpawnEnemyIds[std::min(count - 1,
                                          static_cast<size_t>(static_cast<float>(count) * GetRandom()))];
    }
    Actor* actor = owner->AddActor(id);
    if (!actor) {
        return nullptr;
    }
    engine::ScreenPoint position;
    CalcIndexToPosition(position, cell);
    actor->setPosition(position);
    actor->UpdateCurrentIndex(engine::ScreenPoint());
    actor->cureActionEnergy();
    if (m_objectLayer) {
        m_objectLayer->addChild(actor);
        m_objectLayer->addChild(actor->GetShadowSprite(), kShadowZ);
    }
    return actor;
}

void Map::onTurnEnded(int turn) {
    UpdateMiniMap();
    if (turn > 0 && turn % kSpawnInterval == 0) {
        spawnEnemy(nullptr);
    }
}

void Map::onActorDestroy(const std::string& /*characterId*/, const Vec2i& cell) {
    if (GetRandom() >= kDropChance) {
        dropItem(cell, "");
    }
}
