#include "Game/Maze/AStar.h"

#include "Game/GridFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t kUnvisited = 0;
constexpr int32_t kOpen = 1;
constexpr int32_t kClosed = 2;

// Parity of a grid column from its lowest bit, so the columns left of the floor get a cell of the
// right parity too.
int32_t columnParity(int32_t column) {
    return column & 1;
}

// Position of a cell in the node list, or −1 outside the window.
int windowIndex(const tAStarMap& map, const Vec2i& cell) {
    const int32_t column = cell.x - map.columnOffset;
    const int32_t row = cell.y / 2 - map.rowOffset;
    if (column < 0 || column >= map.width || row < 0 || row >= map.height) {
        return -1;
    }
    return row * map.width + column;
}

Vec2i cellAt(const tAStarMap& map, int index) {
    const int32_t column = index % map.width + map.columnOffset;
    return Vec2i(column, 2 * (index / map.width + map.rowOffset) + columnParity(column));
}

void prepareNodes(tAStar& search, const tAStarMap& map, const Vec2i& goal) {
    const int count = map.width * map.height;
    search.nodes.assign(count, tAStarData());
    const int32_t goalRow = goal.y / 2;
    for (int r = 0; r < map.height; ++r) {
        for (int c = 0; c < map.width; ++c) {
            const int index = r * map.width + c;
            tAStarData& node = search.nodes[index];
            // A window given fewer cells than its size counts the missing ones as blocked.
            if (index >= static_cast<int>(map.cells.size()) || map.cells[index] != 0) {
                node.status = kClosed;
                continue;
            }
            const float columns = std::abs(static_cast<float>(goal.x - (c + map.columnOffset)));
            const float halfRows = std::abs(static_cast<float>(goalRow - (r + map.rowOffset))) / 2.0f;
            node.estimate = static_cast<int32_t>(std::max(columns, halfRows));
        }
    }
}

} // namespace

bool CalcAStar(tAStar& search, const tAStarMap& map, const Vec2i& start, const Vec2i& goal) {
    search.path.clear();
    if (map.width <= 0 || map.height <= 0) {
        search.nodes.clear();
        return false;
    }
    prepareNodes(search, map, goal);
    int currentIndex = windowIndex(map, start);
    if (currentIndex < 0) {
        return false;
    }
    Vec2i current = start;
    std::vector<int> open{currentIndex};
    while (current != goal) {
        open.erase(open.begin());
        tAStarData& node = search.nodes[currentIndex];
        node.status = kClosed;
        for (int direction = 0; direction < 6; ++direction) {
            const Vec2i neighbour = current + CalcDirectionToMapOffset(static_cast<eDirection>(direction));
            const int index = windowIndex(map, neighbour);
            if (index < 0) {
                continue;
            }
            tAStarData& next = search.nodes[index];
            if (next.status == kClosed || (next.status == kOpen && next.cost <= node.cost + 1)) {
                continue;
            }
            if (next.status == kUnvisited) {
                open.push_back(index);
            }
            next.parent = current;
            next.cost = node.cost + 1;
            next.status = kOpen;
        }
        if (open.empty()) {
            return false;
        }
        // Ties keep the order in which the cells were opened.
        std::stable_sort(open.begin(), open.end(), [&search](int a, int b) {
            const tAStarData& x = search.nodes[a];
            const tAStarData& y = search.nodes[b];
            return x.cost + x.estimate < y.cost + y.estimate;
        });
        currentIndex = open.front();
        current = cellAt(map, currentIndex);
    }
    // Every parent link points to a cell closed earlier, so the walk back reaches the start.
    for (Vec2i cell = goal; cell != start; cell = search.nodes[windowIndex(map, cell)].parent) {
        search.path.insert(search.path.begin(), cell);
    }
    return true;
}
