/*
 * Checks the two directions between numbers and text. Writing is compared with std::to_chars, over
 * chosen values and then over many random bit patterns; reading is checked by a table of what is
 * consumed, the value, and whether it was out of range.
 */
#include "Engine/Core/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// The standard library's shortest form, where the toolchain has it: what the text must match.
std::string standardText(float value) {
    char text[40];
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

TEST(NumberText, ShortestTextMatchesTheStandardForm) {
    const float kValues[] = {0.4f,   0.1f,    1.0f,   -2.5f,      150.0f, 1e20f,    1e-20f, 123456789.0f,
                             0.001f, 0.0001f, 1e-5f,  1e7f,       1e8f,   3.14159f, -0.0f,  0.0f,
                             1e-45f, 3.4e38f, 16.25f, 0.3333333f, 100.0f, 1234.5f,  2e-7f,  65536.0f};
    for (float value : kValues) {
        EXPECT_EQ(engine::shortestText(value), standardText(value)) << value;
    }
    // The fixed seed gives the same patterns in each run. Random bits reach all sizes of exponent,
    // which evenly spread values would not; infinities and NaN are skipped here and checked by
    // name below.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        const uint32_t bits = random();
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) {
            ASSERT_EQ(engine::shortestText(value), standardText(value)) << bits;
        }
    }
    EXPECT_EQ(engine::shortestText(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(engine::shortestText(-std::numeric_limits<float>::infinity()), "-inf");
    EXPECT_EQ(engine::shortestText(std::numeric_limits<float>::quiet_NaN()), "nan");
}

TEST(NumberText, ReadDecimalTakesTheLongestNumberAndSaysWhenOutOfRange) {
    struct Case {
        const char* text;
        size_t length; // of the number read; 0 when there is none
        double value;
        bool outOfRange;
    };
    // An exponent without digits is left unread, so "1e+" gives 1 and length 1. "1e400" is
    // consumed whole and held at the largest double with the flag set, while "0e999" is exactly
    // zero and so in range. A leading space or plus sign means no number.
    const Case kCases[] = {
        {"12.5,", 4, 12.5, false}, {"-3e2}", 4, -300.0, false},
        {".5", 2, 0.5, false},     {"5.", 2, 5.0, false},
        {"1e", 1, 1.0, false},     {"1e+", 1, 1.0, false},
        {"2E-1x", 4, 0.2, false},  {"1e400", 5, std::numeric_limits<double>::max(), true},
        {"1e-400", 6, 0.0, true},  {"0e999", 5, 0.0, false},
        {"", 0, 0.0, false},       {"+1", 0, 0.0, false},
        {".", 0, 0.0, false},      {"-", 0, 0.0, false},
        {"inf", 0, 0.0, false},    {"0x10", 1, 0.0, false},
        {" 1", 0, 0.0, false},
    };
    for (const Case& c : kCases) {
        double value = 0.0;
        bool outOfRange = false;
        const char* end = engine::readDecimal(c.text, c.text + std::strlen(c.text), value, outOfRange);
        EXPECT_EQ(static_cast<size_t>(end - c.text), c.length) << c.text;
        // Without a number only the end pointer counts, which must be back at the start.
        if (c.length > 0) {
            EXPECT_EQ(value, c.value) << c.text;
            EXPECT_EQ(outOfRange, c.outOfRange) << c.text;
        }
    }
}

} // namespace
