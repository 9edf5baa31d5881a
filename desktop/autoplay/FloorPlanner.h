#pragma once

#include "Game/GridFunctions.h"
#include "Game/Vec2i.h"

#include <vector>

class GameManager;

namespace autoplay {

// Reads the floor as the player sees it (its tiles and who stands where) and plans on it: the way to
// the stairs, the enemies beside the player and those in a straight line of darts.
class FloorPlanner {
public:
    explicit FloorPlanner(const GameManager& manager);

    // The cells of the shortest way from `from` to `to`, `from` excluded, walking round every actor
    // but one on `to` unless `throughActors`; empty when there is none.
    std::vector<Vec2i> RouteTo(const Vec2i& from, const Vec2i& to, bool throughActors) const;
    // The shortest way round the actors to the nearest of the goals, or empty.
    std::vector<Vec2i> RouteToNearest(const Vec2i& from, const std::vector<Vec2i>& goals) const;
    // The cells where items lie, but `except`.
    std::vector<Vec2i> ItemCells(const Vec2i& except) const;
    // The stairs' cell, or (-1, -1).
    Vec2i StairsCell() const;
    bool IsStairs(const Vec2i& cell) const;
    // A floor cell next to `cell` nobody stands on, the stairs excluded; `cell` when there is none.
    Vec2i FreeNeighbour(const Vec2i& cell) const;
    // The cell of an enemy next to `cell`, or (-1, -1).
    Vec2i AdjacentEnemy(const Vec2i& cell) const;
    // The direction of the nearest enemy in a straight, open line of 2 to `reach` cells, or none.
    eDirection EnemyInLine(const Vec2i& cell, int reach) const;

private:
    std::vector<Vec2i> search(const Vec2i& from, const std::vector<Vec2i>& goals, bool throughActors) const;
    bool isFloor(const Vec2i& cell) const;
    bool isEnemy(const Vec2i& cell) const;

    const GameManager& m_manager;
};

} // namespace autoplay
