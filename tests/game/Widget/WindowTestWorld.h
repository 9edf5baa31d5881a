#pragma once

#include "Engine/Input/TouchListener.h"
#include "Engine/Runtime/Runtime.h"
#include "game/actors/ActorWorld.h"

#include <string>

namespace windowtest {

// The running in-game world of the actor tests with the shipped configuration read, a listener
// below the windows where the floor's would be, and touches as a player gives them.
class WindowWorld : public actortest::ActorWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    void tap(const engine::ScreenPoint& at);
    // Presses at `from`, moves to `to` in `steps` equal moves (a frame each) and releases there.
    void drag(const engine::ScreenPoint& from, const engine::ScreenPoint& to, int steps = 4);
    static engine::ScreenPoint middleOf(const engine::Node* node);
    int pressOK() const { return audio().count("playEffect", "Sound/SE/InGame/PressOK.mp3"); }
    // A folder of the test's own, removed at the end.
    std::string scratchFolder();

private:
    std::string m_scratch;
};

} // namespace windowtest
