/*
 * Builds small, known floors for the floor tests. The tile codes are kept here in a grid, and
 * changing one tile hands the entire grid and the start tile to the map again, so grid and map
 * stay in step. Other helpers give items to an actor and read back its slots and the message log.
 */
#include "game/floor/FloorWorld.h"

#include "Engine/Assets/Assets.h"
#include "Game/GameInstance.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "Game/TObjectFactory.h"

#include <algorithm>

namespace floortest {

// Registration runs during static initialisation, so the factory knows the name before a test
// starts.
const std::string SteppingControl::COMPONENT_NAME = TObjectFactory<ActorComponent*>::getInstance()->Register(
    "item_test_walker", []() -> ActorComponent* { return SteppingControl::create(); });

SteppingControl* SteppingControl::create() {
    return engine::makeObject<SteppingControl>();
}

void SteppingControl::ExecAction() {
    Actor* actor = getParentActor();
    actor->UpdateCurrentIndex(delta);
    actor->MoveBy(delta);
}

void FloorWorld::SetUp() {
    ActorWorld::SetUp();
    engine::Assets::instance().setSearchPaths(
        {std::string(GLOOMHOLD_FIXTURES) + "/game/items", GLOOMHOLD_RESOURCES});
    GameInstance::DestroyInstance();
    fillFloor(3);
}

void FloorWorld::fillFloor(int code) {
    tiles.assign(Map::kRows, std::vector<int>(Map::kColumns, code));
    map().SetMapData(tiles, start.x, start.y);
}

void FloorWorld::setTile(int column, int row, int code) {
    // The grid is indexed row first, though the column comes first in the arguments.
    tiles[static_cast<size_t>(row)][static_cast<size_t>(column)] = code;
    map().SetMapData(tiles, start.x, start.y);
}

void FloorWorld::wallIn(const Vec2i& cell) {
    for (int direction = 0; direction < 6; ++direction) {
        const Vec2i next = cell + CalcDirectionToMapOffset(static_cast<eDirection>(direction));
        // Cell rows are doubled, so halving gives the tile row: cell row 11 is tile row 5. setTile
        // checks no bounds, so all six neighbours must lie on the floor.
        setTile(next.x, next.y / 2, 1);
    }
}

tUUID FloorWorld::give(Actor* actor, const std::string& itemId, int amount) {
    const tUUID item = manager->CreateItem(itemId, amount, 0);
    actor->AddItem(item);
    return item;
}

std::vector<tUUID> FloorWorld::slots(const Actor* actor) const {
    std::vector<tUUID> out;
    actor->GetAllItemIds(out);
    return out;
}

std::vector<std::string> FloorWorld::messages() const {
    std::vector<std::string> out;
    manager->GetMessageLogs(out, 1000);
    std::reverse(out.begin(), out.end());
    return out;
}

} // namespace floortest
