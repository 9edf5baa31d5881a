/*
 * Plans moves on the map the game manager holds, reading map and actors afresh on each call and
 * changing neither. Cells are counted in half rows: a cell's y is about twice its tile row, and a
 * cell exists only where x and y are both even or both odd. isFloor enforces this along with the
 * bounds, so the search and the stairs test go through it first. Both route calls end in one
 * breadth-first search over the six directions, which comes back empty without a map.
 */
#include "autoplay/FloorPlanner.h"

#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/Map.h"

#include <algorithm>
#include <array>
#include <deque>

namespace autoplay {
namespace {

constexpr int kWall = 1;
constexpr int kStairs = 2;
constexpr int kCellRows = Map::kRows * 2 + 1;
// isFloor refuses this cell, so a search for it finds no route.
const Vec2i kNowhere(-1, -1);
// Among equally near neighbours the earlier direction wins, so reordering changes which enemy or
// free cell is picked.
const std::array<eDirection, 6> kDirections = {eDirection::left_back,  eDirection::back,
                                               eDirection::right_back, eDirection::left_front,
                                               eDirection::front,      eDirection::right_front};

// Unique only while y stays below kCellRows; search turns a slot back into a cell by division and
// remainder. With 21 cell rows, (2, 4) would be slot 46, and 46 / 21 and 46 % 21 give 2 and 4
// again.
int slotOf(const Vec2i& cell) {
    return cell.x * kCellRows + cell.y;
}

} // namespace

FloorPlanner::FloorPlanner(const GameManager& manager) : m_manager(manager) {}

// Cell (3, 7) passes the parity test and reads tile row 3; (3, 6) is no cell at all. The bounds
// are tested before GetType is asked.
bool FloorPlanner::isFloor(const Vec2i& cell) const {
    const Map* map = m_manager.GetMapInstance();
    return map && cell.x >= 0 && cell.x < Map::kColumns && cell.y >= 0 && cell.y < kCellRows &&
           (cell.y - cell.x) % 2 == 0 && map->GetType(cell.x, cell.y / 2) != kWall;
}

bool FloorPlanner::isEnemy(const Vec2i& cell) const {
    const Actor* actor = m_manager.GetActor(cell);
    return actor && !actor->IsPlayer() && !actor->IsDead();
}

bool FloorPlanner::IsStairs(const Vec2i& cell) const {
    const Map* map = m_manager.GetMapInstance();
    return map && isFloor(cell) && map->GetType(cell.x, cell.y / 2) == kStairs;
}

std::vector<Vec2i> FloorPlanner::RouteTo(const Vec2i& from, const Vec2i& to, bool throughActors) const {
    return search(from, {to}, throughActors);
}

std::vector<Vec2i> FloorPlanner::RouteToNearest(const Vec2i& from, const std::vector<Vec2i>& goals) const {
    return search(from, goals, false);
}

std::vector<Vec2i> FloorPlanner::ItemCells(const Vec2i& except) const {
    std::vector<Vec2i> cells;
    const Map* map = m_manager.GetMapInstance();
    // A null map gives an empty temporary, which the loop keeps alive, so no separate test is
    // needed.
    for (const tMapItemData& lying : map ? map->getItems() : std::vector<tMapItemData>()) {
        const Vec2i cell = Map::CellOfItem(lying); // a thrown item lies where it fell
        if (cell != except) {
            cells.push_back(cell);
        }
    }
    return cells;
}

// Breadth first from `from` until a goal is reached; a goal may hold an actor.
std::vector<Vec2i> FloorPlanner::search(const Vec2i& from, const std::vector<Vec2i>& goals,
                                        bool throughActors) const {
    // Each slot holds the slot it was reached from, -1 while unvisited, so one table serves as
    // visited marks and as the trail back.
    std::vector<int> cameFrom(static_cast<size_t>(Map::kColumns * kCellRows), -1);
    const auto isGoal = [&goals](const Vec2i& cell) {
        return std::find(goals.begin(), goals.end(), cell) != goals.end();
    };
    std::deque<Vec2i> frontier{from};
    // The start points to itself and so counts as visited. It is never tested as a goal: a route
    // from a cell to itself is empty. `from` must lie on the grid, as nothing checks it here.
    cameFrom[static_cast<size_t>(slotOf(from))] = slotOf(from);
    int reached = -1;
    while (!frontier.empty() && reached < 0) {
        const Vec2i cell = frontier.front();
        frontier.pop_front();
        for (const eDirection direction : kDirections) {
            const Vec2i next = cell + CalcDirectionToMapOffset(direction);
            // isFloor must come first, since a cell outside the grid has no valid slot.
            if (!isFloor(next) || cameFrom[static_cast<size_t>(slotOf(next))] >= 0 ||
                (!throughActors && !isGoal(next) && m_manager.GetActor(next))) {
                continue;
            }
            cameFrom[static_cast<size_t>(slotOf(next))] = slotOf(cell);
            if (isGoal(next)) {
                reached = slotOf(next);
                break;
            }
            frontier.push_back(next);
        }
    }
    std::vector<Vec2i> route;
    // Walks the trail from the goal back to the start, hence the reversal below; with no goal
    // reached the slot is -1 and the route stays empty.
    for (int slot = reached; slot >= 0 && slot != slotOf(from); slot = cameFrom[static_cast<size_t>(slot)]) {
        route.emplace_back(slot / kCellRows, slot % kCellRows);
    }
    std::reverse(route.begin(), route.end());
    return route;
}

Vec2i FloorPlanner::StairsCell() const {
    const Map* map = m_manager.GetMapInstance();
    for (int column = 0; map && column < Map::kColumns; ++column) {
        for (int row = 0; row < Map::kRows; ++row) {
            if (map->GetType(column, row) == kStairs) {
                return Map::CellOf(column, row);
            }
        }
    }
    return kNowhere;
}

Vec2i FloorPlanner::FreeNeighbour(const Vec2i& cell) const {
    for (const eDirection direction : kDirections) {
        const Vec2i next = cell + CalcDirectionToMapOffset(direction);
        // Any actor blocks the cell here, even a dead one that isEnemy would pass over.
        if (isFloor(next) && !IsStairs(next) && !m_manager.GetActor(next)) {
            return next;
        }
    }
    return cell;
}

Vec2i FloorPlanner::AdjacentEnemy(const Vec2i& cell) const {
    for (const eDirection direction : kDirections) {
        const Vec2i next = cell + CalcDirectionToMapOffset(direction);
        if (isEnemy(next)) {
            return next;
        }
    }
    return kNowhere;
}

// Distances grow in the outer loop, so a nearer enemy wins whatever its direction. With a step of
// (1, -1) from (4, 8), distance 3 needs (5, 7) and (6, 6) open and an enemy on (7, 5).
eDirection FloorPlanner::EnemyInLine(const Vec2i& cell, int reach) const {
    for (int distance = 2; distance <= reach; ++distance) {
        for (const eDirection direction : kDirections) {
            const Vec2i step = CalcDirectionToMapOffset(direction);
            bool open = true;
            for (int between = 1; between < distance && open; ++between) {
                const Vec2i passed(cell.x + step.x * between, cell.y + step.y * between);
                open = isFloor(passed) && !m_manager.GetActor(passed);
            }
            const Vec2i target(cell.x + step.x * distance, cell.y + step.y * distance);
            if (open && isEnemy(target)) {
                return direction;
            }
        }
    }
    return eDirection::none;
}

} // namespace autoplay
