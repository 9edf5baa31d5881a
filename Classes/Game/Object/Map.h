#pragma once

#include "Engine/Core/Types.h"
#include "Engine/Scene/Node.h"
#include "Game/DataList/ItemData.h"
#include "Game/Maze/AStar.h"
#include "Game/Maze/Maze.h"
#include "Game/Maze/MazeInitialData.h"
#include "Game/Object/Item.h"
#include "Game/Save/SaveFields.h"
#include "Game/TDelegate.h"
#include "Game/Vec2i.h"
#include "Game/tUUID.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class Actor;
class GameManager;

// An item lying on the floor.
struct tMapItemData {
    tUUID uuid;             // the live item (GameManager's registry)
    Vec2i index;            // the cell it was put on
    engine::Ref<Item> node; // shows it; null on a floor without a view
};

// The current floor, a child node of the game manager: the tiles of the maze, the answers to
// "can I step there" and the route-search window, the items lying on the floor, the enemies and
// items that appear on a new floor, every 20 turns and when an actor dies.
//
// Cells are Vec2i (x column 0 to 17, y doubled row, y = 2 × row + x mod 2); tiles are addressed by
// column and row. Tile codes: 0 passage, 1 wall (also everything outside the floor), 2 stairs,
// 3 and up a room (the room's number).
//
// The map works without a view: with no object layer it creates no nodes, so the floor's rules run
// headless. With one, every floor item gets an Item node there and is found by the cell under it. The sources
// split by concern: Map.cpp (tiles, movement, geometry), MapItems.cpp (the items on the floor and drops),
// MapPopulation.cpp (spawns, turn ends, deaths), MapView.cpp (the tiles' sprites and the minimap).
class Map : public engine::Node {
public:
    static constexpr int kColumns = 18;
    static constexpr int kRows = 38;
    // Asks dropItem for a random room cell.
    static constexpr Vec2i kAnyRoomCell{-1, -1};

    static Map* create();
    bool init() override;
    // Listens to the game manager's turn ends and deaths, once.
    void onEnter() override;

    // --- Tiles ---
    // A new floor from the maze generator.
    void InitializeMapData();
    // Takes a floor's tiles, [row][column], and the start cell (column, row): tiles beyond 38 × 18
    // are ignored, missing ones read as wall. The room cells are gathered column by column.
    void SetMapData(const std::vector<std::vector<int>>& tiles, int startColumn, int startRow);
    // Draws the floor on the object layer (26 × 50 tiles: the floor within a border of walls 4
    // columns wide and 6 rows high) and its cells on the minimap, then populates the floor. Either
    // may be null: the floor then gets its items and enemies without nodes for them.
    void InitializeView(engine::Node* objectLayer, engine::Node* miniMap);
    // Only draws the floor and its cells (a resumed floor brings its own items and enemies).
    void ShowFloor(engine::Node* objectLayer, engine::Node* miniMap);
    // The player's start cell on this floor.
    void GetStartIndex(int& x, int& y) const;
    // The tile of column x, row `row` (a row, not a doubled y): 1 outside the floor; rooms read as 0.
    int GetType(int x, int row) const;
    // Inside the floor, not a wall, and no actor (the dead included, until the turn end) on the
    // cell. Items never block; the stairs are walkable.
    bool CanMoved(int x, int y) const;
    // The route-search window of 9 columns × 15 rows around the cell (x − 4 .. x + 4, rows
    // y / 2 − 7 .. y / 2 + 7): a window cell is blocked exactly when CanMoved says no there.
    void GetData(tAStarMap& map, int x, int y) const;
    // Between floor cells and cells relative to a scrolled layer at layerPosition.
    static void CalcIndexAbsoluteToRelative(int& outX, int& outY, int x, int y,
                                            const engine::ScreenPoint& layerPosition);
    static void CalcIndexRelativeToAbsolute(int& outX, int& outY, int x, int y,
                                            const engine::ScreenPoint& layerPosition);
    // Drawing order of a row of cells (y is the doubled row): lower rows are nearer the viewer and
    // draw in front. Tiles use it as it is, items add 3 and actors 5.
    static int CalcZOrder(int y);
    // The cell of the tile at (column, row).
    static Vec2i CellOf(int column, int row);
    // Every room cell, column by column: where random items and enemies are placed.
    const std::vector<Vec2i>& getRoomCells() const { return m_roomCells; }

