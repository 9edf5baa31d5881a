/*
 * Checks which enemies and items the map puts on a floor, and when. A hero is placed first, since
 * spawning measures its distance from the player, and the tests then spawn enemies directly, let
 * turns pass, or have the map populate itself through InitializeView. Enemies are read back from
 * the manager's list of actors.
 */
#include "Game/Object/Map.h"

#include "Engine/Scene/Sprite.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "game/floor/FloorWorld.h"

using floortest::FloorWorld;

namespace {

class MapPopulationTest : public FloorWorld {
protected:
    void SetUp() override {
        FloorWorld::SetUp();
        Map::ReseedMapRandom(11);
        hero = place("Hero", kHeroCell);
    }

    std::vector<Actor*> enemies() const {
        std::vector<Actor*> all;
        manager->GetAllActor(all);
        // The hero is placed in SetUp before any enemy, so it is the first entry and the rest are
        // enemies.
        all.erase(all.begin());
        return all;
    }

    // Tile (8, 18), which lies inside the room drawn by the first test.
    static constexpr Vec2i kHeroCell{8, 36};
    Actor* hero = nullptr;
};

} // namespace

TEST_F(MapPopulationTest, EnemiesAppearOnFreeRoomCellsAtLeastSixStepsFromThePlayer) {
    // A room of 7 columns by 10 rows around the player, the rest wall.
    fillFloor(1);
    for (int column = 5; column <= 11; ++column) {
        for (int row = 13; row <= 22; ++row) {
            setTile(column, row, 3);
        }
    }
    std::vector<Vec2i> cells;
    // Spawns until the map returns null, which is how it reports that no suitable cell is left.
    for (Actor* enemy = map().spawnEnemy(nullptr); enemy; enemy = map().spawnEnemy(nullptr)) {
        EXPECT_EQ(enemy->getCharacterId(), "Slime");
        EXPECT_GE(DistanceMapIndex(enemy->GetCurrentIndex(), hero->GetCurrentIndex()), 6);
        EXPECT_EQ(map().GetType(enemy->GetCurrentIndex().x, enemy->GetCurrentIndex().y / 2), 0);
        EXPECT_EQ(std::count(cells.begin(), cells.end(), enemy->GetCurrentIndex()), 0) << "one per cell";
        EXPECT_EQ(enemy->getPosition(), positionOf(enemy->GetCurrentIndex()));
        EXPECT_TRUE(enemy->IsPossibleAction()) << "it acts in the next cycle";
        cells.push_back(enemy->GetCurrentIndex());
        // The room has 7 × 10 = 70 cells and the hero stands on one, so reaching 70 means cells
        // are being reused; the assertion then ends what could be an endless loop.
        ASSERT_LT(cells.size(), 70u);
    }
    // Once every far cell is taken the search gives up rather than looping.
    int far = 0;
    for (const Vec2i& cell : map().getRoomCells()) {
        far += DistanceMapIndex(cell, kHeroCell) >= 6 ? 1 : 0;
    }
    // Equality shows that the search missed no eligible cell before giving up.
    EXPECT_EQ(static_cast<int>(cells.size()), far);
    EXPECT_EQ(log->count("[ASSERT] spawnEnemy: no free room cell 6 or more steps from the player"), 1);
}

TEST_F(MapPopulationTest, AnEntryOfTheLayoutPlacesItsEnemy) {
    // The entry holds a tile, not a cell: column 3, row 4 becomes cell (3, 9), as 2 × 4 + 1 = 9 in
    // an odd column.
    const tEnemyInitialData entry{"Grunt", 3, 4, 0};
    Actor* grunt = map().spawnEnemy(&entry);
    ASSERT_NE(grunt, nullptr);
    EXPECT_EQ(grunt->getCharacterId(), "Grunt");
    EXPECT_EQ(grunt->GetCurrentIndex(), Vec2i(3, 9));
    EXPECT_EQ(grunt->getIndex(), 1);
}

TEST_F(MapPopulationTest, AFloorWithoutEnemiesToSpawnSpawnsNone) {
    for (int floor : {2, 3}) { // an empty list, then no row at all
        // Each pass goes down one floor, so the loop values match the current floor only in this
        // order.
        manager->NextFloor();
        EXPECT_EQ(map().spawnEnemy(nullptr), nullptr) << floor;
        EXPECT_EQ(log->count("[ASSERT] spawnEnemy: floor " + std::to_string(floor) + " lists no enemies"), 1);
    }
    EXPECT_TRUE(enemies().empty());
}

TEST_F(MapPopulationTest, ANewEnemyAppearsAfterEveryTwentiethTurn) {
    std::vector<size_t> enemiesAtTurnEnd;
    const TSubscription turnEndSubscription = manager->TurnEndedEvent.Subscribe(
        [this, &enemiesAtTurnEnd](int) { enemiesAtTurnEnd.push_back(enemies().size()); });
    hero->requestAction();
    // Running to turn 41 shows that the second enemy comes at turn 40 and that no third follows at
    // once.
    ASSERT_TRUE(stepUntil([this]() { return turnsEnded >= 41; }, 4000));
    for (size_t turn = 1; turn <= 41; ++turn) {
        // The map hears the turn end before this test's listener.
        const size_t expected = turn >= 40 ? 2 : (turn >= 20 ? 1 : 0);
        EXPECT_EQ(enemiesAtTurnEnd[turn - 1], expected) << "turn " << turn;
    }
}

TEST_F(MapPopulationTest, ANewFloorGetsItsItemsAndEnemies) {
    engine::Node* layer = engine::Node::create();
    scene->addChild(layer);
    map().InitializeView(layer, nullptr);
    const size_t items = map().getItems().size();
    // Taken right after InitializeView, before a turn can add another enemy.
    const std::vector<Actor*> spawned = enemies();
    EXPECT_TRUE(items >= 5 && items <= 10) << items;
    EXPECT_TRUE(spawned.size() >= 5 && spawned.size() <= 10) << spawned.size();
    for (const tMapItemData& lying : map().getItems()) {
        const auto& rooms = map().getRoomCells();
        EXPECT_NE(std::find(rooms.begin(), rooms.end(), lying.index), rooms.end());
    }
    for (Actor* enemy : spawned) {
        EXPECT_GE(DistanceMapIndex(enemy->GetCurrentIndex(), kHeroCell), 6);
        EXPECT_EQ(enemy->getParent(), layer);
        // The shadow is a sibling of its enemy on the layer, not its child, so it has to be
        // attached and ordered separately.
        EXPECT_EQ(enemy->GetShadowSprite()->getParent(), layer);
        EXPECT_EQ(enemy->GetShadowSprite()->getLocalZOrder(), 1);
    }
}

TEST_F(MapPopulationTest, WithoutAViewTheFloorIsPopulatedWithoutNodes) {
    map().InitializeView(nullptr, nullptr);
    EXPECT_GE(map().getItems().size(), 5u);
    ASSERT_GE(enemies().size(), 5u);
    // The enemies exist for the game even though no layer was given to hold them.
    for (Actor* enemy : enemies()) {
        EXPECT_EQ(enemy->getParent(), nullptr);
    }
}
