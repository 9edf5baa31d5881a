#include "Game/Maze/Maze.h"

#include "Game/GridFunctions.h"
#include "game/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <queue>
#include <set>

namespace {

constexpr int kRows = 38;
constexpr int kColumns = 18;
constexpr int kFloorsToGenerate = 300;

// Opens up the generator's steps so single rooms and corridors can be built by hand.
class MazeProbe : public Maze {
public:
    MazeProbe(int rows = kRows, int columns = kColumns) : Maze(rows, columns) {}
    using Maze::connect;
    using Maze::expandRoomRecursively;
    using Maze::getRoomCells;
    using Maze::getRoomCounter;
    using Maze::getRoomSeeds;
    using Maze::initMap;
    using Maze::iterateSurround;
    using Maze::openPath;
    using Maze::setRoomCounter;

    int cell(const Vec2& c) const { return getMap()[c.y][c.x]; }
    int countCode(int code) const {
        int count = 0;
        for (const auto& row : getMap()) {
            count += static_cast<int>(std::count(row.begin(), row.end(), code));
        }
        return count;
    }
    // Opens one room by hand, the way addRoom does after its draws.
    void carveRoom(int column, int row, int depth) {
        setRoomCounter(getRoomCounter() + 1);
        expandRoomRecursively(column, row, depth);
    }
    std::vector<Vec2> neighbours(int column, int row) const {
        std::vector<Vec2> cells;
        iterateSurround(column, row, [&cells](int c, int r) { cells.push_back({c, r}); });
        return cells;
    }
};

// The game's doubled-row index of a maze cell. The parity comes from the lowest bit, so that column
// -1, just off the floor, counts as odd as the generator treats it.
Vec2i toGridIndex(const Maze::Vec2& cell) {
    return Vec2i(cell.x, 2 * cell.y + (cell.x & 1));
}

// Cells reachable from start by steps between neighbouring cells that are not wall.
std::set<std::pair<int, int>> reachableFrom(const MazeProbe& maze, const Maze::Vec2& start) {
    std::set<std::pair<int, int>> seen{{start.x, start.y}};
    std::queue<Maze::Vec2> pending;
    pending.push(start);
    while (!pending.empty()) {
        const Maze::Vec2 current = pending.front();
        pending.pop();
        for (const Maze::Vec2& next : maze.neighbours(current.x, current.y)) {
            if (next.x < 0 || next.x >= kColumns || next.y < 0 || next.y >= kRows || maze.cell(next) == 1) {
                continue;
            }
            if (seen.insert({next.x, next.y}).second) {
                pending.push(next);
            }
        }
    }
    return seen;
}

} // namespace

TEST(MazeTest, NeighbourTablesDependOnTheColumn) {
    const MazeProbe maze;
    const std::vector<Maze::Vec2> even{{1, 5}, {2, 6}, {3, 5}, {1, 4}, {2, 4}, {3, 4}};
    const std::vector<Maze::Vec2> odd{{2, 6}, {3, 6}, {4, 6}, {2, 5}, {3, 4}, {4, 5}};
    EXPECT_EQ(maze.neighbours(2, 5), even);
    EXPECT_EQ(maze.neighbours(3, 5), odd);
}

// The floor map turns neighbour i of a maze cell into direction i of the grid.
TEST(MazeTest, NeighbourNumbersAreTheGridDirections) {
    const MazeProbe maze;
    EXPECT_EQ(toGridIndex({3, 5}), Vec2i(3, 11));
    EXPECT_EQ(toGridIndex({2, 5}), Vec2i(2, 10));
    for (const Maze::Vec2 cell : {Maze::Vec2{2, 5}, Maze::Vec2{3, 5}, Maze::Vec2{0, 0}, Maze::Vec2{17, 37}}) {
        const std::vector<Maze::Vec2> around = maze.neighbours(cell.x, cell.y);
        for (int d = 0; d < 6; ++d) {
            EXPECT_EQ(toGridIndex(around[d]),
                      toGridIndex(cell) + CalcDirectionToMapOffset(static_cast<eDirection>(d)))
                << cell.x << "," << cell.y << " neighbour " << d;
        }
    }
}

TEST(MazeTest, UnobstructedRoomsOpenEveryCellWithinReach) {
    struct Case {
        int column, row, depth, cells;
    };
    const Case cases[] = {
        {8, 18, 3, 19},                                               // the hexagon of radius 2
        {9, 18, 3, 19}, {8, 18, 2, 7}, {8, 18, 1, 1}, {0, 18, 3, 12}, // columns -1 and -2 lie off the map
        {0, 18, 2, 5},  {8, 0, 3, 11},                                // the rows below 0 are lost
    };
    for (const Case& c : cases) {
        MazeProbe maze;
        maze.initMap();
        maze.carveRoom(c.column, c.row, c.depth);
        EXPECT_EQ(maze.countCode(4), c.cells) << c.column << "," << c.row << " depth " << c.depth;
        EXPECT_EQ(static_cast<int>(maze.getRoomCells().size()), c.cells);
        for (const Maze::Vec2& cell : maze.getRoomCells()) {
            EXPECT_LT(DistanceMapIndex(toGridIndex(cell), toGridIndex({c.column, c.row})), c.depth);
        }
    }
}

