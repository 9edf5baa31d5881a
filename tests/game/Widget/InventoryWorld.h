#pragma once

#include "Engine/Core/Types.h"
#include "Game/Object/Actor.h"
#include "Game/tUUID.h"
#include "game/actors/ActorWorld.h"

#include <string>
#include <vector>

class WInventory;

namespace inventorytest {

// The actor world on the inventory fixture (tests/fixtures/game/inventory): the player on a cell,
// the item icons loaded as the in-game scene loads them, and touches put in as a finger's, one
// frame of 1/60 s each. The drawer itself is made by the tests that need it (openDrawer).
class InventoryWorld : public actortest::ActorWorld {
protected:
    void SetUp() override;

    // A new live item of the kind, carried by the player.
    tUUID give(const std::string& itemId, int amount = 1);
    // Frames of 1/60 s.
    void frames(int count);
    void press(const engine::ScreenPoint& point);
    void moveFinger(const engine::ScreenPoint& point);
    void release(const engine::ScreenPoint& point);
    void tap(const engine::ScreenPoint& point);
    // Presses, moves in `steps` equal moves of one frame each and lifts the finger where it ends:
    // `restFrames` frames later, or (with 0) in the frame of the last move, as a flick does.
    void drag(const engine::ScreenPoint& from, const engine::ScreenPoint& to, int steps, int restFrames);
    // Until every running move of the drawer and its pages is over.
    void settle() { frames(20); }

    // The drawer as the in-game scene adds it; `open` drags it open by its tab.
    WInventory* makeDrawer(bool open);
    // A screen point on the row's centre (the drawer must be open).
    engine::ScreenPoint rowCentre(int index) const;
    int confirmSounds() const { return audio().count("playEffect", "Sound/SE/InGame/PressOK.mp3"); }
    // ExecItemCommandRequestedEvent as heard: "actor item command".
    std::vector<std::string> requestedCommands;

    static constexpr Vec2i kPlayerCell{6, 20};
    static constexpr double kFrame60 = 1.0 / 60.0;
    Actor* player = nullptr;
    WInventory* inventory = nullptr;
};

engine::ScreenPoint centreOf(const engine::Node* node);

} // namespace inventorytest
