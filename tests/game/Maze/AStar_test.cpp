/*
 * Tests CalcAStar on small windows of a grid whose rows are doubled: cells of one column lie 2
 * apart in y, and odd columns hold odd y values. The helpers build a window, mark walls by grid
 * index and judge the result. shortestSteps is an independent breadth-first search, so path
 * lengths are compared with a second algorithm and not with stored answers. Hand-made cases cover
 * walls, window edges and malformed windows, and a seeded random test compares the two searches on
 * many layouts.
 */
#include "Game/Maze/AStar.h"

#include "Game/GridFunctions.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

constexpr int kWidth = 9;
constexpr int kHeight = 15;

// The floor map's window: 9 × 15 cells around the actor, who stands at window column 4, row 7.
tAStarMap windowAround(const Vec2i& actor) {
    tAStarMap map;
    map.width = kWidth;
    map.height = kHeight;
    map.columnOffset = actor.x - 4;
    // Halving turns a doubled y into a plain row, and integer division drops the odd column's
    // extra 1. For the actor (8, 20) the offsets are column 4 and row 3, so the window spans
    // columns 4 to 12 and rows 3 to 17.
    map.rowOffset = actor.y / 2 - 7;
    map.cells.assign(kWidth * kHeight, 0);
    return map;
}

void block(tAStarMap& map, const Vec2i& cell) {
    const int column = cell.x - map.columnOffset;
    // The parity is taken off before halving, so the division is exact for negative rows too. In
    // the window around (8, 20), cell (9, 21) becomes column 5, row 7, index 68.
    const int row = (cell.y - (cell.x & 1)) / 2 - map.rowOffset;
    map.cells.at(row * map.width + column) = 1;
}

// A path is a walk: it starts next to the start, every entry neighbours the one before, and it ends
// on the goal.
void expectWalk(const std::vector<Vec2i>& path, const Vec2i& start, const Vec2i& goal) {
    // A fatal assertion leaves this function but not the calling test; it keeps back() below from
    // running on an empty path.
    ASSERT_FALSE(path.empty());
    Vec2i previous = start;
    for (const Vec2i& cell : path) {
        EXPECT_EQ(DistanceMapIndex(previous, cell), 1)
            << previous.x << "," << previous.y << " to " << cell.x << "," << cell.y;
        previous = cell;
    }
    EXPECT_EQ(path.back(), goal);
}

// Cells beyond the window count as closed. The bounds are tested before the index is formed,
// because a column past the edge would otherwise land in a neighbouring row.
bool isOpen(const tAStarMap& map, const Vec2i& cell) {
    const int column = cell.x - map.columnOffset;
    const int row = (cell.y - (cell.x & 1)) / 2 - map.rowOffset;
    return column >= 0 && column < map.width && row >= 0 && row < map.height &&
           map.cells[row * map.width + column] == 0;
}

// Breadth-first step count inside the window (the start itself may be marked); -1 when unreachable.
int shortestSteps(const tAStarMap& map, const Vec2i& start, const Vec2i& goal) {
    // The vector serves as the queue: next walks forward while new cells are appended, so cells
    // come out in order of step count and the first arrival at the goal is a shortest one.
    std::vector<std::pair<Vec2i, int>> frontier{{start, 0}};
    std::vector<Vec2i> seen{start};
    for (size_t next = 0; next < frontier.size(); ++next) {
        // This must be a copy, since the push_back below can reallocate the vector and leave a
        // reference dangling.
        const auto [cell, steps] = frontier[next];
        if (cell == goal) {
            return steps;
        }
        for (int d = 0; d < 6; ++d) {
            const Vec2i neighbour = cell + CalcDirectionToMapOffset(static_cast<eDirection>(d));
            // A cell is marked as seen when it is queued, not when it is visited, so it enters the
            // frontier once.
            if (isOpen(map, neighbour) && std::find(seen.begin(), seen.end(), neighbour) == seen.end()) {
                seen.push_back(neighbour);
                frontier.push_back({neighbour, steps + 1});
            }
        }
    }
    return -1;
}

const Vec2i kActor(8, 20);

} // namespace

TEST(AStarTest, OneStepAwayGivesTheGoalAlone) {
    for (int d = 0; d < 6; ++d) {
        tAStar search;
        const Vec2i goal = kActor + CalcDirectionToMapOffset(static_cast<eDirection>(d));
        ASSERT_TRUE(CalcAStar(search, windowAround(kActor), kActor, goal)) << d;
        // The path leaves out the start and includes the goal, so a single step gives one entry.
        EXPECT_EQ(search.path, std::vector<Vec2i>{goal}) << d;
    }
}

