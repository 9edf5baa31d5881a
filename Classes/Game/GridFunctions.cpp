#include "Game/GridFunctions.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kColumnWidth = 82;   // points between the centres of neighbouring columns
constexpr int kHalfRowHeight = 31; // points per unit of y
const engine::ScreenPoint kGridOffset(8.0f, 32.0f);
// Right of this many points into a column the cell boundary is slanted and the next column's cell
// may be the nearer one.
constexpr int kSlantStart = 54;

// Truncates towards zero like a plain cast, but keeps absurd touch positions from overflowing the
// integer: far off screen stays far off the floor, and so does a position that is not a number.
int truncateCoordinate(float value) {
    constexpr float kLimit = 1.0e6f;
    if (std::isnan(value)) {
        return static_cast<int>(-kLimit);
    }
    if (value > kLimit) {
        return static_cast<int>(kLimit);
    }
    if (value < -kLimit) {
        return static_cast<int>(-kLimit);
    }
    return static_cast<int>(value);
}

} // namespace

eDirection CalcDirection(int dx, int dy) {
    if (dy > 0) {
        return dx < 0 ? eDirection::left_back : (dx == 0 ? eDirection::back : eDirection::right_back);
    }
    if (dy < 0) {
        return dx < 0 ? eDirection::left_front : (dx == 0 ? eDirection::front : eDirection::right_front);
    }
    return eDirection::none;
}

eDirection CalcDirectionOfStick(float x, float y) {
    constexpr float kPushed = 0.5f;
    constexpr float kFullTurn = 6.28318531f;
    const auto axis = [](float value) { return std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f); };
    const float sx = axis(x);
    const float sy = axis(y);
    if (sx * sx + sy * sy < kPushed * kPushed) {
        return eDirection::none;
    }
    const float angle = std::atan2(sy, sx);
    engine::ScreenPoint origin;
    CalcIndexToPosition(origin, 0, 0);
    eDirection nearest = eDirection::none;
    float nearestGap = 0.0f;
    for (int value = 0; value < static_cast<int>(eDirection::none); ++value) {
        const auto direction = static_cast<eDirection>(value);
        engine::ScreenPoint neighbour;
        CalcIndexToPosition(neighbour, CalcDirectionToMapOffset(direction));
        const float gap = std::abs(
            std::remainder(angle - std::atan2(neighbour.y - origin.y, neighbour.x - origin.x), kFullTurn));
        if (nearest == eDirection::none || gap < nearestGap) {
            nearest = direction;
            nearestGap = gap;
        }
    }
    return nearest;
}

Vec2i CalcDirectionToMapOffset(eDirection direction) {
    static const std::array<Vec2i, 6> kOffsets = {
        Vec2i(-1, 1), Vec2i(0, 2), Vec2i(1, 1), Vec2i(-1, -1), Vec2i(0, -2), Vec2i(1, -1),
    };
    const int value = static_cast<int>(direction);
    if (value < 0 || value >= static_cast<int>(kOffsets.size())) {
        engine::logAssert("CalcDirectionToMapOffset", "direction %d is not one of the six neighbours", value);
        return Vec2i();
    }
    return kOffsets[value];
}

int DistanceMapIndex(const Vec2i& a, const Vec2i& b) {
    const int dx = std::abs(a.x - b.x);
    const int dy = std::abs(a.y - b.y);
    // Each sideways step also covers one unit of y, so only the y left over needs straight steps.
    return (dy - dx < 2) ? dx : dx + (dy - dx) / 2;
}

void CalcIndexToPosition(engine::ScreenPoint& out, int x, int y) {
    out = engine::ScreenPoint(static_cast<float>(kColumnWidth * x) - kGridOffset.x,
                              static_cast<float>(kHalfRowHeight * y) - kGridOffset.y);
}

void CalcIndexToPosition(engine::ScreenPoint& out, const Vec2i& index) {
    CalcIndexToPosition(out, index.x, index.y);
}

void CalcPositionToIndex(int& outX, int& outY, const engine::ScreenPoint& position) {
    const engine::ScreenPoint q = position + kGridOffset;
    const int px = truncateCoordinate(q.x + 27.0f);
    const int x = px / kColumnWidth;
    const bool oddColumn = x % 2 > 0;
    const int py = truncateCoordinate(q.y + static_cast<float>(kHalfRowHeight));
    const int y =
        oddColumn ? 2 * ((py - kHalfRowHeight) / (2 * kHalfRowHeight)) + 1 : 2 * (py / (2 * kHalfRowHeight));

    outX = x;
    outY = y;
    if (px - kColumnWidth * x < kSlantStart) {
        return;
    }
    const engine::ScreenPoint centre(static_cast<float>(kColumnWidth * x),
                                     static_cast<float>(kHalfRowHeight * y));
    const int neighbourY = q.y > centre.y ? y + 1 : y - 1;
    const engine::ScreenPoint neighbourCentre(static_cast<float>(kColumnWidth * (x + 1)),
                                              static_cast<float>(kHalfRowHeight * neighbourY));
    if (q.distanceSquared(neighbourCentre) < q.distanceSquared(centre)) {
        outX = x + 1;
        outY = neighbourY;
    }
}

void CalcPositionToIndex(Vec2i& out, const engine::ScreenPoint& position) {
    CalcPositionToIndex(out.x, out.y, position);
}
