/*
 * Checks the arithmetic of a grid of six-sided cells: directions, step distances, conversion
 * between cells and screen points, and the direction of a stick. Columns lie 82 points apart and
 * one step of y is 31 points, but the cells of one column are two y steps apart, with odd columns
 * shifted by one. So x and y of a cell are both even or both odd, and its neighbours are at (0,
 * ±2) and (±1, ±1). The conversions are tested as inverses of each other, and so are directions
 * and offsets.
 */
#include "Game/GridFunctions.h"

#include "game/LogCapture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr int kFloorColumns = 18;
// Counts the cells in one column, not y values: with two y steps per row, y runs up to 2 * 37 + 1
// = 75.
constexpr int kFloorRows = 38;

// Starts from a cell that none of the tests expects, so a conversion that writes nothing cannot
// pass by chance.
Vec2i indexAt(const engine::ScreenPoint& point) {
    Vec2i index(-99, -99);
    CalcPositionToIndex(index, point);
    return index;
}

engine::ScreenPoint centreOf(int x, int y) {
    engine::ScreenPoint point;
    CalcIndexToPosition(point, x, y);
    return point;
}

} // namespace

TEST(GridFunctionsTest, CalcDirectionLooksOnlyAtSigns) {
    struct Case {
        int dx, dy;
        eDirection direction;
    };
    // The sign of dy picks back or front and the sign of dx the side; the sizes do not count. With
    // dy at 0 there is no neighbour that way, so the answer is none even for a large dx.
    const Case cases[] = {
        {-3, 2, eDirection::left_back},   {0, 1, eDirection::back},   {4, 9, eDirection::right_back},
        {-1, -1, eDirection::left_front}, {0, -4, eDirection::front}, {2, -7, eDirection::right_front},
        {5, 0, eDirection::none},         {0, 0, eDirection::none},   {-5, 0, eDirection::none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CalcDirection(c.dx, c.dy), c.direction) << c.dx << "," << c.dy;
    }
}

TEST(GridFunctionsTest, EachDirectionsOffsetPointsBackToThatDirection) {
    // Relies on the six directions having the values 0 to 5, with none outside that range.
    for (int d = 0; d < 6; ++d) {
        const Vec2i offset = CalcDirectionToMapOffset(static_cast<eDirection>(d));
        EXPECT_EQ(CalcDirection(offset.x, offset.y), static_cast<eDirection>(d)) << d;
        EXPECT_EQ(DistanceMapIndex(Vec2i(), offset), 1) << d;
    }
    EXPECT_EQ(CalcDirectionToMapOffset(eDirection::back), Vec2i(0, 2));
    EXPECT_EQ(CalcDirectionToMapOffset(eDirection::right_front), Vec2i(1, -1));
}

TEST(GridFunctionsTest, CalcDirectionToMapOffsetRefusesAnythingButTheSixNeighbours) {
    LogCapture log;
    // The zero offset means staying in place, so a caller that goes on after the report does not
    // move.
    EXPECT_EQ(CalcDirectionToMapOffset(eDirection::none), Vec2i());
    EXPECT_EQ(CalcDirectionToMapOffset(static_cast<eDirection>(-1)), Vec2i());
    EXPECT_EQ(log.count("[ASSERT] CalcDirectionToMapOffset"), 2);
}

TEST(GridFunctionsTest, DistanceMapIndexCountsSteps) {
    struct Case {
        Vec2i a, b;
        int distance;
    };
    // A sideways step also covers one y, and what is left of y takes one step per two. From (5, 9)
    // to (2, 2) that is 3 sideways steps, then (7 - 3) / 2 = 2 more, 5 in all. From (0, 0) to (2,
    // 0) the sideways steps go up and down again, so it is 2.
    const Case cases[] = {
        {{0, 0}, {0, 6}, 3}, {{0, 0}, {3, 3}, 3}, {{0, 0}, {1, 5}, 3},   {{0, 0}, {2, 0}, 2},
        {{0, 0}, {0, 0}, 0}, {{5, 9}, {2, 2}, 5}, {{3, 11}, {4, 10}, 1}, {{0, 6}, {0, 0}, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DistanceMapIndex(c.a, c.b), c.distance)
            << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y;
    }
}

TEST(GridFunctionsTest, CalcIndexToPositionGivesTheCellCentre) {
    EXPECT_EQ(centreOf(0, 0), engine::ScreenPoint(-8.0f, -32.0f));
    // From the centre of cell (0, 0), two columns add 2 * 82 = 164 and four y steps add 4 * 31 =
    // 124: (-8 + 164, -32 + 124) is (156, 92).
    EXPECT_EQ(centreOf(2, 4), engine::ScreenPoint(156.0f, 92.0f));
    engine::ScreenPoint fromIndex;
    CalcIndexToPosition(fromIndex, Vec2i(2, 4));
    EXPECT_EQ(fromIndex, centreOf(2, 4));
}

TEST(GridFunctionsTest, EveryCellCentreConvertsBackToItsCell) {
    for (int x = 0; x < kFloorColumns; ++x) {
        for (int row = 0; row < kFloorRows; ++row) {
            // Builds only cells that exist: column 3, row 5 is y = 11. A mixed pair such as (0, 1)
            // names no cell and could not convert back to itself.
            const int y = 2 * row + x % 2;
            // ASSERT stops at the first bad cell, where EXPECT could print up to 684 failures.
            ASSERT_EQ(indexAt(centreOf(x, y)), Vec2i(x, y)) << x << "," << y;
        }
    }
}

