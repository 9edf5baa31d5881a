#pragma once

#include "Engine/Scene/Node.h"

// The in-game scene's keeper of the run: actors, the floor, items, messages and the turn loop.
// The in-game scene adds it as its child named "GameManager"; the rest of the game reaches it
// through GetGameManager().
class GameManager : public engine::Node {
public:
    static GameManager* create();
    bool init() override;

protected:
    ~GameManager() override = default;
};
