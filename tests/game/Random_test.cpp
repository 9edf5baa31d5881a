/*
 * Pins down how random numbers are derived from a std::mt19937, so that a seed keeps giving the
 * same results. Fractions and integers are compared with a second generator running in step, and
 * checked for range and spread. The last two tests write a generator's state to text, read it
 * back, and check that unusable text changes nothing.
 */
#include "Game/Random.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

TEST(RandomTest, DrawsAreTheLow24BitsOfTheGeneratorAsAFraction) {
    ReseedRandom(12345u);
    std::mt19937 expected(12345u);
    for (int i = 0; i < 1000; ++i) {
        // A float holds 24 significant bits, so dividing by 2^24 loses nothing and the results can
        // be compared for equality. The largest value is 16777215 / 16777216, still below one.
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

TEST(RandomTest, UniformIntegersCoverTheirRangeEvenlyAndAnEmptyRangeGivesItsFirst) {
    std::mt19937 generator(99u);
    int counts[6] = {};
    for (int i = 0; i < 60000; ++i) {
        const int value = UniformInteger(generator, 5, 10);
        ASSERT_GE(value, 5);
        ASSERT_LE(value, 10);
        ++counts[value - 5];
    }
    for (const int count : counts) {
        // Six values share 60000 draws, about 10000 each; the tolerance is over five standard
        // deviations wide.
        EXPECT_NEAR(count, 10000, 500);
    }
    EXPECT_EQ(UniformInteger(generator, 3, 3), 3);
    EXPECT_EQ(UniformInteger(generator, 4, 2), 4);
    // This range holds 2^32 values, so a width computed in 32 bits would overflow.
    const int wide =
        UniformInteger(generator, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_GE(wide, std::numeric_limits<int>::min());
}

// The draws are the generator's own numbers reduced in a fixed way, not a library's distribution,
// so a seed gives the same floors with every standard library.
TEST(RandomTest, UniformIntegersFollowTheGeneratorsOutputExactly) {
    std::mt19937 generator(1u);
    std::mt19937 expected(1u);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(UniformInteger(generator, 0, 9), static_cast<int>(expected() % 10)) << i;
    }
}

TEST(RandomTest, AGeneratorsStateWrittenAndReadBackDrawsOnTheSame) {
    std::mt19937 original(99u);
    original.discard(1234);
    std::mt19937 restored(1u);
    // The target starts from another seed, so matching draws can come only from the state read.
    ASSERT_TRUE(ReadRandomState(restored, WriteRandomState(original)));
    for (int draw = 0; draw < 1000; ++draw) {
        ASSERT_EQ(restored(), original()) << "draw " << draw;
    }
}

TEST(RandomTest, TextThatIsNoStateLeavesTheGeneratorAsItWas) {
    std::mt19937 whole(5u);
    const std::string state = WriteRandomState(whole);
    for (const std::string& text : {std::string(), std::string("1 2 3"), std::string("no numbers"),
                                    state.substr(0, state.size() / 2), state + " 17", state + " x"}) {
        std::mt19937 generator(42u);
        // The copy lets the comparison below cover the whole state, so even a partly applied read
        // would show.
        const std::mt19937 before = generator;
        EXPECT_FALSE(ReadRandomState(generator, text)) << text.substr(0, 20);
        EXPECT_TRUE(generator == before);
    }
}
