/*
 * Checks the plain value types for rectangles, transforms and colours. Expected results are worked
 * out by hand, with the edge cases that callers may rely on: touching rectangles, a transform
 * without an inverse, and rounding in colour products.
 */
#include "Engine/Core/Types.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(Rect, IntersectionUnionAndContainment) {
    const Rect a(0, 0, 10, 10);
    struct Case {
        Rect other;
        bool intersects;
        Rect intersection;
        Rect unionRect;
    };
    // For the touching case the left edge is max(0, 10) = 10 and the right edge min(10, 15) = 10,
    // so the width is 0 but the two still intersect. Apart, the result keeps the larger origin
    // with size zero rather than a negative one.
    const Case cases[] = {
        {Rect(5, 5, 10, 10), true, Rect(5, 5, 5, 5), Rect(0, 0, 15, 15)},
        {Rect(2, 2, 2, 2), true, Rect(2, 2, 2, 2), Rect(0, 0, 10, 10)},
        {Rect(10, 0, 5, 5), true, Rect(10, 0, 0, 5), Rect(0, 0, 15, 10)}, // edges touch
        {Rect(20, 20, 5, 5), false, Rect(20, 20, 0, 0), Rect(0, 0, 25, 25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.other.origin.x << "," << c.other.origin.y);
        EXPECT_EQ(a.intersects(c.other), c.intersects);
        EXPECT_EQ(a.intersection(c.other), c.intersection);
        EXPECT_EQ(a.unionWith(c.other), c.unionRect);
    }
    EXPECT_TRUE(a.containsPoint(ScreenPoint(10, 10))) << "edges count as inside";
    EXPECT_FALSE(a.containsPoint(ScreenPoint(10.01f, 5)));
}

TEST(AffineTransform, InverseUndoesAndConcatAppliesRightFirst) {
    AffineTransform scale;
    scale.a = 2.0f;
    scale.d = 0.5f;
    AffineTransform move;
    move.tx = 10.0f;
    move.ty = -4.0f;
    const AffineTransform both = move.concat(scale); // scale, then move
    // Scaling takes (3, 8) to (6, 4), and moving then gives (16, 0). The other order would give
    // (26, 2).
    EXPECT_EQ(both.apply(ScreenPoint(3, 8)), ScreenPoint(16, 0));
    const ScreenPoint back = both.inverse().apply(ScreenPoint(16, 0));
    EXPECT_FLOAT_EQ(back.x, 3.0f);
    EXPECT_FLOAT_EQ(back.y, 8.0f);
    AffineTransform flat;
    flat.d = 0.0f; // scale y 0: no inverse; identity rather than infinities
    EXPECT_EQ(flat.inverse().apply(ScreenPoint(1, 2)), ScreenPoint(1, 2));
    EXPECT_EQ(both.apply(Rect(0, 0, 4, 4)), Rect(10, -4, 8, 2));
}

TEST(Colour, ChannelsMultiplyAsFractionsOf255) {
    EXPECT_EQ(multiplyChannel(255, 77), 77);
    EXPECT_EQ(multiplyChannel(0, 200), 0);
    // 128 * 128 / 255 is 64.25, which becomes 64.
    EXPECT_EQ(multiplyChannel(128, 128), 64);
    EXPECT_EQ(multiplyColor(Color3B(255, 128, 0), Color3B(128, 128, 255)), Color3B(128, 64, 0));
}

} // namespace
