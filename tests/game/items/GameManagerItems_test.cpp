/*
 * Checks the manager's registry of items: creating them with the components their kind names,
 * looking them up, removing, merging, splitting and changing amounts. A lookup copies an item's
 * data into the caller's object but shares the components, so a copy stays usable after the item
 * is removed. Faulty data is logged once per kind and the item is created all the same. Operations
 * that would lose items or make them from nothing are refused and leave the amounts alone.
 */
#include "Game/Component/Item/CommonDrinkComponent.h"
#include "Game/Component/Item/CommonThrowComponent.h"
#include "Game/Component/Item/DrinkCureHPComponent.h"
#include "Game/Component/Item/DrinkSpeedUpComponent.h"
#include "Game/Component/Item/ThrowHitDamageComponent.h"
#include "Game/Component/Item/WeaponComponent.h"
#include "Game/Object/GameManager.h"
#include "game/floor/FloorWorld.h"

#include <limits>

using floortest::FloorWorld;

namespace {

using GameManagerItemsTest = FloorWorld;

// Gives -1 for an unregistered item, which keeps it apart from a registered one whose amount is 0.
int amountOf(const GameManager& manager, const tUUID& item) {
    tItemObjectData data;
    return manager.GetItem(data, item) ? data.amount : -1;
}

bool isRegistered(const GameManager& manager, const tUUID& item) {
    tItemObjectData data;
    return manager.GetItem(data, item);
}

} // namespace

