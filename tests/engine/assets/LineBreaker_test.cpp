#include "Engine/Assets/LineBreaker.h"

#include <gtest/gtest.h>

#include <algorithm>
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

std::string utf8Of(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string withoutSpaces(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; }),
               text.end());
    return text;
}

// The line-breaking library of Debian 12 aborts on classes newer than itself; these must break.
TEST(LineBreaker, FlagsAndNoncharactersBreakLikeLetters) {
    const std::string japan =
        "\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5"; // the flag of Japan, two regional indicators
    EXPECT_EQ(breakParagraph("ab " + japan + " cd", 3.0f, characters), (Lines{"ab", japan, "cd"}));
    EXPECT_EQ(breakParagraph(japan + japan + japan, 2.0f, characters), (Lines{japan, japan, japan}));
    EXPECT_EQ(breakParagraph("ab \xEF\xBF\xBF cd", 3.0f, characters), (Lines{"ab", "\xEF\xBF\xBF", "cd"}));
}

// Every code point of every plane, a stretch at a time, between letters and ideographs: nothing aborts,
// and the lines hold the whole text but for the spaces dropped at the breaks.
TEST(LineBreaker, EveryPlaneOfUnicodeBreaksWithoutLosingText) {
    constexpr char32_t kStretch = 256;
    for (char32_t first = 0; first <= 0x10FFFF; first += kStretch) {
        std::string paragraph = "a";
        for (char32_t c = first; c < first + kStretch; ++c) {
            if ((c < 0xD800 || c > 0xDFFF) && c != '\n') {
                paragraph += utf8Of(c) + (c % 3 == 0 ? "\xE3\x81\x82" : "b");
            }
        }
        std::string joined;
        for (const std::string& line : breakParagraph(paragraph, 7.0f, characters)) {
            joined += line;
        }
        ASSERT_EQ(withoutSpaces(joined), withoutSpaces(paragraph)) << "stretch from U+" << std::hex << first;
    }
}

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
