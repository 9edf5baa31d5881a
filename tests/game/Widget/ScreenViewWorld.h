#pragma once

#include "Engine/Core/Types.h"
#include "Engine/Scene/Node.h"
#include "game/actors/ActorWorld.h"

#include <string>

namespace widgettest {

// The actor world with the sheets of the in-game scene's full-screen views, the settings of a
// fixture folder, and a listener under everything that counts the touches reaching the floor.
class ScreenViewWorld : public actortest::ActorWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    // Reads the config.yml of tests/fixtures/game/<folder>; "config/empty" gives every default.
    void useConfig(const std::string& folder);
    // A finger put down and lifted at the point, then one frame.
    void tap(const engine::ScreenPoint& at);
    // The centre of the visible area.
    static engine::ScreenPoint centre();
    // The point at the node's content centre, in its own parent's coordinates.
    static engine::ScreenPoint middleOf(const engine::Node* node);
    // Seconds per frame of these tests: 20 frames a second.
    static constexpr double kStep = 0.05;
};

} // namespace widgettest
