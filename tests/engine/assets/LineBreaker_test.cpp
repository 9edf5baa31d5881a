#include "Engine/Assets/LineBreaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// Every character (code point) is one unit wide, so expected lines can be written down exactly.
// Japanese text is broken with the real font in TextLayout_test.
float characters(const std::string& text) {
    float count = 0.0f;
    for (unsigned char c : text) {
        count += (c & 0xC0) != 0x80 ? 1.0f : 0.0f;
    }
    return count;
}

using Lines = std::vector<std::string>;

struct BreakCase {
    const char* name;
    std::string text;
    float width;
    Lines lines;
};

void PrintTo(const BreakCase& c, std::ostream* out) {
    *out << c.name;
}

class LineBreakerCase : public testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakerCase, BreaksWhereTheRulesAllow) {
    const BreakCase& c = GetParam();
    EXPECT_EQ(breakParagraph(c.text, c.width, characters), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineBreakerCase,
    testing::Values(
        BreakCase{"NoLimitKeepsOneLine", "one two three", 0.0f, {"one two three"}},
        BreakCase{"NaNWidthMeansNoLimit", "one two three", std::nanf(""), {"one two three"}},
        BreakCase{"FitsWhole", "one two", 7.0f, {"one two"}},
        BreakCase{"LatinAtSpaces", "one two three four", 9.0f, {"one two", "three", "four"}},
        BreakCase{"SpacesAtAWrapAreDropped", "one   two", 4.0f, {"one", "two"}},
        BreakCase{"TrailingSpacesMayHang", "one two   ", 7.0f, {"one two   "}},
        BreakCase{"IndentIsKept", "  one two", 6.0f, {"  one", "two"}},
        BreakCase{"IndentAloneIsNoLine", "  abcdefgh", 4.0f, {"  ab", "cdef", "gh"}},
        BreakCase{"OverlongWordBreaksBetweenCharacters", "abcdefghij xy", 4.0f, {"abcd", "efgh", "ij", "xy"}},
        BreakCase{"NarrowerThanOneCharacterStillProgresses", "abc", 0.5f, {"a", "b", "c"}},
        BreakCase{"LatinCommaHangsInAnOverlongWord", "abcdef, gh", 3.0f, {"abc", "def,", "gh"}},
        // ...and an opening bracket moves down with what it opens.
        BreakCase{"OpeningBracketMovesDownInAnOverlongWord", "ab(cd", 3.0f, {"ab", "(cd"}},
        BreakCase{"Empty", "", 5.0f, {""}}),
    [](const testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

TEST(LineBreaker, RepairsMalformedUtf8) {
    struct Case {
        std::string in;
        std::string out;
        bool changed;
    };
    const std::string replacement = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"plain あ text", "plain あ text", false},
        {"bad \xFF byte", "bad " + replacement + " byte", true},
        {"cut \xE3\x81", "cut " + replacement + replacement, true},
        {"overlong \xC0\xAF", "overlong " + replacement + replacement, true},
        {"surrogate \xED\xA0\x80", "surrogate " + replacement + replacement + replacement, true},
        {"emoji \xF0\x9F\x98\x80 ok", "emoji \xF0\x9F\x98\x80 ok", false},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        EXPECT_EQ(repairUtf8(text), c.changed) << c.in;
        EXPECT_EQ(text, c.out) << c.in;
    }
}

} // namespace
} // namespace engine
