#pragma once

#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "Game/Scene/InGameScene.h"
#include "Game/Vec2i.h"
#include "game/Scene/ScreenWorld.h"

#include <string>
#include <vector>

namespace runtest {

// A whole run as a player plays it, headless: the program's application object launched on a
// 640 × 960 frame, the splash and the title tapped through, the dungeon played by touches on its
// cells. Every random draw is seeded, so a run is the same each time.
class RunWorld : public screentest::ScreenWorld {
protected:
    void SetUp() override;

    // Launches the game as the program does and taps through the splash and the title into the
    // dungeon, until its first floor can be played.
    void enterDungeon();
    // From the splash just launched: a tap on it, the title, a tap on that.
    void tapThroughSplashAndTitle();
    // Until no floor transition covers the screen.
    bool waitForPlay();

    InGameScene* dungeon() const { return running<InGameScene>(); }
    // The first node of the kind in the dungeon screen, depth first; null when none is open.
    template <typename Kind> Kind* onScreen() const { return findIn<Kind>(dungeon()); }
    template <typename Kind> static Kind* findIn(engine::Node* node) {
        if (!node) {
            return nullptr;
        }
        if (auto* found = dynamic_cast<Kind*>(node)) {
            return found;
        }
        for (engine::Node* child : node->getChildren()) {
            if (Kind* found = findIn<Kind>(child)) {
                return found;
            }
        }
        return nullptr;
    }
    GameManager* manager() const;
    Actor* player() const;
    const Vec2i& cell() const { return player()->GetCurrentIndex(); }

    // Where a cell of the floor is on the screen now.
    engine::ScreenPoint screenPointOf(const Vec2i& cell) const;
    void tapCell(const Vec2i& cell);
    // Steps until the turn loop waits for the player's next touch.
    bool stepUntilIdle();

    // Arranging the floor for a case: stand an actor on a cell at once, take the enemies away.
    void teleport(Actor* actor, const Vec2i& cell);
    void clearEnemies();
    // A free floor cell next to the cell (stairs excluded), or the cell itself when there is none.
    Vec2i freeNeighbour(const Vec2i& of) const;
    Vec2i stairsCell() const;
    // Lists an enemy of that character on the cell, ready to act.
    Actor* enemyAt(const std::string& id, const Vec2i& cell);

    static constexpr uint32_t kSeed = 20261223u;
};

} // namespace runtest
