/*
 * Checks the map's view of its own tiles: what type a tile has, where an actor may step, what the
 * path search receives, and which cells are rooms or the start. Most tests draw a floor by hand
 * and ask about it, and one lets the map generate its own. Tiles are counted in plain rows and
 * cells in doubled rows, so the tests move between the two throughout.
 */
#include "Game/Object/Map.h"

#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "game/floor/FloorWorld.h"

#include <set>

using floortest::FloorWorld;

namespace {

class MapTest : public FloorWorld {
protected:
    void SetUp() override {
        FloorWorld::SetUp();
        // Fills with passages first, as filling would wipe out the single tiles set after it.
        fillFloor(0);
        setTile(5, 5, 1); // wall
        setTile(6, 5, 2); // stairs
        setTile(7, 5, 4); // room
        setTile(0, 0, 1); // the corner
    }
};

} // namespace

TEST_F(MapTest, TilesReadAsPassageWallOrStairsAndWallOutside) {
    struct Case {
        int x;
        int row;
        int type;
    };
    // The floor spans columns 0 to 17 and rows 0 to 37. The last four cases each step one past an
    // edge, where the map must answer wall.
    for (const Case& c : {Case{4, 5, 0}, Case{5, 5, 1}, Case{6, 5, 2}, Case{7, 5, 0}, Case{17, 37, 0},
                          Case{-1, 5, 1}, Case{18, 5, 1}, Case{5, -1, 1}, Case{5, 38, 1}}) {
        EXPECT_EQ(map().GetType(c.x, c.row), c.type) << c.x << ", " << c.row;
    }
}

