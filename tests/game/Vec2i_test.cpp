/*
 * Checks that Vec2i adds and compares by both components, and that a default one is (0, 0).
 */
#include "Game/Vec2i.h"

#include <gtest/gtest.h>

TEST(Vec2iTest, AddsComponentWiseWithoutChangingOperands) {
    const Vec2i a(2, 3);
    const Vec2i b(-1, 1);
    EXPECT_EQ(a + b, Vec2i(1, 4));
    EXPECT_EQ(a + Vec2i(-2, -3), Vec2i());
    EXPECT_EQ(a, Vec2i(2, 3));
    EXPECT_EQ(b, Vec2i(-1, 1));
}

TEST(Vec2iTest, EqualOnlyWhenBothComponentsMatch) {
    EXPECT_TRUE(Vec2i(4, 6) == Vec2i(4, 6));
    EXPECT_TRUE(Vec2i(4, 6) != Vec2i(4, 7));
    EXPECT_TRUE(Vec2i(4, 6) != Vec2i(5, 6));
    // Swapped components have the same sum but are not equal.
    EXPECT_FALSE(Vec2i(6, 4) == Vec2i(4, 6));
}
