/*
 * Works out a straight flight before anything moves. The trace walks the grid and returns the last
 * cell entered with any living target there; the move helper then turns a pair of cells into one
 * timed action.
 */
#include "Game/Object/ItemFlight.h"

#include "Engine/Action/MoveActions.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/Map.h"

#include <array>

namespace {

constexpr int kWall = 1;

} // namespace

// A negative y is off the floor; C++ division would put y = −1 in row 0.
bool IsWallCell(const Map& map, const Vec2i& cell) {
    return cell.y < 0 || map.GetType(cell.x, cell.y / 2) == kWall;
}

tItemFlightPath TraceItemFlight(const GameManager& manager, const Map& map, const Vec2i& start,
                                eDirection direction, int maxCells) {
    tItemFlightPath path;
    path.end = start;
    const Vec2i step = CalcDirectionToMapOffset(direction);
    if (step == Vec2i()) {
        // No direction: nothing to fly along (the offset lookup has reported it).
        return path;
    }
    // The start cell is not tested, so an actor standing there is no target. The wall test comes
    // before path.end advances, which keeps the end off walls: with the wall three steps away, the
    // end is two steps from the start.
    for (int crossed = 0; crossed < maxCells; ++crossed) {
        const Vec2i next = path.end + step;
        if (IsWallCell(map, next)) {
            break;
        }
        path.end = next;
        Actor* standing = manager.GetActor(next);
        if (standing && !standing->IsDead()) {
            path.target = standing;
            break;
        }
    }
    return path;
}

engine::FiniteTimeAction* CreateItemFlightMove(const Vec2i& from, const Vec2i& to) {
    engine::ScreenPoint destination;
    CalcIndexToPosition(destination, to);
    // Time follows distance, so speed stays constant: nine cells take 0.45 seconds.
    const float seconds = static_cast<float>(DistanceMapIndex(from, to)) * kItemFlightSecondsPerCell;
    return engine::MoveTo::create(seconds, destination);
}

std::string ItemFlightAnimationName(const std::string& base, eDirection direction) {
    static const std::array<std::string, 6> dirTextList = {"LB", "B", "RB", "LF", "F", "RF"};
    // A negative facing would become a huge size_t, so the one upper bound check covers it too.
    const auto facing = static_cast<size_t>(direction);
    return facing < dirTextList.size() ? base + dirTextList[facing] : base;
}
