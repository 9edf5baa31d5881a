#pragma once

#include "Game/Maze/MazeInitialData.h"

#include <cstdint>
#include <random>
#include <vector>

// Generates the layout of a dungeon floor on a grid of hexagonal cells in offset layout: every column
// is a stack of cells, odd columns shifted half a cell towards higher rows. Twelve or more rooms are
// carved, one or more per region of a 3 × 4 division of the grid, chained by corridors; one room cell
// becomes the goal (the stairs) and another the start. Every maze draws from one generator, seeded
// from the platform's random device, so no two runs share a floor unless a run is made reproducible.
//
// Cell codes: 1 wall, 0 corridor, 2 goal, 4 and up the number of the room that opened the cell.
class Maze {
public:
    // (column, row) of a cell; also (room index, distance) while the rooms are chained.
    struct Vec2 {
        int32_t x = 0;
        int32_t y = 0;
        bool operator==(const Vec2& other) const { return x == other.x && y == other.y; }
        bool operator!=(const Vec2& other) const { return !(*this == other); }
    };

    // Neighbour number i of a cell in the game's doubled-row form is direction i of eDirection.
    static const Vec2 nextOffsetsEvn[6];
    static const Vec2 nextOffsetsOdd[6];

    // Grids smaller than 3 columns × 4 rows are enlarged to that (with a log line) so that every
    // region holds a cell.
    Maze(int rows, int columns);

    // Builds a complete new layout, replacing the previous one.
    void createMap();

    // Indexed by row, then column.
    const std::vector<std::vector<int>>& getMap() const { return m_map; }
    Vec2 getStartPosition() const { return m_start; }
    int getRows() const { return m_rows; }
    int getColumns() const { return m_columns; }

    // A fresh draw from 5 to 10 on every call.
    int getInitialEnemyCount();
    int getInitialItemCount();

    std::vector<tItemInitialData> getAdditionalItems() const { return {}; }
    std::vector<tEnemyInitialData> getAdditionalEnemies() const { return {}; }

    // Restarts the generator every maze draws from; a reproducible run does, the game otherwise never.
    static void ReseedMazeRandom(uint32_t seed);
    // That generator, for a saved run to carry its state over.
    static std::mt19937& MazeRandomGenerator();

protected:
    // The steps of createMap, reachable by the tests through a subclass.
    void initMap();
    int genRandom(int first, int last);
    void addRoom(int firstColumn, int firstRow, int lastColumn, int lastRow);
    void expandRoomRecursively(int column, int row, int depth);
    bool openRoom(int column, int row);
    bool openPath(int column, int row);
    bool isInMap(int column, int row) const;
    bool isOpenable(int column, int row) const;
    static bool isEvenColumn(int column);
    static const Vec2& getOffset(int column, int neighbour);
    template <typename Visit> void iterateSurround(int column, int row, Visit&& visit) const {
        for (int neighbour = 0; neighbour < 6; ++neighbour) {
            const Vec2& offset = getOffset(column, neighbour);
            visit(column + offset.x, row + offset.y);
        }
    }
    void connectRooms();
    void connect(const Vec2& from, const Vec2& to);
    int randomIndex(int size);
    static void deleteIndexOf(std::vector<Vec2>& list, int index);
    Vec2 popRandomTile(std::vector<Vec2>& list);

    const std::vector<Vec2>& getRoomSeeds() const { return m_roomSeeds; }
    const std::vector<Vec2>& getRoomCells() const { return m_roomCells; }
    int getRoomCounter() const { return m_roomCounter; }
    void setRoomCounter(int counter) { m_roomCounter = counter; }

private:
    bool drawRoomSeed(Vec2& seed, int firstColumn, int firstRow, int lastColumn, int lastRow);

    std::vector<std::vector<int>> m_map;
    int m_roomCounter = 3;
    std::vector<Vec2> m_roomSeeds;
    std::vector<Vec2> m_roomCells;
    std::vector<Vec2> m_candidates;
    Vec2 m_start;
    int m_columns;
    int m_rows;
};