TEST(MazeTest, OverlappingRoomsKeepTheEarlierNumberAndCorridorsKeepRooms) {
    MazeProbe maze;
    maze.initMap();
    maze.carveRoom(8, 18, 3);
    maze.carveRoom(10, 18, 3);
    EXPECT_EQ(maze.cell({9, 18}), 4);  // within reach of both
    EXPECT_EQ(maze.cell({10, 18}), 4); // the later seed lies inside the earlier room
    EXPECT_EQ(maze.cell({12, 18}), 5);
    EXPECT_EQ(maze.countCode(4), 19);

    EXPECT_FALSE(maze.openPath(9, 18));
    EXPECT_EQ(maze.cell({9, 18}), 4);
    EXPECT_TRUE(maze.openPath(1, 1));
    EXPECT_EQ(maze.cell({1, 1}), 0);
    EXPECT_FALSE(maze.openPath(-1, 3));
}

TEST(MazeTest, ConnectDigsAShortestCorridorAndLeavesRoomsAlone) {
    MazeProbe maze;
    maze.initMap();
    maze.carveRoom(2, 5, 2);
    maze.carveRoom(14, 30, 2);
    maze.connect({2, 5}, {14, 30});
    EXPECT_EQ(maze.countCode(4), 7);
    EXPECT_EQ(maze.countCode(5), 7);
    const auto reachable = reachableFrom(maze, {2, 5});
    EXPECT_EQ(reachable.count({14, 30}), 1u);
    // Every step lowers the offset distance by one, so the corridor has no more cells than that.
    const int distance = (14 - 2) + (30 - 5);
    EXPECT_LE(maze.countCode(0), distance - 1);
}

TEST(MazeTest, GeneratedFloorsKeepTheirInvariants) {
    MazeProbe maze;
    for (int floor = 0; floor < kFloorsToGenerate; ++floor) {
        maze.createMap();
        SCOPED_TRACE("floor " + std::to_string(floor));

        ASSERT_EQ(maze.countCode(2), 1);
        ASSERT_EQ(maze.countCode(3), 0);
        const Maze::Vec2 start = maze.getStartPosition();
        ASSERT_GE(maze.cell(start), 4);

        // Room numbers run from 4 without gaps, one per seed; each seed holds its own number unless it
        // became the goal.
        const std::vector<Maze::Vec2>& seeds = maze.getRoomSeeds();
        ASSERT_GE(seeds.size(), 12u);
        ASSERT_EQ(maze.getRoomCounter(), 3 + static_cast<int>(seeds.size()));
        for (size_t i = 0; i < seeds.size(); ++i) {
            const int code = maze.cell(seeds[i]);
            ASSERT_TRUE(code == 4 + static_cast<int>(i) || code == 2) << "seed " << i << " holds " << code;
        }
        for (const auto& row : maze.getMap()) {
            for (int code : row) {
                ASSERT_TRUE(code == 0 || code == 1 || code == 2 ||
                            (code >= 4 && code <= maze.getRoomCounter()));
            }
        }

        // The corridors join every room, and so the start, the goal and every seed share one network.
        const auto reachable = reachableFrom(maze, seeds.front());
        for (const Maze::Vec2& seed : seeds) {
            ASSERT_EQ(reachable.count({seed.x, seed.y}), 1u) << seed.x << "," << seed.y;
        }
        ASSERT_EQ(reachable.count({start.x, start.y}), 1u);
    }
}

TEST(MazeTest, EveryRegionReceivesARoomSeed) {
    MazeProbe maze;
    for (int floor = 0; floor < kFloorsToGenerate; ++floor) {
        maze.createMap();
        std::set<std::pair<int, int>> regions;
        for (const Maze::Vec2& seed : maze.getRoomSeeds()) {
            ASSERT_LT(seed.x, 18);
            ASSERT_LT(seed.y, 36) << "rows 36 and 37 lie outside every region";
            regions.insert({seed.x / 6, seed.y / 9});
        }
        ASSERT_EQ(regions.size(), 12u);
    }
}

TEST(MazeTest, StartAndGoalAreDifferentRoomCells) {
    MazeProbe maze;
    for (int floor = 0; floor < kFloorsToGenerate; ++floor) {
        maze.createMap();
        const Maze::Vec2 start = maze.getStartPosition();
        ASSERT_NE(maze.cell(start), 2);
        // Both were taken out of the room cells, so neither can be chosen again.
        for (const Maze::Vec2& cell : maze.getRoomCells()) {
            ASSERT_NE(cell, start);
            ASSERT_NE(maze.cell(cell), 2);
        }
    }
}

TEST(MazeTest, InitialCountsStayBetweenFiveAndTen) {
    MazeProbe maze;
    std::set<int> enemies;
    std::set<int> items;
    for (int i = 0; i < 2000; ++i) {
        enemies.insert(maze.getInitialEnemyCount());
        items.insert(maze.getInitialItemCount());
    }
    const std::set<int> all{5, 6, 7, 8, 9, 10};
    EXPECT_EQ(enemies, all);
    EXPECT_EQ(items, all);
    EXPECT_TRUE(maze.getAdditionalItems().empty());
    EXPECT_TRUE(maze.getAdditionalEnemies().empty());
}

TEST(MazeTest, TinyGridsAreEnlargedAndStillGetAStartAndAGoal) {
    LogCapture log;
    for (const auto& size : {std::pair<int, int>{0, 0}, {1, 1}, {4, 3}, {-5, 2}}) {
        MazeProbe maze(size.first, size.second);
        EXPECT_GE(maze.getRows(), 4);
        EXPECT_GE(maze.getColumns(), 3);
        for (int floor = 0; floor < 20; ++floor) {
            maze.createMap();
            ASSERT_EQ(maze.countCode(2), 1);
            ASSERT_GE(maze.cell(maze.getStartPosition()), 4);
        }
    }
    EXPECT_EQ(log.count("too small"), 6); // rows and columns of every size but 4 × 3
}