TEST(AStarTest, StraightUpClimbsOneCellPerStep) {
    tAStar search;
    const Vec2i goal = kActor + Vec2i(0, 8);
    ASSERT_TRUE(CalcAStar(search, windowAround(kActor), kActor, goal));
    // A step straight up adds 2 to y, so a rise of 8 takes four steps.
    EXPECT_EQ(search.path,
              (std::vector<Vec2i>{kActor + Vec2i(0, 2), kActor + Vec2i(0, 4), kActor + Vec2i(0, 6), goal}));
}

TEST(AStarTest, TwoColumnsAsideOnTheSameLevelTakesTwoSteps) {
    tAStar search;
    const Vec2i goal = kActor + Vec2i(2, 0);
    ASSERT_TRUE(CalcAStar(search, windowAround(kActor), kActor, goal));
    ASSERT_EQ(search.path.size(), 2u);
    // Two shortest routes exist, through (9, 21) or (9, 19), and the test accepts either so that
    // it doesn't depend on how ties are broken.
    EXPECT_TRUE(search.path[0] == kActor + Vec2i(1, 1) || search.path[0] == kActor + Vec2i(1, -1));
    EXPECT_EQ(search.path[1], goal);
}

TEST(AStarTest, FindsTheGapInAWall) {
    // A wall across the whole window two columns to the right, open at one cell far below.
    tAStarMap map = windowAround(kActor);
    const int wallColumn = kActor.x + 2;
    // The gap is (10, 14), three rows below the actor, while the goal (12, 20) lies in the
    // window's last column behind the wall.
    const Vec2i gap(wallColumn, kActor.y - 6);
    for (int row = map.rowOffset; row < map.rowOffset + kHeight; ++row) {
        // Here row is a floor row, not a window row; block subtracts the window's offset again.
        const Vec2i cell(wallColumn, 2 * row + (wallColumn & 1));
        if (cell != gap) {
            block(map, cell);
        }
    }
    const Vec2i goal = kActor + Vec2i(4, 0);
    tAStar search;
    ASSERT_TRUE(CalcAStar(search, map, kActor, goal));
    expectWalk(search.path, kActor, goal);
    EXPECT_NE(std::find(search.path.begin(), search.path.end(), gap), search.path.end());
    EXPECT_EQ(static_cast<int>(search.path.size()), shortestSteps(map, kActor, goal));

    // With its one opening closed the wall cuts the window in two, so the search has to fail and
    // leave no partial path.
    block(map, gap);
    tAStar walledOff;
    EXPECT_FALSE(CalcAStar(walledOff, map, kActor, goal));
    EXPECT_TRUE(walledOff.path.empty());
}

TEST(AStarTest, PathIsAShortestWalkAroundScatteredWalls) {
    tAStarMap map = windowAround(kActor);
    // These walls close the cell above the actor and both upper side cells. The direct climb of 3
    // steps becomes 6, for example (9, 19), (10, 20), (10, 22), (10, 24), (9, 25), (8, 26).
    for (const Vec2i& wall : {Vec2i(8, 22), Vec2i(9, 21), Vec2i(7, 21), Vec2i(9, 23), Vec2i(7, 23)}) {
        block(map, wall);
    }
    const Vec2i goal = kActor + Vec2i(0, 6);
    tAStar search;
    ASSERT_TRUE(CalcAStar(search, map, kActor, goal));
    expectWalk(search.path, kActor, goal);
    EXPECT_EQ(static_cast<int>(search.path.size()), shortestSteps(map, kActor, goal));
    EXPECT_GT(search.path.size(), 3u) << "the walls force a detour";
}

