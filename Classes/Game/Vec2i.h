#pragma once

#include <cstdint>

// A cell of the hexagonal floor grid: x is the column, y the doubled row (even columns use even y,
// odd columns odd y, so (x, y) and (x + 1, y + 1) are neighbours). Kept in vectors and compared
// with ==; it has no ordering and no hash on purpose.
struct Vec2i {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Vec2i() = default;
    constexpr Vec2i(int32_t column, int32_t doubledRow) : x(column), y(doubledRow) {}

    constexpr bool operator==(const Vec2i& other) const { return x == other.x && y == other.y; }
    constexpr bool operator!=(const Vec2i& other) const { return !(*this == other); }
    constexpr Vec2i operator+(const Vec2i& other) const { return {x + other.x, y + other.y}; }
};
