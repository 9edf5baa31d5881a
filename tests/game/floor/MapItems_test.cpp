/*
 * Checks how items come to lie on a floor and leave it again. Items are placed directly, drawn
 * from the drop table of the current floor, or left by a death, and the tests compare the map's
 * list of lying items with the registry in the manager. The two are separate: an item can leave
 * the floor and stay registered. Tests that need a certain drop table first walk down to its
 * floor.
 */
#include "Game/Object/Map.h"

#include "Game/Object/GameManager.h"
#include "Game/Random.h"
#include "game/floor/FloorWorld.h"

#include <set>

using floortest::FloorWorld;

namespace {

class MapItemsTest : public FloorWorld {
protected:
    void SetUp() override {
        FloorWorld::SetUp();
        Map::ReseedMapRandom(7);
    }

    // Goes down to the floor whose drop table the test needs.
    void goToFloor(int floor) {
        // Floors can only be gone down, so a test that visits several must list them in ascending
        // order.
        while (manager->GetCurrentFloor() < floor) {
            manager->NextFloor();
        }
    }
    bool registered(const tUUID& item) const {
        tItemObjectData data;
        return manager->GetItem(data, item);
    }
    std::set<int> amountsOfDrops(int drops) {
        std::set<int> amounts;
        for (int i = 0; i < drops; ++i) {
            // The empty item name leaves the choice of the item to the floor's table. The new drop
            // is then read from the back of the list, where the map appends it.
            map().dropItem(Vec2i(4, 4), "");
            tItemObjectData data;
            manager->GetItem(data, map().getItems().back().uuid);
            amounts.insert(data.amount);
        }
        return amounts;
    }
};

} // namespace

TEST_F(MapItemsTest, ItemsAreFoundByIdentifierAndByCellInPlacementOrder) {
    const tUUID first = map().createNewItem({3, 5}, "Sword", 1, 0);
    const tUUID second = map().createNewItem({3, 5}, "Gun", 4, 2);
    tMapItemData found;
    ASSERT_TRUE(map().GetItem(found, second));
    EXPECT_EQ(found.index, Vec2i(3, 5));
    ASSERT_TRUE(map().GetItem(found, Vec2i(3, 5)));
    EXPECT_EQ(found.uuid, first) << "two items share the cell; the first placed is found";
    tItemObjectData gun;
    ASSERT_TRUE(manager->GetItem(gun, second));
    EXPECT_EQ(gun.amount, 4);
    EXPECT_EQ(gun.extraValue, 2);

    map().RemoveItem(first);
    ASSERT_TRUE(map().GetItem(found, Vec2i(3, 5)));
    EXPECT_EQ(found.uuid, second);
    EXPECT_TRUE(registered(first)) << "off the floor, still an item";
    // A marker value: the failed lookups below must leave the output untouched.
    found.index = Vec2i(9, 9);
    EXPECT_FALSE(map().GetItem(found, Vec2i(3, 7)));
    EXPECT_FALSE(map().GetItem(found, first));
    EXPECT_EQ(found.index, Vec2i(9, 9));
}

TEST_F(MapItemsTest, AnItemLiesInOnePlaceOnly) {
    const tUUID sword = map().createNewItem({3, 5}, "Sword", 1, 0);
    // The item already lies at (3, 5), so placing it at (6, 6) is refused with a logged assertion
    // and the first cell stands.
    map().AddItem(sword, {6, 6});
    EXPECT_EQ(map().getItems().size(), 1u);
    tMapItemData found;
    ASSERT_TRUE(map().GetItem(found, sword));
    EXPECT_EQ(found.index, Vec2i(3, 5));
    EXPECT_EQ(log->count("[ASSERT] AddItem"), 1);
}

TEST_F(MapItemsTest, ClearingTheFloorRemovesItsItemsFromTheRegistry) {
    const tUUID held = manager->CreateItem("Dagger", 1, 0);
    const tUUID a = map().createNewItem({3, 5}, "Sword", 1, 0);
    const tUUID b = map().createNewItem({4, 6}, "Gun", 1, 0);
    map().ClearItem();
    EXPECT_TRUE(map().getItems().empty());
    EXPECT_FALSE(registered(a) || registered(b));
    EXPECT_TRUE(registered(held)) << "what the player carries lives on";
}

