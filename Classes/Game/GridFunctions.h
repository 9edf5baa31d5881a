#pragma once

#include "Engine/Core/Types.h"
#include "Game/Vec2i.h"

// Geometry of the hexagonal floor grid: directions between neighbouring cells, the step distance,
// and the conversion between grid indices and positions on the floor's layer.

// The six directions from a cell to its neighbours; higher y is higher on screen.
enum class eDirection : int {
    left_back = 0,   // (-1, +1)
    back = 1,        // (0, +2)
    right_back = 2,  // (+1, +1)
    left_front = 3,  // (-1, -1)
    front = 4,       // (0, -2)
    right_front = 5, // (+1, -1)
    none = 6,        // a purely sideways difference has no direction
};

// Only the signs of the differences count (target cell minus actor cell).
eDirection CalcDirection(int dx, int dy);

// The grid offset of a direction; (0, 0) with an assertion line for anything but 0 to 5, so a bad
// direction leaves an actor where it is.
Vec2i CalcDirectionToMapOffset(eDirection direction);

// The way a stick (x right, y up) points on the floor: the neighbour whose direction on the screen
// lies nearest the stick's angle (on a boundary, the earlier of the two in eDirection's order: a
// stick straight right or left goes up that side), or none while it is pushed less than half way.
// NaN reads as at rest, and values beyond ±1 as ±1.
eDirection CalcDirectionOfStick(float x, float y);

// Number of single steps between two cells.
int DistanceMapIndex(const Vec2i& a, const Vec2i& b);

// Centre of a cell on the floor's layer, in design points: (82·x − 8, 31·y − 32).
void CalcIndexToPosition(engine::ScreenPoint& out, int x, int y);
void CalcIndexToPosition(engine::ScreenPoint& out, const Vec2i& index);

// The cell under a point of the floor's layer. Points off the floor give indices off the floor;
// callers check.
void CalcPositionToIndex(int& outX, int& outY, const engine::ScreenPoint& position);
void CalcPositionToIndex(Vec2i& out, const engine::ScreenPoint& position);
