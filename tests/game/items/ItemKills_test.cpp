#include "Game/Object/GameManager.h"
#include "game/items/ItemEffectsWorld.h"

#include <gtest/gtest.h>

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
    hero->ActorKilledEvent += [&](int killed) {
        const Actor* listed = manager->GetActor(killed);
        order.push_back("killed " + std::to_string(killed) + (listed && listed->IsDead() ? " listed" : ""));
    };
    manager->TurnEndedEvent += [&order](int) { order.push_back("turn end"); };
    manager->ActorDestroyEvent += [&destroyed](const std::string&, const Vec2i&) { ++destroyed; };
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