TEST_F(MapTest, MovingIsAllowedOntoFloorAndStairsButNotIntoWallsOutsideOrOntoActors) {
    place("Grunt", {8, 10});
    map().createNewItem({9, 11}, "Sword", 1, 0);
    struct Case {
        Vec2i cell;
        bool free;
        const char* what;
    };
    // These are cells, so (5, 11) is the wall on tile (5, 5). Cell (8, 11) does not exist, since
    // an even column has even rows. Row -1 halves to 0 in integer division, so its tile row alone
    // would not show that it is off the floor. Row 76 halves to 38, one past the last.
    const std::vector<Case> cases = {
        {{4, 10}, true, "passage"},
        {{7, 11}, true, "room"},
        {{6, 10}, true, "stairs"},
        {{9, 11}, true, "an item"},
        {{5, 11}, false, "wall"},
        {{8, 10}, false, "an actor"},
        {{8, 11}, false, "the actor's row, wrong parity"},
        {{-1, 1}, false, "left of the floor"},
        {{18, 2}, false, "right of it"},
        {{1, -1}, false, "above row 0"},
        {{0, 76}, false, "below the floor"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(map().CanMoved(c.cell.x, c.cell.y), c.free) << c.what;
    }
}

TEST_F(MapTest, ADeadActorsCellStaysTakenUntilTheTurnEnd) {
    Actor* hero = place("Hero", {2, 2});
    Actor* grunt = place("Grunt", {2, 4});
    grunt->Damage(1000);
    // The damage is fatal, yet the body holds its cell until the turn has ended.
    EXPECT_FALSE(map().CanMoved(2, 4));
    hero->RequestActionResponseEvent(0);
    ASSERT_TRUE(stepUntil([this]() { return turnsEnded > 0; }));
    EXPECT_TRUE(map().CanMoved(2, 4));
}

TEST_F(MapTest, TheSearchWindowAroundACornerCellBlocksEverythingOffTheFloor) {
    place("Grunt", {2, 2});
    tAStarMap window;
    map().GetData(window, 0, 0);
    EXPECT_EQ(window.width, 9);
    EXPECT_EQ(window.height, 15);
    // The window is centred on the cell asked for, so four columns and seven rows lie before it,
    // here off the floor.
    EXPECT_EQ(window.columnOffset, -4);
    EXPECT_EQ(window.rowOffset, -7);
    ASSERT_EQ(window.cells.size(), 135u);
    int open = 0;
    for (int row = 0; row < 15; ++row) {
        for (int column = 0; column < 9; ++column) {
            const Vec2i cell = Map::CellOf(column - 4, row - 7);
            // The window is stored row by row, nine entries to a row, and a value other than 0
            // means blocked.
            const int blocked = window.cells[static_cast<size_t>(row * 9 + column)];
            EXPECT_EQ(blocked != 0, !map().CanMoved(cell.x, cell.y)) << cell.x << ", " << cell.y;
            open += blocked == 0 ? 1 : 0;
        }
    }
    // Columns 0 to 4 and rows 0 to 7 lie on the floor, less the wall in the corner and the actor.
    EXPECT_EQ(open, 5 * 8 - 2);
}

TEST_F(MapTest, RoomCellsAreListedColumnByColumn) {
    fillFloor(1);
    setTile(3, 2, 5);
    setTile(1, 7, 3);
    setTile(1, 0, 9);
    setTile(2, 4, 2);
    // Codes 3, 5 and 9 count as rooms and the stairs' code 2 does not. Tiles (1, 0), (1, 7) and
    // (3, 2) become rows 1, 15 and 5, ordered by column and then by row, not by when they were
    // set.
    EXPECT_EQ(map().getRoomCells(), (std::vector<Vec2i>{{1, 1}, {1, 15}, {3, 5}}));
}

TEST_F(MapTest, TheStartCellIsTheStartTileInDoubledRows) {
    start = {3, 4};
    // The start reaches the map only along with the tiles, so it must be set before this call.
    fillFloor(3);
    int x = 0;
    int y = 0;
    map().GetStartIndex(x, y);
    EXPECT_EQ(Vec2i(x, y), Vec2i(3, 9));
}

TEST_F(MapTest, AGeneratedFloorHasRoomsStairsAndAStartInARoom) {
    map().InitializeMapData();
    int stairs = 0;
    for (int column = 0; column < Map::kColumns; ++column) {
        for (int row = 0; row < Map::kRows; ++row) {
            stairs += map().GetType(column, row) == 2 ? 1 : 0;
        }
    }
    EXPECT_EQ(stairs, 1);
    ASSERT_FALSE(map().getRoomCells().empty());
    for (const Vec2i& cell : map().getRoomCells()) {
        EXPECT_EQ(map().GetType(cell.x, cell.y / 2), 0);
        // Every real cell has a row of the same parity as its column.
        EXPECT_EQ(cell.y % 2, cell.x % 2);
    }
    Vec2i startCell;
    map().GetStartIndex(startCell.x, startCell.y);
    const auto& rooms = map().getRoomCells();
    EXPECT_NE(std::find(rooms.begin(), rooms.end(), startCell), rooms.end());
}

TEST_F(MapTest, CellsConvertBetweenTheFloorAndAScrolledLayer) {
    engine::ScreenPoint origin;
    CalcIndexToPosition(origin, Vec2i(4, 8));
    const engine::ScreenPoint layer = -origin; // the layer scrolled so that (4, 8) is at its origin
    int x = 0;
    int y = 0;
    Map::CalcIndexAbsoluteToRelative(x, y, 10, 12, layer);
    // The relative cell is the difference from the cell at the origin: (10, 12) less (4, 8) is (6,
    // 4). The second conversion must undo the first.
    EXPECT_EQ(Vec2i(x, y), Vec2i(6, 4));
    Map::CalcIndexRelativeToAbsolute(x, y, 6, 4, layer);
    EXPECT_EQ(Vec2i(x, y), Vec2i(10, 12));
}

TEST_F(MapTest, TheMinimapOpacityReachesItsIcons) {
    manager->SetMiniMapOpacity(90);
    EXPECT_EQ(manager->GetMiniMapOpacity(), 90) << "no minimap yet: the value is kept";
    engine::Node* miniMap = engine::Node::create();
    engine::Node* icon = engine::Node::create();
    miniMap->addChild(icon);
    scene->addChild(miniMap);
    map().InitializeView(nullptr, miniMap);
    EXPECT_EQ(miniMap->getContentSize(), engine::Size(198.0f, 346.5f));
    // The icon was added by the test, not by the map, so this shows that the opacity is passed to
    // whatever children the minimap has.
    manager->SetMiniMapOpacity(0);
    EXPECT_EQ(icon->getOpacity(), 0);
    EXPECT_EQ(manager->GetMiniMapOpacity(), 0);
}