TEST_F(MapItemsTest, ADrawTakesTheFirstItemWhoseCumulativeWeightReachesIt) {
    tItemDropTable table; // weights 30 and 70
    // The table stores running sums, not single weights: Dagger covers 0 to 30 and Buckler what
    // follows up to 100. The upper bound is inclusive, so 30 still yields Dagger and 30.01 yields
    // Buckler, while 100.5 lies past the last sum and yields nothing.
    table.DropItems = {{"Dagger", 30}, {"Buckler", 100}};
    table.ProbabilitySum = 100;
    struct Case {
        float x;
        const char* item; // null: none
    };
    for (const Case& c : {Case{0.0f, "Dagger"}, Case{30.0f, "Dagger"}, Case{30.01f, "Buckler"},
                          Case{99.99f, "Buckler"}, Case{100.0f, "Buckler"}, Case{100.5f, nullptr}}) {
        std::string item = "unchanged";
        EXPECT_EQ(Map::PickDropItem(item, table, c.x), c.item != nullptr) << c.x;
        EXPECT_EQ(item, c.item ? c.item : "unchanged") << c.x;
    }
    std::string item;
    EXPECT_FALSE(Map::PickDropItem(item, tItemDropTable(), 0.0f));
}

TEST_F(MapItemsTest, DropsComeFromTheFloorsTableOnARoomCell) {
    // With walls elsewhere, two room tiles are left. Tile (2, 3) is cell (2, 6), and tile (9, 9)
    // is cell (9, 19), because odd columns add one to the doubled row.
    fillFloor(1);
    setTile(2, 3, 4);
    setTile(9, 9, 3);
    std::set<std::string> kinds;
    for (int i = 0; i < 40; ++i) {
        map().dropItem(Map::kAnyRoomCell, "");
    }
    ASSERT_EQ(map().getItems().size(), 40u);
    for (const tMapItemData& lying : map().getItems()) {
        EXPECT_TRUE(lying.index == Vec2i(2, 6) || lying.index == Vec2i(9, 19)) << lying.index.x;
        tItemObjectData data;
        ASSERT_TRUE(manager->GetItem(data, lying.uuid));
        kinds.insert(data.itemId);
        EXPECT_EQ(data.amount, 1);
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"Dagger", "Buckler"}));
    map().dropItem(Vec2i(5, 5), "Gun");
    EXPECT_EQ(map().getItems().back().index, Vec2i(5, 5)) << "a named item on a given cell";
}

TEST_F(MapItemsTest, DropAmountsFollowTheItemType) {
    struct Case {
        int floor; // whose table drops one kind only
        std::set<int> amounts;
    };
    for (const Case& c :
         {Case{2, {2, 3, 4}}, Case{3, {0, 1, 2, 3, 4, 5}}, Case{4, {4, 5, 6}}, Case{5, {0, 1, 2, 3, 4, 5}}}) {
        goToFloor(c.floor);
        // The sets must be equal, so an amount that never turns up fails just as one outside the
        // range does.
        EXPECT_EQ(amountsOfDrops(200), c.amounts) << "floor " << c.floor;
    }
}

TEST_F(MapItemsTest, ADropThatCannotBeMadeDropsNothing) {
    struct Case {
        int floor;
        const char* why;
    };
    for (const Case& c :
         {Case{6, "no item kind \"Unheard\""}, Case{7, "yields no item"}, Case{8, "has no drop table"}}) {
        goToFloor(c.floor);
        map().dropItem(Vec2i(4, 4), "");
        EXPECT_TRUE(map().getItems().empty()) << c.why;
        EXPECT_EQ(log->count(c.why), 1);
    }
    // Naming the item avoids the table, but a random room cell still cannot be found on a floor of
    // walls.
    fillFloor(1);
    map().dropItem(Map::kAnyRoomCell, "Sword");
    EXPECT_TRUE(map().getItems().empty());
    EXPECT_EQ(log->count("[ASSERT] dropItem: the floor has no room cell"), 1);
}

TEST_F(MapItemsTest, ADeathDropsLootOneTimeInFive) {
    bool dropped = false;
    bool kept = false;
    for (uint32_t seed = 1; seed < 40; ++seed) {
        ReseedRandom(seed);
        // Predicts the outcome from the first number of the seed. Reseeding then rewinds the
        // generator, so the death event draws that same number; 0.8 and above means loot.
        const bool drops = GetRandom() >= 0.8f;
        ReseedRandom(seed);
        // Loot from earlier seeds stays on the floor, so the count is compared with the one just
        // before the death.
        const size_t before = map().getItems().size();
        manager->ActorDestroyEvent("Slime", Vec2i(6, 8));
        EXPECT_EQ(map().getItems().size(), before + (drops ? 1 : 0)) << seed;
        if (drops) {
            EXPECT_EQ(map().getItems().back().index, Vec2i(6, 8)) << "on the cell of the death";
        }
        dropped = dropped || drops;
        kept = kept || !drops;
    }
    // Guards against a run of seeds in which one branch was never exercised.
    EXPECT_TRUE(dropped && kept) << "both outcomes were tried";
}
