#pragma once

#include "Game/Object/Map.h"
#include "game/actors/ActorWorld.h"

#include <string>
#include <vector>

namespace floortest {

// A behaviour that steps by a delta and reports its actions as moves, so that the actor arrives on
// what lies at the end of the step. Registered as "item_test_walker" (the fixture's "Walker").
class SteppingControl : public ActorComponent {
public:
    static const std::string COMPONENT_NAME;
    static SteppingControl* create();

    eComponentType GetComponentType() const override { return eComponentType::ActionControl; }
    void ExecAction() override;
    bool IsLastActionMove() const override { return true; }

    engine::ScreenPoint delta;
};

// The actor world on the items fixture (tests/fixtures/game/items), with a floor the test draws:
// every cell a room (code 3) until the test changes it.
class FloorWorld : public actortest::ActorWorld {
protected:
    void SetUp() override;

    Map& map() const { return *manager->GetMapInstance(); }
    // Sets a tile and hands the whole floor to the map again.
    void setTile(int column, int row, int code);
    // Every tile the code; the map gets the floor.
    void fillFloor(int code);
    // Walls on the six neighbours of the cell.
    void wallIn(const Vec2i& cell);
    // An item of the kind, made by the registry and held by the actor.
    tUUID give(Actor* actor, const std::string& itemId, int amount = 1);
    std::vector<tUUID> slots(const Actor* actor) const;
    // The message log, oldest first.
    std::vector<std::string> messages() const;

    std::vector<std::vector<int>> tiles;
    Vec2i start{0, 0}; // (column, row) handed to the map with the tiles
};

} // namespace floortest
