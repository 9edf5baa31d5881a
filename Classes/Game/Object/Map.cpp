/*
 * Holds the floor's tiles in one flat array and answers movement questions from it and the actors
 * the game manager lists at that moment. SetMapData replaces tiles, room cells and start cell
 * together; until then every tile is a wall. Tile lookups go through GetType, whose bounds check
 * lets the search window reach past the floor's edge. The manager is the parent node, so a
 * detached map sees no actors.
 */
#include "Game/Object/Map.h"

#include "Game/GameFunctions.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"

#include <random>

namespace {

constexpr int kWall = 1;
constexpr int kFirstRoom = 3;
constexpr int kWindowColumns = 9;
constexpr int kWindowRows = 15;

// The row of a doubled y, rounding down, so y = −1 lies above row 0 rather than in it.
int rowOf(int y) {
    // Plain division rounds toward zero; subtracting 1 first rounds down: −1 and −2 give row −1,
    // −3 gives −2.
    return y >= 0 ? y / 2 : (y - 1) / 2;
}

} // namespace

// `& 1` gives negative columns the right parity too (x % 2 is −1 there).
Vec2i Map::CellOf(int column, int row) {
    // Column 3, row 4 gives y = 9, and rowOf(9) gives row 4 back.
    return Vec2i(column, 2 * row + (column & 1));
}

Map* Map::create() {
    return engine::makeObject<Map>();
}

bool Map::init() {
    return engine::Node::init();
}

void Map::onEnter() {
    engine::Node::onEnter();
    GameManager* owner = manager();
    // Entering the scene again must not subscribe twice, or each turn end would be handled twice.
    // Without a manager nothing is kept, so a later entry tries again.
    if (m_subscriptions.size() > 0 || !owner) {
        return;
    }
    m_subscriptions += owner->TurnEndedEvent.Subscribe([this](int turn) { onTurnEnded(turn); });
    m_subscriptions += owner->ActorDestroyEvent.Subscribe(
        [this](const std::string& id, const Vec2i& cell) { onActorDestroy(id, cell); });
}

GameManager* Map::manager() const {
    return Cast<GameManager>(getParent());
}

std::vector<Actor*> Map::actors() const {
    std::vector<Actor*> list;
    if (const GameManager* owner = manager()) {
        owner->GetAllActor(list);
    }
    return list;
}

std::mt19937& Map::MapRandomGenerator() {
    static std::mt19937 generator = CreateRandomGenerator();
    return generator;
}

uint32_t Map::randomInteger() {
    return MapRandomGenerator()();
}

void Map::ReseedMapRandom(uint32_t seed) {
    MapRandomGenerator().seed(seed);
}

// --- Tiles ---

void Map::InitializeMapData() {
    m_maze.createMap();
    const Maze::Vec2 start = m_maze.getStartPosition();
    SetMapData(m_maze.getMap(), start.x, start.y);
}

void Map::SetMapData(const std::vector<std::vector<int>>& tiles, int startColumn, int startRow) {
    m_roomCells.clear();
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            const bool given =
                row < static_cast<int>(tiles.size()) && column < static_cast<int>(tiles[row].size());
            // Each row is measured on its own, so rows of unequal length are accepted.
            const int code = given ? tiles[row][column] : kWall;
            m_tiles[column + row * kColumns] = code;
            if (code >= kFirstRoom) {
                m_roomCells.push_back(CellOf(column, row));
            }
        }
    }
    m_start = CellOf(startColumn, startRow);
}

void Map::GetStartIndex(int& x, int& y) const {
    x = m_start.x;
    y = m_start.y;
}

int Map::GetType(int x, int row) const {
    if (x < 0 || x >= kColumns || row < 0 || row >= kRows) {
        return kWall;
    }
    const int code = m_tiles[x + row * kColumns];
    // Room numbers survive only in m_tiles and m_roomCells; a caller here sees code 5 as 0, the
    // same as a passage.
    return code >= kFirstRoom ? 0 : code;
}

bool Map::CanMoved(int x, int y) const {
    return canMoveAmong(actors(), x, y);
}

// Actors are compared by column and row, so a cell given with the wrong parity still finds the
// actor standing in that place.
bool Map::canMoveAmong(const std::vector<Actor*>& list, int x, int y) const {
    // y is tested before the division, because −1 / 2 is 0 in C++ and would be read as row 0.
    if (x < 0 || y < 0 || GetType(x, y / 2) == kWall) {
        return false;
    }
    for (const Actor* actor : list) {
        if (actor && actor->GetCurrentIndex().x == x && rowOf(actor->GetCurrentIndex().y) == y / 2) {
            return false;
        }
    }
    return true;
}

void Map::GetData(tAStarMap& map, int x, int y) const {
    map.width = kWindowColumns;
    map.height = kWindowRows;
    map.columnOffset = x - kWindowColumns / 2;
    // Around cell (9, 20) the window covers columns 5 to 13 and rows 3 to 17.
    map.rowOffset = rowOf(y) - kWindowRows / 2;
    map.cells.assign(static_cast<size_t>(kWindowColumns * kWindowRows), 0);
    // Gathered once and reused for all 135 window cells.
    const std::vector<Actor*> list = actors();
    for (int row = 0; row < kWindowRows; ++row) {
        for (int column = 0; column < kWindowColumns; ++column) {
            // The parity must come from the floor's column, not the window's: with an odd offset
            // the two differ.
            const Vec2i cell = CellOf(map.columnOffset + column, map.rowOffset + row);
            map.cells[static_cast<size_t>(row * kWindowColumns + column)] =
                canMoveAmong(list, cell.x, cell.y) ? 0 : 1;
        }
    }
}

void Map::CalcIndexAbsoluteToRelative(int& outX, int& outY, int x, int y,
                                      const engine::ScreenPoint& layerPosition) {
    Vec2i origin;
    // Negating the layer's position gives the floor point at its parent's origin. If that point
    // lies in cell (2, 4), the floor cell (5, 9) becomes (3, 5).
    CalcPositionToIndex(origin, -layerPosition);
    outX = x - origin.x;
    outY = y - origin.y;
}

void Map::CalcIndexRelativeToAbsolute(int& outX, int& outY, int x, int y,
                                      const engine::ScreenPoint& layerPosition) {
    Vec2i origin;
    CalcPositionToIndex(origin, -layerPosition);
    outX = x + origin.x;
    outY = y + origin.y;
}

int Map::CalcZOrder(int y) {
    // The factor of 10 leaves room for the offsets of items and actors: y = 10 gives 9900 and y =
    // 11 gives 9890, so an actor at 9895 stays behind the next row.
    return (1000 - y) * 10;
}
