#pragma once

#include "Game/Vec2i.h"

#include <cstdint>
#include <vector>

// The search window: a block of floor cells around the searching actor, filled by the floor map.
// Grid index (x, y) lies in window column x − columnOffset and window row y / 2 − rowOffset.
struct tAStarMap {
    int32_t width = 0;          // columns in the window
    int32_t height = 0;         // rows in the window (one row is two units of grid y)
    int32_t columnOffset = 0;   // grid column of window column 0
    int32_t rowOffset = 0;      // grid row of window row 0
    std::vector<int32_t> cells; // width × height, row by row: 0 walkable, anything else blocked
};

// One search node per window cell.
struct tAStarData {
    int32_t status = 0;   // 0 not visited, 1 open, 2 closed (blocked cells start closed)
    int32_t cost = 0;     // steps from the start along the best walk known
    int32_t estimate = 0; // lower bound of the steps still needed to the goal
    Vec2i parent = Vec2i(-1, -1);
};

struct tAStar {
    std::vector<tAStarData> nodes;
    std::vector<Vec2i> path; // from the first step to the goal; the start is not in it
};

// Finds a shortest walk from start to goal inside the window. False when the goal lies outside the
// window, is blocked or walled off, or the start lies outside the window; start == goal gives true
// with an empty path.
bool CalcAStar(tAStar& search, const tAStarMap& map, const Vec2i& start, const Vec2i& goal);
