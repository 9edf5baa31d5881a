/*
 * Covers the scrolls the hero reads: one that strengthens a worn item and one that turns an unworn
 * item into another kind. Each test fills the inventory, wears some of it, reads the scroll as the
 * hero's turn, and then checks amounts, slots and log lines. Throughout, the scroll is used up
 * even if it found nothing to work on. Inventory order matters, since items are given in a set
 * order and the slots are compared by position.
 */
#include "Engine/Core/Log.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/Map.h"
#include "Game/Random.h"
#include "game/items/ItemEffectsWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using itemtest::ItemEffectsWorld;

namespace {

using ReadTest = ItemEffectsWorld;

} // namespace

// The inventory order is dagger, shield, sword. The dagger is passed over because it is not worn
// and the shield because of its type, so the sword is the one that goes up to 4.
TEST_F(ReadTest, TheStrengtheningScrollBuffsTheFirstWornItemOfItsTypeOnly) {
    const tUUID dagger = give(hero, "Dagger");
    const tUUID shield = give(hero, "Shield");
    const tUUID sword = give(hero, "Sword");
    const tUUID scroll = give(hero, "Whetstone");
    hero->EquipItem(shield, false);
    hero->EquipItem(sword, false);
    ASSERT_TRUE(use(scroll, "READ"));
    EXPECT_EQ(amountOf(sword), 4) << "worn, of type 1";
    EXPECT_EQ(amountOf(dagger), 1) << "of type 1 and first in the inventory, but not worn";
    EXPECT_EQ(amountOf(shield), 1) << "worn, of another type";
    EXPECT_EQ(messages(), (std::vector<std::string>{"Hero read Whetstone", "Sword strengthened"}));
    EXPECT_EQ(amountOf(scroll), -1);
    // The scroll had the fourth slot, which is empty afterwards; the other items keep their
    // places.
    EXPECT_EQ(slots(hero), (std::vector<tUUID>{dagger, shield, sword, tUUID(), tUUID(), tUUID()}));
}

TEST_F(ReadTest, AScrollWithNothingToWorkOnIsStillUsedUp) {
    struct Case {
        const char* scroll;
        std::vector<const char*> others;
        bool wearOthers;
    };
    const std::vector<Case> cases = {
        {"Whetstone", {"Dagger", "Shield"}, false}, // a weapon, but not worn
        {"Whetstone", {"Shield"}, true},            // worn, of another type
        {"Transmute", {}, false},                   // the scroll alone
        {"Transmute", {"Dagger", "Shield"}, true},  // every other item worn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scroll) + " " + std::to_string(c.others.size()));
        std::vector<tUUID> held;
        for (const char* kind : c.others) {
            held.push_back(give(hero, kind));
            if (c.wearOthers) {
                // Equipped right after being given, before the scroll joins the inventory, so the
                // scroll itself is never worn.
                hero->EquipItem(held.back(), false);
            }
        }
        const tUUID scroll = give(hero, c.scroll);
        // The log runs on through the cases, so only the lines after this point belong to this
        // reading.
        const size_t from = messages().size();
        ASSERT_TRUE(use(scroll, "READ"));
        EXPECT_EQ(messagesFrom(from),
                  (std::vector<std::string>{std::string("Hero read ") + c.scroll, "nothing happened"}));
        EXPECT_EQ(amountOf(scroll), -1);
        for (const tUUID& item : held) {
            EXPECT_TRUE(hero->hasItem(item));
            EXPECT_EQ(amountOf(item), 1);
            // Empties the inventory again; an item left over could give the next case's scroll
            // something to work on.
            hero->RemoveItem(item);
        }
    }
}

// Whichever item the draw picks, the potion takes its place in the inventory and the old item is gone.
TEST_F(ReadTest, TheChangeScrollReplacesAnUnwornItemInItsOwnSlot) {
    std::set<size_t> changedSlots;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        // Slots follow the order of giving: shield 0, dagger 1, sword 2, scroll 3. The shield is
        // worn, which leaves slots 1 and 2 for the draw.
        const tUUID shield = give(hero, "Shield");
        const tUUID dagger = give(hero, "Dagger");
        const tUUID sword = give(hero, "Sword");
        const tUUID scroll = give(hero, "Transmute");
        hero->EquipItem(shield, false);
        const size_t from = messages().size();
        // Seeded right before the reading, so random draws made during set-up do not affect which
        // item is picked.
        ReseedRandom(seed);
        ASSERT_TRUE(use(scroll, "READ"));

        const std::vector<tUUID> after = slots(hero);
        const bool daggerChanged = amountOf(dagger) == -1;
        const bool swordChanged = amountOf(sword) == -1;
        // The two flags must differ: equal ones would mean that both items changed or neither did.
        ASSERT_NE(daggerChanged, swordChanged) << "exactly one of the unworn items changes";
        const size_t slot = daggerChanged ? 1 : 2;
        changedSlots.insert(slot);
        tItemData kind;
        ASSERT_TRUE(manager->FindItemDataByUUID(kind, after[slot]));
        EXPECT_EQ(kind.ID, "Potion");
        EXPECT_EQ(amountOf(after[slot]), 1);
        EXPECT_EQ(after[0], shield);
        // 3 - slot names the other unworn item: slot 1 gives 2, and slot 2 gives 1.
        EXPECT_EQ(after[3 - slot], daggerChanged ? sword : dagger);
        EXPECT_EQ(after[3], tUUID()) << "the scroll is gone";
        EXPECT_EQ(
            messagesFrom(from),
            (std::vector<std::string>{"Hero read Transmute",
                                      std::string(daggerChanged ? "Dagger" : "Sword") + " became Potion"}));
        for (const tUUID& item : after) {
            hero->RemoveItem(item);
        }
    }
    // Six seeds are tried so that both slots come up; a draw that always took the first unworn
    // item would leave just one entry in the set.
    EXPECT_EQ(changedSlots.size(), 2u) << "the draw picks either";
}

// The scroll names a kind that does not exist. The dagger must keep its slot and its amount, so
// the old item may not be given up before the new kind is known to be valid. The failure is logged
// once and the scroll is still spent.
TEST_F(ReadTest, AChangeIntoAnUnknownKindChangesNothing) {
    const tUUID dagger = give(hero, "Dagger");
    const tUUID scroll = give(hero, "Misprint");
    ASSERT_TRUE(use(scroll, "READ"));
    EXPECT_EQ(slots(hero)[0], dagger);
    EXPECT_EQ(amountOf(dagger), 1) << "the dagger is not lost";
    EXPECT_EQ(messages(), (std::vector<std::string>{"Hero read Misprint", "nothing happened"}));
    EXPECT_EQ(log->count("[ASSERT] ReadItemChange: no item kind \"NoSuchKind\""), 1);
    EXPECT_EQ(amountOf(scroll), -1);
}

TEST_F(ReadTest, AScrollAtTheReadersFeetIsTakenFromTheFloorWithoutASound) {
    const tUUID sword = give(hero, "Sword");
    hero->EquipItem(sword, false);
    // Never put in the inventory: the hero reads it straight from the cell it stands on.
    const tUUID scroll = map().createNewItem(kHeroCell, "Whetstone", 1, 0);
    ASSERT_TRUE(use(scroll, "READ"));
    EXPECT_FALSE(liesOnFloor(scroll));
    EXPECT_EQ(amountOf(scroll), -1);
    EXPECT_EQ(amountOf(sword), 4);
    // No file name is given, so this counts every effect sound and a pickup sound would show up
    // here.
    EXPECT_EQ(audio().count("playEffect"), 0);
}