TEST_F(GameManagerItemsTest, AnItemGetsOneComponentPerNameOfItsKindInOrder) {
    const tUUID tonic = manager->CreateItem("Tonic", 2, 7);
    tItemObjectData data;
    ASSERT_TRUE(manager->GetItem(data, tonic));
    EXPECT_EQ(data.uuid, tonic);
    EXPECT_EQ(data.itemId, "Tonic");
    EXPECT_EQ(data.amount, 2);
    EXPECT_EQ(data.extraValue, 7);
    // The kind names three components, and they must come in that order, since the casts below go
    // by position.
    ASSERT_EQ(data.components.size(), 3u);
    EXPECT_NE(dynamic_cast<CommonDrinkComponent*>(data.components[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<DrinkCureHPComponent*>(data.components[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<DrinkSpeedUpComponent*>(data.components[2].get()), nullptr);
    // Each component carries the identifier of the item it was made for.
    for (const auto& component : data.components) {
        EXPECT_EQ(component->getItemUUID(), tonic);
    }

    tItemObjectData again;
    ASSERT_TRUE(manager->GetItem(again, tonic));
    // Compares addresses, not contents: a second lookup must hand out the same component objects,
    // not clones.
    for (size_t i = 0; i < data.components.size(); ++i) {
        EXPECT_EQ(again.components[i].get(), data.components[i].get()) << "copies share the components";
    }
    tItemData kind;
    ASSERT_TRUE(manager->FindItemDataByUUID(kind, tonic));
    EXPECT_EQ(kind.DisplayName, "Tonic");
    // Every creation gives a new identifier, even for the same kind.
    EXPECT_NE(manager->CreateItem("Tonic", 1, 0), tonic);
}

TEST_F(GameManagerItemsTest, UnknownNamesAndKindsAreLoggedOnceAndLeftOut) {
    // The second round repeats the same faults; the counts of 1 at the end show that it added no
    // further lines.
    for (int i = 0; i < 2; ++i) {
        tItemObjectData pebble;
        ASSERT_TRUE(manager->GetItem(pebble, manager->CreateItem("Pebble", 1, 0)));
        // The unknown name is skipped and leaves no empty entry, so the valid component is the
        // only one.
        ASSERT_EQ(pebble.components.size(), 1u);
        EXPECT_NE(dynamic_cast<CommonThrowComponent*>(pebble.components[0].get()), nullptr);

        const tUUID stranger = manager->CreateItem("Unheard", 1, 0);
        tItemObjectData data;
        ASSERT_TRUE(manager->GetItem(data, stranger)) << "the item exists, without behaviour";
        EXPECT_TRUE(data.components.empty());
        tItemData kind;
        // Filled in beforehand so that a failed lookup can be seen to leave the output untouched.
        kind.DisplayName = "kept";
        EXPECT_FALSE(manager->FindItemDataByUUID(kind, stranger));
        EXPECT_EQ(kind.DisplayName, "kept");
    }
    EXPECT_EQ(log->count("[ASSERT] CreateItem: item \"Pebble\" names the component \"NoSuchComponent\""), 1);
    EXPECT_EQ(log->count("[ASSERT] CreateItem: no item kind \"Unheard\""), 1);
}

// "Cracked" is a weapon without WeaponAttack whose DamageValue is no number.
TEST_F(GameManagerItemsTest, ParameterFaultsAreLoggedOncePerKindAndReadAsZero) {
    for (int i = 0; i < 3; ++i) {
        tItemObjectData cracked;
        ASSERT_TRUE(manager->GetItem(cracked, manager->CreateItem("Cracked", 0, 0)));
        // A bad parameter does not cost the item its component: both are there and read their
        // value as 0.
        ASSERT_EQ(cracked.components.size(), 2u);
        const auto* weapon = dynamic_cast<WeaponComponent*>(cracked.components[0].get());
        const auto* damage = dynamic_cast<ThrowHitDamageComponent*>(cracked.components[1].get());
        ASSERT_TRUE(weapon && damage);
        EXPECT_EQ(weapon->getWeaponAttack(), 0.0f);
        EXPECT_EQ(damage->getDamageValue(), 0);
    }
    EXPECT_EQ(
        log->count(
            "[ASSERT] CreateItem: item \"Cracked\", component \"Weapon\": no parameter \"WeaponAttack\""),
        1);
    EXPECT_EQ(log->count("item \"Cracked\", component \"ThrowHitDamage\": \"DamageValue\" is \"lots\""), 1);
}

TEST_F(GameManagerItemsTest, RemovingForgetsTheItemOnce) {
    const tUUID dagger = manager->CreateItem("Dagger", 1, 0);
    const tUUID darts = manager->CreateItem("Darts", 3, 0);
    EXPECT_TRUE(manager->RemoveItem(dagger));
    // The second removal finds nothing and says so by its result.
    EXPECT_FALSE(manager->RemoveItem(dagger));
    tItemObjectData data;
    data.amount = 42;
    EXPECT_FALSE(manager->GetItem(data, dagger));
    EXPECT_EQ(data.amount, 42) << "a miss leaves the output as it was";
    EXPECT_TRUE(isRegistered(*manager, darts));
}

TEST_F(GameManagerItemsTest, AComponentOutlivesTheRemovalOfItsItemWhileACopyUsesIt) {
    const tUUID tonic = manager->CreateItem("Tonic", 1, 0);
    tItemObjectData inUse;
    // This copy holds its own share of the components, which keeps them alive when the registry
    // drops the item in the next line.
    ASSERT_TRUE(manager->GetItem(inUse, tonic));
    ASSERT_TRUE(manager->RemoveItem(tonic));
    // A drink removes its own item while it handles "DRINK"; its components must still be there.
    EXPECT_EQ(inUse.components[0]->getItemUUID(), tonic);
    // The handler can still be called through the copy, and answers false.
    EXPECT_FALSE(inUse.CallMethod(&ItemComponent::OnDrink, 0));
}

TEST_F(GameManagerItemsTest, MergingAddsTheAmountsAndRefusesWhatWouldLoseAnItem) {
    // `fromKept` tells whether the source is still registered afterwards. For a source that never
    // existed it is false simply because there is nothing to find.
    struct Case {
        const char* name;
        const char* intoKind; // null: an identifier nobody registered
        const char* fromKind;
        int into;
        int from;
        int intoAfter; // -1: not registered
        bool fromKept;
    };
    const std::vector<Case> cases = {
        {"same kind", "Darts", "Darts", 3, 2, 5, false},
        {"other kind", "Darts", "Dagger", 3, 1, 3, true},
        {"into nothing", nullptr, "Darts", 0, 2, -1, true},
        {"from nothing", "Darts", nullptr, 3, 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const tUUID into = c.intoKind ? manager->CreateItem(c.intoKind, c.into, 0) : tUUID("no-such-item");
        const tUUID from = c.fromKind ? manager->CreateItem(c.fromKind, c.from, 0) : tUUID("no-such-item");
        // Only equal kinds merge: 3 + 2 = 5, and the source is gone. In the refused cases a real
        // source stays registered; with no target to receive them, its 2 darts would otherwise be
        // lost.
        manager->AppendItem(into, from);
        EXPECT_EQ(amountOf(*manager, into), c.intoAfter);
        EXPECT_EQ(isRegistered(*manager, from), c.fromKept);
    }
    const tUUID darts = manager->CreateItem("Darts", 4, 0);
    // Adding the amount to itself and then removing the source would double the stack and delete
    // it, so this has to change nothing.
    manager->AppendItem(darts, darts);
    EXPECT_EQ(amountOf(*manager, darts), 4) << "an item merged into itself stays";
    // Five calls in all: one merged, and three of the four that did not left an assertion.
    EXPECT_EQ(log->count("[ASSERT] AppendItem"), 3);
}

TEST_F(GameManagerItemsTest, SplittingTakesPartOfAStackIntoANewItem) {
    const tUUID darts = manager->CreateItem("Darts", 5, 0);
    // One of five darts moves to a new item and 4 stay. The new item takes its extra value from
    // the call, 9, not the 0 of the stack it came from.
    const tUUID one = manager->SplitItem(darts, 1, 9);
    tItemObjectData split;
    ASSERT_TRUE(manager->GetItem(split, one));
    EXPECT_EQ(split.itemId, "Darts");
    EXPECT_EQ(split.amount, 1);
    EXPECT_EQ(split.extraValue, 9);
    EXPECT_EQ(split.components.size(), 1u);
    EXPECT_EQ(amountOf(*manager, darts), 4);

    // Nothing, or the whole stack or more, would make darts out of nothing or leave an empty stack.
    for (int count : {0, -1, 4, 5}) {
        EXPECT_EQ(manager->SplitItem(darts, count, 0), tUUID()) << count;
        // The stack holds 4 at this point, so a count of 4 is the whole stack and 5 more than it
        // has. Each refusal returns an empty identifier and logs once, which gives four lines.
        EXPECT_EQ(amountOf(*manager, darts), 4) << count;
    }
    EXPECT_EQ(log->count("[ASSERT] SplitItem"), 4);
    EXPECT_EQ(manager->SplitItem(tUUID("no-such-item"), 1, 0), tUUID());
}

TEST_F(GameManagerItemsTest, ChargesAndBonusesChangeTheAmount) {
    const tUUID gun = manager->CreateItem("Gun", 1, 0);
    // Takes one from the amount. Reaching 0 does not remove the item, so it can be filled again.
    manager->UseItem(gun);
    EXPECT_EQ(amountOf(*manager, gun), 0);
    EXPECT_TRUE(isRegistered(*manager, gun)) << "an empty gun stays";
    manager->BuffItem(gun, 3);
    EXPECT_EQ(amountOf(*manager, gun), 3);
    // 3 plus the largest int would overflow, which is undefined for signed numbers, so the sum has
    // to stop at the limit.
    manager->BuffItem(gun, std::numeric_limits<int>::max());
    EXPECT_EQ(amountOf(*manager, gun), std::numeric_limits<int>::max()) << "saturates, never wraps";
    // An unknown item has no amount to change; these calls only have to return.
    manager->UseItem(tUUID("no-such-item"));
    manager->BuffItem(tUUID("no-such-item"), 1);
}