TEST(AStarTest, AgreesWithABreadthFirstSearchOnRandomWindows) {
    std::mt19937 random(2024u);
    // The column and row ranges match the window around kActor exactly, so a goal always falls
    // inside it.
    std::uniform_int_distribution<int> column(kActor.x - 4, kActor.x + 4);
    std::uniform_int_distribution<int> row(3, 17);
    std::bernoulli_distribution wall(0.3);
    for (int round = 0; round < 300; ++round) {
        tAStarMap map = windowAround(kActor);
        for (int& cell : map.cells) {
            cell = wall(random) ? 1 : 0;
        }
        const int goalColumn = column(random);
        const Vec2i goal(goalColumn, 2 * row(random) + (goalColumn & 1));
        // A goal on the actor's own cell costs 0 steps even when a wall was drawn there, because
        // shortestSteps compares with the goal before it looks at neighbours.
        const int expected = isOpen(map, goal) || goal == kActor ? shortestSteps(map, kActor, goal) : -1;
        tAStar search;
        const bool found = CalcAStar(search, map, kActor, goal);
        ASSERT_EQ(found, expected >= 0) << "round " << round;
        if (found) {
            ASSERT_EQ(static_cast<int>(search.path.size()), expected) << "round " << round;
            // For 0 steps the path is empty, which expectWalk would reject.
            if (expected > 0) {
                expectWalk(search.path, kActor, goal);
            }
            for (const Vec2i& cell : search.path) {
                ASSERT_TRUE(isOpen(map, cell)) << "round " << round;
            }
        }
    }
}

TEST(AStarTest, UnreachableGoalsFail) {
    const tAStarMap open = windowAround(kActor);
    tAStar search;
    // Column 13 less the offset 4 gives 9, one past the last window column; in the next check row
    // 18 less 3 gives 15, one past the last row.
    EXPECT_FALSE(CalcAStar(search, open, kActor, kActor + Vec2i(5, 1))) << "five columns aside is outside";
    EXPECT_FALSE(CalcAStar(search, open, kActor, kActor + Vec2i(0, 16))) << "eight rows up is outside";
    EXPECT_TRUE(search.path.empty());

    tAStarMap blockedGoal = windowAround(kActor);
    block(blockedGoal, kActor + Vec2i(0, 2));
    EXPECT_FALSE(CalcAStar(search, blockedGoal, kActor, kActor + Vec2i(0, 2)));
}

TEST(AStarTest, StartOnTheGoalSucceedsWithAnEmptyPath) {
    tAStar search;
    // A leftover entry shows that the search clears the path of an earlier run even when there is
    // nothing to walk.
    search.path.push_back(Vec2i(1, 1));
    EXPECT_TRUE(CalcAStar(search, windowAround(kActor), kActor, kActor));
    EXPECT_TRUE(search.path.empty());
}

// The floor map marks the actor's own cell as occupied; the search still starts from it.
TEST(AStarTest, BlockedStartCellStillSearches) {
    tAStarMap map = windowAround(kActor);
    block(map, kActor);
    tAStar search;
    ASSERT_TRUE(CalcAStar(search, map, kActor, kActor + Vec2i(0, 4)));
    EXPECT_EQ(search.path.size(), 2u);
}

TEST(AStarTest, BadWindowsFailWithoutReadingOutsideThem) {
    tAStar search;
    EXPECT_FALSE(CalcAStar(search, tAStarMap(), kActor, kActor + Vec2i(0, 2))) << "empty window";

    // This window spans columns -2 to 6, so the actor in column 8 isn't in it.
    EXPECT_FALSE(CalcAStar(search, windowAround(Vec2i(2, 2)), kActor, kActor + Vec2i(0, 2)))
        << "start outside";

    tAStarMap shortCells = windowAround(kActor);
    // Ten cells cover the lowest row and one cell of the next, while the goal would need index 76.
    shortCells.cells.resize(10);
    EXPECT_FALSE(CalcAStar(search, shortCells, kActor, kActor + Vec2i(0, 2)))
        << "cells missing count as blocked";
}

// Near the bottom of the floor the window reaches below row 0, where the floor map marks every cell
// blocked: the walk never leaves the floor.
TEST(AStarTest, WalksNearTheBottomStayOnTheFloor) {
    const Vec2i actor(3, 1);
    tAStarMap map = windowAround(actor); // rows −7 to 7
    for (int row = map.rowOffset; row < 0; ++row) {
        for (int column = 0; column < kWidth; ++column) {
            map.cells[(row - map.rowOffset) * kWidth + column] = 1;
        }
    }
    tAStar search;
    // Cell (4, -2) lies in row -1, inside the window but marked as blocked by the loop above.
    EXPECT_FALSE(CalcAStar(search, map, actor, Vec2i(4, -2)));
    // Column 7 is the window's last one, so the walk crosses from the actor to the edge close
    // above the blocked rows.
    ASSERT_TRUE(CalcAStar(search, map, actor, Vec2i(7, 1)));
    expectWalk(search.path, actor, Vec2i(7, 1));
    for (const Vec2i& cell : search.path) {
        EXPECT_GE(cell.y, 0);
    }
}
