#pragma once

#include "Engine/Action/Action.h"
#include "Game/GridFunctions.h"
#include "Game/Vec2i.h"

#include <string>

class Actor;
class GameManager;
class Map;

// The straight flight shared by thrown items and bullets: cell by cell in one direction, stopping in
// front of a wall or on the first living actor.
struct tItemFlightPath {
    Vec2i end;               // the last cell entered; the start when the very next one is a wall
    Actor* target = nullptr; // the living actor standing on `end`, if the flight stopped at one
};

// Seconds a flying item or bullet takes per cell crossed.
constexpr float kItemFlightSecondsPerCell = 0.05f;

// Walks from `start` in `direction` for at most `maxCells` cells. Everything off the floor counts
// as wall. A body lying there until the turn end is no target: the flight passes over it, as a blow
// would find nothing there, rather than spend the item on it.
tItemFlightPath TraceItemFlight(const GameManager& manager, const Map& map, const Vec2i& start,
                                eDirection direction, int maxCells);

// Whether the cell is a wall (or off the floor).
bool IsWallCell(const Map& map, const Vec2i& cell);

// A timed move from one cell's centre to another's, kItemFlightSecondsPerCell per step between them.
engine::FiniteTimeAction* CreateItemFlightMove(const Vec2i& from, const Vec2i& to);

// The name of a flying thing's animation for a facing: the base name and the facing's suffix
// ("Darts" facing 3 gives "DartsLF"); the base alone for no facing.
std::string ItemFlightAnimationName(const std::string& base, eDirection direction);
