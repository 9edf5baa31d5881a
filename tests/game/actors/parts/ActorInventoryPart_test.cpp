/*
 * Tests the inventory without an actor around it. Carried items sit in a fixed number of slots,
 * packed to the front with empty ids behind them, and worn items are kept in a separate list. The
 * item type, which decides what a newly worn item would replace, comes from a lookup function that
 * the fixture supplies.
 */
#include "Game/Object/ActorInventory.h"
#include "game/LogCapture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The sword and the axe share the type weapon in the table below, and kUnknown has no entry there.
const tUUID kSword("sword");
const tUUID kAxe("axe");
const tUUID kShield("shield");
const tUUID kHerb("herb");
const tUUID kUnknown("unknown");

// A part on its own, with item types from a small table instead of the game's item data.
class ActorInventoryPart : public ::testing::Test {
protected:
    // The lookup returns false and leaves the type untouched for an item it does not know. Three
    // slots are enough to fill the inventory within a test.
    void SetUp() override {
        inventory.SetItemTypeLookup([](const tUUID& item, std::string& type) {
            static const std::map<std::string, std::string> types = {
                {"sword", "weapon"}, {"axe", "weapon"}, {"shield", "armour"}, {"herb", "drink"}};
            const auto found = types.find(item());
            if (found == types.end()) {
                return false;
            }
            type = found->second;
            return true;
        });
        inventory.Resize(3, "Fighter");
    }

    LogCapture log;
    ActorInventory inventory;
};

} // namespace

TEST_F(ActorInventoryPart, SlotsStayPackedInArrivalOrder) {
    EXPECT_TRUE(inventory.Add(kSword));
    EXPECT_TRUE(inventory.Add(kAxe));
    EXPECT_FALSE(inventory.Add(kSword)) << "an item is held once";
    EXPECT_FALSE(inventory.Add(tUUID()));
    EXPECT_TRUE(inventory.Add(kHerb));
    EXPECT_FALSE(inventory.Add(kShield)) << "every slot taken";
    EXPECT_FALSE(inventory.HasFreeSlot());

    EXPECT_TRUE(inventory.Remove(kSword));
    EXPECT_EQ(inventory.Slots(), (std::vector<tUUID>{kAxe, kHerb, tUUID()})) << "the gap closes";
    EXPECT_FALSE(inventory.Remove(kSword));
    EXPECT_FALSE(inventory.Remove(tUUID())) << "a free slot is not an item";

    // The new item takes over the old one's slot, so the order of the others is kept. If the first
    // item is not held, nothing changes and the result is false.
    EXPECT_TRUE(inventory.Swap(kAxe, kShield));
    EXPECT_FALSE(inventory.Swap(kSword, kUnknown));
    EXPECT_EQ(inventory.Slots(), (std::vector<tUUID>{kShield, kHerb, tUUID()})) << "same position";
    EXPECT_TRUE(inventory.Has(kShield));
    EXPECT_FALSE(inventory.Has(tUUID()));
}

// Resizing drops what was carried, even when it would fit. Sizes are held between 0 and 1000: -4
// gives no slots and 5000 gives 1000, each with one log line, hence two.
TEST_F(ActorInventoryPart, ResizingEmptiesAndBoundsTheSlots) {
    inventory.Add(kSword);
    inventory.Resize(2, "Fighter");
    EXPECT_EQ(inventory.Slots(), (std::vector<tUUID>{tUUID(), tUUID()}));
    inventory.Resize(-4, "Fighter");
    EXPECT_TRUE(inventory.Slots().empty());
    EXPECT_FALSE(inventory.Add(kSword));
    inventory.Resize(5000, "Fighter");
    EXPECT_EQ(inventory.Slots().size(), 1000u);
    EXPECT_EQ(log.count("[ASSERT] Actor::init: \"Fighter\" has InventorySize"), 2);
}

// Items are worn here without being carried, as the two lists do not depend on each other.
TEST_F(ActorInventoryPart, OneWornItemPerType) {
    inventory.PutOn(kSword);
    inventory.PutOn(kShield);
    EXPECT_EQ(inventory.EquippedOfSameType(kAxe), kSword);
    EXPECT_EQ(inventory.EquippedOfSameType(kHerb), tUUID());
    EXPECT_EQ(inventory.EquippedOfSameType(kUnknown), tUUID()) << "an unknown kind replaces nothing";
    EXPECT_TRUE(inventory.TakeOff(kSword));
    EXPECT_FALSE(inventory.TakeOff(kSword));
    EXPECT_EQ(inventory.EquippedOfSameType(kAxe), tUUID());
    inventory.PutOn(kAxe);
    EXPECT_EQ(inventory.Equipped(), (std::vector<tUUID>{kShield, kAxe})) << "in the order put on";
    EXPECT_TRUE(inventory.IsEquipped(kAxe));
    EXPECT_FALSE(inventory.IsEquipped(kSword));
}

TEST_F(ActorInventoryPart, StateSetBackWhole) {
    inventory.Add(kSword);
    inventory.Add(kShield);
    inventory.PutOn(kShield);
    ActorInventory restored;
    // The restored part is never resized, so its three slots can only come from the state.
    restored.SetState(inventory.GetState());
    EXPECT_EQ(restored.Slots(), inventory.Slots());
    EXPECT_TRUE(restored.IsEquipped(kShield));
    EXPECT_TRUE(restored.Add(kHerb)) << "the free slot came back with the state";
    EXPECT_FALSE(restored.HasFreeSlot());
}
