#include "Game/Random.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

TEST(RandomTest, DrawsAreTheLow24BitsOfTheGeneratorAsAFraction) {
    ReseedRandom(12345u);
    std::mt19937 expected(12345u);
    for (int i = 0; i < 1000; ++i) {
        const float want = static_cast<float>(expected() & 0x00FFFFFFu) / 16777216.0f;
        ASSERT_EQ(GetRandom(), want) << "draw " << i;
    }
}

TEST(RandomTest, FractionsStayBelowOneOnMultiplesOfTheSmallestStep) {
    ReseedRandom(7u);
    float smallest = 1.0f;
    for (int i = 0; i < 100000; ++i) {
        const float value = GetRandom();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        const float steps = value * 16777216.0f;
        ASSERT_EQ(steps, std::floor(steps)) << value;
        if (value > 0.0f && value < smallest) {
            smallest = value;
        }
    }
    EXPECT_GE(smallest, 1.0f / 16777216.0f);
}
