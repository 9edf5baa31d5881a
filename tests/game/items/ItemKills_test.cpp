#include "Engine/Assets/Assets.h"
#include "Game/GameInstance.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/Map.h"
#include "game/items/ItemEffectsWorld.h"
#include "game/player/PlayerWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using itemtest::ItemEffectsWorld;

namespace {

using ItemKillTest = ItemEffectsWorld;

} // namespace

// The player's control grants experience from the player's ActorKilledEvent and reads the victim's
// worth by its index. A kill by a thrown or shot item is the last thing of the player's turn here
// (the victim is the only enemy): the event must come once, before the turn end takes the body
// away, however the flight, the item's effects and the turn end follow each other.
TEST_F(ItemKillTest, AKillByAThrownOrShotItemIsTheThrowersOnce) {
    struct Case {
        const char* item;
        int amount;
        bool shot;
    };
    const std::vector<Case> cases = {
        {"Rock", 1, false},
        {"Boulder", 1, false}, // two blows: the second finds a body
        {"Darts", 3, false},
        {"Gun", 2, true},
    };
    std::vector<std::string> order;
    int victimIndex = -1;
    int destroyed = 0;
    const TSubscription killedSubscription = hero->ActorKilledEvent.Subscribe([&](int killed) {
        const Actor* listed = manager->GetActor(killed);
        order.push_back("killed " + std::to_string(killed) + (listed && listed->IsDead() ? " listed" : ""));
    });
    const TSubscription turnEndSubscription =
        manager->TurnEndedEvent.Subscribe([&order](int) { order.push_back("turn end"); });
    const TSubscription destroyedSubscription =
        manager->ActorDestroyEvent.Subscribe([&destroyed](const std::string&, const Vec2i&) { ++destroyed; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const engine::Ref<Actor> victim = dummy(ahead(kHeroCell, eDirection::back, 3), "Weakling");
        victimIndex = victim->getIndex();
        order.clear();
        destroyed = 0;
        journal.entries.clear();
        const tUUID item = give(hero, c.item, c.amount);
        ASSERT_TRUE(c.shot ? shoot(item) : throwItem(item));
        stepFrames(20);
        EXPECT_EQ(order, (std::vector<std::string>{"killed " + std::to_string(victimIndex) + " listed",
                                                   "turn end"}));
        EXPECT_EQ(manager->GetActor(victimIndex), nullptr) << "the turn end took the body away";
        EXPECT_EQ(destroyed, 1) << "its death was shown once";
        EXPECT_EQ(journal.count("done 0"), 1) << "the hero's action ended once";
        hero->RemoveItem(item);
    }
}

// --- With the player's own control ---

namespace {

// The player-control world (the player under its real control on the player fixture's floor) with
// this fixture's items, characters and log lines in front, and the floor given a view on its layer.
class PlayerItemKillTest : public playertest::PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        engine::Assets::instance().setSearchPaths({std::string(GLOOMHOLD_FIXTURES) + "/game/item-effects",
                                                   std::string(GLOOMHOLD_FIXTURES) + "/game/player",
                                                   GLOOMHOLD_RESOURCES});
        GameInstance::DestroyInstance();
        manager->LoadFrameAnimationList("FrameAnimations/Darts.json");
        manager->LoadFrameAnimationList("FrameAnimations/MagicGunBullet.json");
        manager->GetMapInstance()->InitializeView(layer, nullptr);
    }
};

} // namespace

TEST_F(PlayerItemKillTest, AThrowOrAShotThatKillsGivesThePlayerItsExperienceOnce) {
    struct Case {
        const char* item;
        int amount;
        const char* command;
    };
    int expected = 0;
    for (const Case& c : {Case{"Darts", 2, "THROW"}, Case{"Gun", 1, "SHOT"}}) {
        SCOPED_TRACE(c.item);
        // The player faces down the screen; the victim stands two cells that way.
        putOnFloor("Weakling", Vec2i(4, 6));
        const tUUID item = manager->CreateItem(c.item, c.amount, 0);
        player->AddItem(item);
        const size_t before = logLines().size();
        manager->ExecItemCommandRequestedEvent(0, item, c.command);
        ASSERT_TRUE(stepUntilIdle());
        expected += 5;
        EXPECT_EQ(parameter("EXP"), expected);
        const std::vector<std::string> lines = logLines();
        EXPECT_EQ(
            std::count(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end(), "Hero gains 5 EXP"),
            1);
        EXPECT_EQ(log->count("[ASSERT] onActorKilled"), 0) << "the victim was there to take experience from";
    }
    EXPECT_EQ(turnsEnded, 2);
}