TEST(GridFunctionsTest, SlantedStripBelongsToTheNearerCentre) {
    const engine::ScreenPoint centre = centreOf(0, 0);
    // The centre of (1, 1) is (82, 31) away. The squared distance from the point to it is 42² +
    // 11² = 1885, against 40² + 20² = 2000 to its own column's centre, so the neighbour gets it.
    EXPECT_EQ(indexAt(centre + engine::ScreenPoint(40.0f, 20.0f)), Vec2i(1, 1));
    EXPECT_EQ(indexAt(centre + engine::ScreenPoint(30.0f, 0.0f)), Vec2i(0, 0));
    EXPECT_EQ(indexAt(centre + engine::ScreenPoint(40.0f, -20.0f)), Vec2i(1, -1));
    // Inside the column's straight part the cell is found without the comparison.
    EXPECT_EQ(indexAt(centre + engine::ScreenPoint(20.0f, 25.0f)), Vec2i(0, 0));
}

TEST(GridFunctionsTest, AbsurdPositionsGiveCellsFarOffTheFloorWithoutOverflow) {
    // Converting a float outside the range of int is undefined in C++, so such values have to be
    // bounded before the cast. NaN must likewise end up off the floor and not on some real cell.
    const Vec2i far = indexAt(engine::ScreenPoint(1.0e30f, -1.0e30f));
    EXPECT_GT(far.x, kFloorColumns);
    EXPECT_LT(far.y, 0);
    const Vec2i notANumber = indexAt(engine::ScreenPoint(std::nanf(""), std::nanf("")));
    EXPECT_LT(notANumber.x, 0);
    EXPECT_LT(notANumber.y, 0);
}

// A stick points the way the neighbour lies on the screen: each of the six at its own angle, and
// either side of the boundary halfway between two of them.
TEST(GridFunctionsTest, AStickPointsAtTheNeighbourNearestItsAngleOnTheScreen) {
    // Degrees run anticlockwise from the right, and the stick is pushed fully, with length 1.
    const auto at = [](float degrees) {
        const float radians = degrees * 3.14159265f / 180.0f;
        return CalcDirectionOfStick(std::cos(radians), std::sin(radians));
    };
    // The neighbours up and down the sides lie (82, ±31) points away: 20.7° off the horizontal.
    const float side = std::atan2(31.0f, 82.0f) * 180.0f / 3.14159265f;
    const struct {
        float degrees;
        eDirection direction;
    } centres[] = {
        {side, eDirection::right_back},
        {90.0f, eDirection::back},
        {180.0f - side, eDirection::left_back},
        {180.0f + side, eDirection::left_front},
        {270.0f, eDirection::front},
        {360.0f - side, eDirection::right_front},
    };
    for (const auto& c : centres) {
        EXPECT_EQ(at(c.degrees), c.direction) << c.degrees << "°";
    }
    // The boundaries follow from the neighbours' angles and not from equal slices of 60°. Between
    // about 20.7° and 90° the halfway line is near 55.4°, so straight up covers about 69° and each
    // side direction about 55°.
    const struct {
        float degrees;
        eDirection below, above;
    } boundaries[] = {
        {0.0f, eDirection::right_front, eDirection::right_back},
        {(side + 90.0f) / 2.0f, eDirection::right_back, eDirection::back},
        {(90.0f + 180.0f - side) / 2.0f, eDirection::back, eDirection::left_back},
        {180.0f, eDirection::left_back, eDirection::left_front},
        {(180.0f + side + 270.0f) / 2.0f, eDirection::left_front, eDirection::front},
        {(270.0f + 360.0f - side) / 2.0f, eDirection::front, eDirection::right_front},
    };
    for (const auto& b : boundaries) {
        // Half a degree to either side avoids the exact boundary, where rounding in the angle
        // would decide the result.
        EXPECT_EQ(at(b.degrees - 0.5f), b.below) << b.degrees << "° less half a degree";
        EXPECT_EQ(at(b.degrees + 0.5f), b.above) << b.degrees << "° and half a degree";
    }
    // Exactly level is a tie between the upper and the lower side neighbour, and it is settled
    // towards back on both sides.
    EXPECT_EQ(CalcDirectionOfStick(1.0f, 0.0f), eDirection::right_back) << "straight right goes up that side";
    EXPECT_EQ(CalcDirectionOfStick(-1.0f, 0.0f), eDirection::left_back);
}

TEST(GridFunctionsTest, AStickPushedLessThanHalfWayOrReadingNonsensePointsNowhereOrIsClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(CalcDirectionOfStick(0.0f, 0.0f), eDirection::none);
    // Judged by the length of the push and not by one axis: the square root of 0.3² + 0.3² is
    // about 0.42, under one half.
    EXPECT_EQ(CalcDirectionOfStick(0.3f, 0.3f), eDirection::none);
    EXPECT_EQ(CalcDirectionOfStick(nan, nan), eDirection::none);
    EXPECT_EQ(CalcDirectionOfStick(nan, 1.0f), eDirection::back) << "NaN reads as 0";
    EXPECT_EQ(CalcDirectionOfStick(0.0f, -40.0f), eDirection::front);
    // Clamped to (-1, -1) the stick points at 225°, still short of the boundary near 235.4° where
    // front begins.
    EXPECT_EQ(CalcDirectionOfStick(-std::numeric_limits<float>::infinity(), -1.0f), eDirection::left_front)
        << "kept to (-1, -1), 45° below the left";
}
