#pragma once

#include "Engine/Core/Types.h"
#include "Engine/Scene/Node.h"
#include "Game/Component/Actor/PlayerActionControl.h"
#include "Game/Object/Actor.h"
#include "game/actors/ActorWorld.h"

#include <string>
#include <vector>

class WModalDialog;

namespace playertest {

// The in-game scene as the player meets it, headless: the floor of tests/fixtures/game/player/
// floor.txt in the map, a floor layer that the camera keeps so that the player stands at the centre
// of the visible area (layer position = visible centre − player position), and the player, under
// its real control, on the floor's start cell. The player's settings come from the fixture's
// config.yml. Touches go through the runtime as a finger's would.
class PlayerWorld : public actortest::ActorWorld {
protected:
    void SetUp() override;
    void TearDown() override;
    // Each case of a table on a world of its own.
    void freshWorld();

    // Lists the actor and stands it on the cell of the floor layer, with its shadow, ready to act.
    Actor* putOnFloor(const std::string& id, const Vec2i& cell);
    // Moves an actor that is already on the floor to another cell at once.
    void teleport(Actor* actor, const Vec2i& cell);
    PlayerActionControl* playerControl() const;

    // Where the cell is on the screen now (the layer moves with the player).
    engine::ScreenPoint screenPointOf(const Vec2i& cell) const;
    void press(const engine::ScreenPoint& point);
    void moveFinger(const engine::ScreenPoint& point);
    void release(const engine::ScreenPoint& point);
    // Presses the cell, keeps the finger down `seconds` more in one frame and lifts it there.
    void tap(const Vec2i& cell, double seconds = 0.0);
    // A finger's tap on the middle of a button.
    void tapButton(const engine::Node* button);
    // The question open over the scene (the stairs'), or null.
    WModalDialog* openDialog() const;
    // Frames of kFrame until `seconds` have passed.
    void stepSeconds(double seconds);
    // Steps until the turn loop waits for the player again (no action running, none decided).
    bool stepUntilIdle(int frames = 600);

    // The message log, oldest line first.
    std::vector<std::string> logLines() const;
    int parameter(const char* name) const { return static_cast<int>(player->GetParameterValue(name)); }

    static const Vec2i kStart;  // (4, 10)
    static const Vec2i kStairs; // (4, 14), two steps up
    static const Vec2i kPillar; // (6, 10), a wall

    engine::Node* layer = nullptr;
    Actor* player = nullptr;
};

} // namespace playertest