    // --- Items on the floor ---
    // An item put on the cell; several may share one. An item already on the floor stays where
    // it is (an assertion line): one item lies in one place. With an object layer the item's node
    // is made and put there (an item whose node cannot be made lies unseen, found by its cell).
    void AddItem(const tUUID& item, const Vec2i& cell);
    // Takes the item and its node off the floor; the live item stays registered.
    void RemoveItem(const tUUID& item);
    bool GetItem(tMapItemData& out, const tUUID& item) const;
    // The item placed first among those on the cell.
    bool GetItem(tMapItemData& out, const Vec2i& cell) const;
    // Where a floor item lies now: the cell under its node (a thrown item moves), or the cell it was
    // put on when it has none.
    static Vec2i CellOfItem(const tMapItemData& lying);
    // Takes every item off the floor and out of the registry (the player leaves the floor).
    void ClearItem();
    // A new live item put on the cell; its identifier.
    tUUID createNewItem(const Vec2i& cell, const std::string& itemId, int amount, int extra);
    // In placement order.
    const std::vector<tMapItemData>& getItems() const { return m_items; }
    // Drops an item on the cell (kAnyRoomCell: a random room cell); an empty ID draws one from the
    // floor's drop table. The amount follows the kind's type: 2 to 4 darts, 4 to 6 charges of a
    // gun, 0 to 5 of a wand or a tome, 1 otherwise.
    void dropItem(Vec2i cell, std::string itemId);
    // The item of a drop-table draw x in [0, ProbabilitySum): the first whose cumulative weight is
    // at least x. False when none is.
    static bool PickDropItem(std::string& out, const tItemDropTable& table, float x);

    // --- Enemies ---
    // An enemy on the entry's cell, or (null) a random one of the floor's spawn list on a random
    // free room cell farther than 5 steps from the player. Null when nobody could be placed.
    Actor* spawnEnemy(const tEnemyInitialData* data);

    // --- Events ---
    // The minimap follows the turn's moves; a new enemy appears after every 20th turn of the floor.
    void onTurnEnded(int turn);
    // An actor's death leaves a drop from the floor's table one time in five.
    void onActorDestroy(const std::string& characterId, const Vec2i& cell);

    // --- Minimap ---
    // The minimap icon of the tile at (column, row): none for a wall, its own for the stairs.
    void addMapTipToMiniMap(int column, int row);
    // The icon of an item lying on the floor, named by the item's identifier, on the item's cell.
    void addItemToMiniMap(tMapItemData& item);
    // Draws the actors' icons on the minimap's "enemyLayer" afresh (the dead too, until the turn end
    // removes them) and puts the item icons where their items lie now.
    void UpdateMiniMap();
    // Fades the minimap's icons (the actor icons take it up when they are next drawn).
    void UpdateMiniMapOpacity(unsigned char opacity);
    // Puts a minimap icon on cell (x, y): at (11x, 9y / 2), with the game manager's minimap opacity.
    void convertTipToMiniMap(engine::Node* node, int x, int y) const;

    // Restarts the map's generator of cells and amounts from a fixed seed: tests and reproducible
    // runs do; the game otherwise never.
    static void ReseedMapRandom(uint32_t seed);

    // --- Saved run (MapSave.cpp) ---
    // The tiles (stairs and rooms among them), the start cell and the items lying on the floor.
    void WriteSave(SaveWriter& writer) const;
    // Takes the tiles and the start cell back; false (with a line) when the save holds no floor.
    bool ReadTiles(const SaveValue& floor);
    // Puts the saved floor items back, once the floor is shown; items the registry does not hold,
    // or lying in a wall, are left out with a line each.
    void ReadItems(const SaveValue& floor);
    // A cell of the floor an actor or an item can be on: inside, not a wall, of the right parity.
    bool IsFloorCell(const Vec2i& cell) const;
    // That generator, for a saved run to carry its state over.
    static std::mt19937& MapRandomGenerator();

protected:
    ~Map() override = default;

private:
    // A draw of the map's own generator: a non-negative integer, reduced by the callers.
    static uint32_t randomInteger();
    void populateFloor();
    void drawFloor();
    void drawMiniMapCells();
    void removeItemFromMiniMap(const tUUID& item);
    engine::Node* miniMapActorLayer();
    GameManager* manager() const;
    std::vector<Actor*> actors() const;
    bool canMoveAmong(const std::vector<Actor*>& actors, int x, int y) const;
    bool randomRoomCell(Vec2i& out) const;
    bool drawDropItem(std::string& out) const;
    bool findSpawnCell(Vec2i& out) const;

    std::vector<tMapItemData> m_items;
    engine::Ref<engine::Node> m_objectLayer; // the scrolling layer the floor's nodes go on
    engine::Ref<engine::Node> m_miniMap;
    bool m_miniMapDrawable = false; // a minimap was given and its icons' frames are loaded
    Maze m_maze{kRows, kColumns};
    std::vector<Vec2i> m_roomCells;
    std::vector<int> m_tiles = std::vector<int>(kColumns * kRows, 1); // column + row × 18
    Vec2i m_start;
    TSubscriptions m_subscriptions; // the game manager's turn ends and deaths
};
