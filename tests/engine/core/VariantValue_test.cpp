/*
 * Checks how a value of one kind reads as each of the others, that a float survives the trip
 * through text, and when two values are equal. One table drives the conversions: each row holds a
 * value and the four answers expected from it, and runs as a test of its own. The rows also fix
 * the behaviour at the edges, where out-of-range numbers are held at a limit and unreadable text
 * gives zero.
 */
#include "Engine/Core/VariantValue.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// One row of the table. For text, asBool is true for a number other than zero or for the word
// "true" in any case with spaces around it; "1e-999" is false because it reads as zero. NaN is not
// equal to zero and so counts as true.
struct Conversion {
    const char* name;
    VariantValue value;
    int asInt;
    float asFloat;
    bool asBool;
    std::string asString;
};

// GoogleTest finds this by argument lookup and prints the row's name in its messages instead of
// the raw bytes.
void PrintTo(const Conversion& c, std::ostream* out) {
    *out << c.name;
}

class VariantValueConversion : public testing::TestWithParam<Conversion> {};

TEST_P(VariantValueConversion, ConvertsToEveryType) {
    const Conversion& c = GetParam();
    EXPECT_EQ(c.value.asInt(), c.asInt);
    // NaN is unequal even to itself, so an ordinary comparison could not pass.
    if (std::isnan(c.asFloat)) {
        EXPECT_TRUE(std::isnan(c.value.asFloat()));
    } else {
        EXPECT_FLOAT_EQ(c.value.asFloat(), c.asFloat);
    }
    EXPECT_EQ(c.value.asBool(), c.asBool);
    EXPECT_EQ(c.value.asString(), c.asString);
}

// Integers are read from text only as far as the digits go, so "1.5e2" is 1 as an integer but 150
// as a float. A double too large for a float is held at FLT_MAX, and its text shows that value,
// not the 1e300 it was given. The function at the end names the tests, so row names have to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, VariantValueConversion,
    testing::Values(
        Conversion{"None", VariantValue(), 0, 0.0f, false, ""},
        Conversion{"PositiveInteger", VariantValue(42), 42, 42.0f, true, "42"},
        Conversion{"NegativeInteger", VariantValue(-7), -7, -7.0f, true, "-7"},
        Conversion{"Zero", VariantValue(0), 0, 0.0f, false, "0"},
        Conversion{"SmallestInteger", VariantValue(INT_MIN), INT_MIN, static_cast<float>(INT_MIN), true,
                   "-2147483648"},
        Conversion{"FloatTruncatesTowardZero", VariantValue(-2.75f), -2, -2.75f, true, "-2.75"},
        Conversion{"FloatPrintsShortest", VariantValue(0.1f), 0, 0.1f, true, "0.1"},
        Conversion{"WholeFloatPrintsWithoutFraction", VariantValue(3.0f), 3, 3.0f, true, "3"},
        Conversion{"HugeFloatSaturates", VariantValue(1e20f), INT_MAX, 1e20f, true, "1e+20"},
        Conversion{"NaNIsZeroAsInteger", VariantValue(std::nanf("")), 0, std::nanf(""), true, "nan"},
        Conversion{"DoubleBeyondFloatSaturates", VariantValue(1e300), INT_MAX, FLT_MAX, true,
                   "3.4028235e+38"},
        Conversion{"True", VariantValue(true), 1, 1.0f, true, "true"},
        Conversion{"False", VariantValue(false), 0, 0.0f, false, "false"},
        Conversion{"TextInteger", VariantValue("10"), 10, 10.0f, true, "10"},
        Conversion{"TextNegativeWithSpaces", VariantValue("  -3 apples"), -3, -3.0f, true, "  -3 apples"},
        Conversion{"TextFraction", VariantValue("2.5"), 2, 2.5f, true, "2.5"},
        Conversion{"TextExponent", VariantValue("1.5e2"), 1, 150.0f, true, "1.5e2"},
        Conversion{"TextLeadingDot", VariantValue(".5"), 0, 0.5f, true, ".5"},
        Conversion{"TextWord", VariantValue("abc"), 0, 0.0f, false, "abc"},
        Conversion{"TextTrueAnyCase", VariantValue(" TrUe "), 0, 0.0f, true, " TrUe "},
        Conversion{"TextFalse", VariantValue("false"), 0, 0.0f, false, "false"},
        Conversion{"TextZeroIsFalse", VariantValue("0.0"), 0, 0.0f, false, "0.0"},
        Conversion{"TextHexIsNotANumber", VariantValue("0x1A"), 0, 0.0f, false, "0x1A"},
        Conversion{"TextInfIsNotANumber", VariantValue("inf"), 0, 0.0f, false, "inf"},
        Conversion{"TextIntegerOverflowSaturates", VariantValue("99999999999"), INT_MAX, 99999999999.0f, true,
                   "99999999999"},
        Conversion{"TextExponentBeyondDouble", VariantValue("1e999"), 1, FLT_MAX, true, "1e999"},
        Conversion{"TextTinyExponentIsZero", VariantValue("1e-999"), 1, 0.0f, false, "1e-999"},
        Conversion{"EmptyText", VariantValue(""), 0, 0.0f, false, ""},
        Conversion{"NullCharPointer", VariantValue(static_cast<const char*>(nullptr)), 0, 0.0f, false, ""}),
    [](const testing::TestParamInfo<Conversion>& info) { return std::string(info.param.name); });

TEST(VariantValue, FloatTextReadsBackTheSameFloat) {
    for (float value : {0.1f, 0.4f, 1.0f / 3.0f, 123456.789f, -0.007f, 3.4e38f, 1e-30f}) {
        // Compared exactly, not within a tolerance: the text has to carry enough digits to give
        // the very same float, even for 1/3.
        EXPECT_EQ(VariantValue(VariantValue(value).asString()).asFloat(), value)
            << VariantValue(value).asString();
    }
}

TEST(VariantValue, EqualityComparesTypeAndValueWithNumbersAcrossKinds) {
    struct Case {
        VariantValue a, b;
        bool equal;
    };
    // 16777217 is 2^24 + 1, which a float cannot hold. Converted to float it would round to
    // 16777216 and seem equal, so numbers have to be compared in a wider type. Across other kinds
    // there is no conversion: the text "10" is not 10, and true is not 1.
    const std::vector<Case> cases = {
        {VariantValue(), VariantValue(), true},
        {VariantValue(), VariantValue(0), false},
        {VariantValue(3), VariantValue(3), true},
        {VariantValue(3), VariantValue(4), false},
        {VariantValue(1), VariantValue(1.0f), true},
        {VariantValue(1.5f), VariantValue(1), false},
        {VariantValue(16777217), VariantValue(16777216.0f), false},
        {VariantValue("10"), VariantValue("10"), true},
        {VariantValue("10"), VariantValue(10), false},
        {VariantValue(true), VariantValue(true), true},
        {VariantValue(true), VariantValue(1), false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].a == cases[i].b, cases[i].equal) << "case " << i;
        // Both orders are tried because mixed kinds could take different branches depending on
        // which side comes first.
        EXPECT_EQ(cases[i].b == cases[i].a, cases[i].equal) << "case " << i << " reversed";
    }
}

} // namespace
} // namespace engine
