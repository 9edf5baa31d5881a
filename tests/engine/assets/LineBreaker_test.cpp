/*
 * Checks how a paragraph is split into lines that fit a width, and how broken UTF-8 is repaired.
 * Widths come from a measuring function passed to the breaker; here it counts code points, so the
 * expected lines need no font. A table covers the rules one by one, and a sweep over Unicode
 * checks that no text is lost. The repair test works on strings directly and is independent of the
 * breaker.
 */
#include "Engine/Assets/LineBreaker.h"

#include "Engine/Assets/Utf8Sequence.h"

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
        // Bytes of the form 10xxxxxx continue a character and count nothing. "あ" has three bytes,
        // of which just the first counts, giving 1. A combining mark is a code point of its own,
        // so an accented letter written with one measures 2.
        count += (c & 0xC0) != 0x80 ? 1.0f : 0.0f;
    }
    return count;
}

using Lines = std::vector<std::string>;

struct BreakCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    std::string text;
    // In the units of `characters`. Zero and NaN both mean no limit.
    float width;
    Lines lines;
};

// GoogleTest finds this function by its name and uses it to print the parameter, so a failure
// shows the case name.
void PrintTo(const BreakCase& c, std::ostream* out) {
    *out << c.name;
}

class LineBreakerCase : public testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakerCase, BreaksWhereTheRulesAllow) {
    const BreakCase& c = GetParam();
    EXPECT_EQ(breakParagraph(c.text, c.width, characters), c.lines);
}

// Spaces at a wrap are dropped, but a line may be wider than the limit where a rule forbids the
// break. "one two three four" at 9: "one two" is 7 and would be 13 with the next word; "three
// four" is 10, so it splits too. "abcdef, gh" at 3: the word is cut after "abc", and the comma may
// not start a line, so "def," is kept at 4. In the Gloomhold case at 6, the three letters left of
// the long word share their line with three Japanese characters.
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
        BreakCase{"Empty", "", 5.0f, {""}},
        BreakCase{"HyphenAllowsABreakAfterIt", "well-known", 6.0f, {"well-", "known"}},
        BreakCase{"NumbersStayWhole", "price 1,000.5", 9.0f, {"price", "1,000.5"}},
        BreakCase{"NoBreakSpaceGlues", "x aa\u00A0bb", 6.0f, {"x", "aa\u00A0bb"}},
        BreakCase{"ZeroWidthSpaceAllowsABreak", "abc\u200Bdef", 4.0f, {"abc\u200B", "def"}},
        BreakCase{"LineSeparatorAlwaysEndsTheLine", "ab\u2028cd", 10.0f, {"ab\u2028", "cd"}},
        BreakCase{"LineSeparatorInALongLine", "ab cd ef\u2028gh", 5.0f, {"ab cd", "ef\u2028", "gh"}},
        // Japanese: a break between any two characters, but for kinsoku.
        BreakCase{"JapaneseBetweenCharacters", "あいうえお", 2.0f, {"あい", "うえ", "お"}},
        BreakCase{"FullStopNeverStartsALine", "あいうえお。", 5.0f, {"あいうえ", "お。"}},
        BreakCase{"CommaAndClosingBracketNeverStartALine", "「あい」、う", 3.0f, {"「あ", "い」、", "う"}},
        BreakCase{"SmallKanaNeverStartALine", "ちょっと待って", 2.0f, {"ちょっ", "と", "待っ", "て"}},
        BreakCase{"LongVowelMarkNeverStartsALine", "ゴーレム", 1.0f, {"ゴー", "レ", "ム"}},
        BreakCase{"OpeningBracketNeverEndsALine", "あ「いう」", 2.0f, {"あ", "「い", "う」"}},
        BreakCase{"LatinWordInJapaneseStaysWhole", "値はHP50です", 4.0f, {"値は", "HP50", "です"}},
        BreakCase{"OverlongLatinWordThenJapanese", "Gloomholdは楽しい", 6.0f, {"Gloomh", "oldは楽し", "い"}},
        BreakCase{"FullWidthForms", "ＡＢ（Ｃ）", 2.0f, {"ＡＢ", "（Ｃ）"}},
        // What shows as one character is never split, not even inside a piece too wide for its line.
        BreakCase{"CombiningMarkStaysWithItsLetter",
                  "e\u0301e\u0301e\u0301",
                  1.0f,
                  {"e\u0301", "e\u0301", "e\u0301"}},
        BreakCase{"KanaVoicingMarkStaysWithItsKana", "か\u3099か\u3099", 1.0f, {"か\u3099", "か\u3099"}},
        BreakCase{"VariationSelectorStaysWithItsBase",
                  "\u2764\uFE0F\u2764\uFE0F",
                  1.0f,
                  {"\u2764\uFE0F", "\u2764\uFE0F"}},
        BreakCase{"JoinedEmojiStayTogether",
                  "\U0001F468\u200D\U0001F469\u200D\U0001F467x",
                  1.0f,
                  {"\U0001F468\u200D\U0001F469\u200D\U0001F467", "x"}},
        BreakCase{"SkinToneStaysWithItsEmoji",
                  "\U0001F44D\U0001F3FB\U0001F44D",
                  1.0f,
                  {"\U0001F44D\U0001F3FB", "\U0001F44D"}},
        BreakCase{"FlagHalvesStayTogether",
                  "\U0001F1EF\U0001F1F5\U0001F1EB\U0001F1F7",
                  1.0f,
                  {"\U0001F1EF\U0001F1F5", "\U0001F1EB\U0001F1F7"}},
        BreakCase{"FlagsBreakAfterAWord",
                  "ab\U0001F1EF\U0001F1F5\U0001F1EB\U0001F1F7",
                  3.0f,
                  {"ab", "\U0001F1EF\U0001F1F5", "\U0001F1EB\U0001F1F7"}}),
    [](const testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

std::string utf8Of(char32_t c) {
    std::string out;
    appendUtf8(out, c);
    return out;
}

std::string withoutSpaces(std::string text) {
    // `remove_if` moves the kept characters forward and `erase` cuts off the rest. Other white
    // space stays, so its loss would still be noticed.
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; }),
               text.end());
    return text;
}

// The line-breaking library of Debian 12 aborts on classes newer than itself; these must break.
TEST(LineBreaker, FlagsAndNoncharactersBreakLikeLetters) {
    const std::string japan =
        "\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5"; // the flag of Japan, two regional indicators
    // The flag is two code points wide, so with "ab" and a space it needs 5 of the 3 allowed.
    EXPECT_EQ(breakParagraph("ab " + japan + " cd", 3.0f, characters), (Lines{"ab", japan, "cd"}));
    // Six indicators in a row must be cut after every second one, not inside a pair.
    EXPECT_EQ(breakParagraph(japan + japan + japan, 2.0f, characters), (Lines{japan, japan, japan}));
    // The three bytes are U+FFFF, one unit wide; "ab", a space and it make 4, one too many.
    EXPECT_EQ(breakParagraph("ab \xEF\xBF\xBF cd", 3.0f, characters), (Lines{"ab", "\xEF\xBF\xBF", "cd"}));
}

// Every code point of every plane, a stretch at a time, between letters and ideographs: nothing aborts,
// and the lines hold the whole text but for the spaces dropped at the breaks.
TEST(LineBreaker, EveryPlaneOfUnicodeBreaksWithoutLosingText) {
    constexpr char32_t kStretch = 256;
    // 0x110000 is a multiple of 256, so the last stretch ends exactly at 0x10FFFF.
    for (char32_t first = 0; first <= 0x10FFFF; first += kStretch) {
        std::string paragraph = "a";
        for (char32_t c = first; c < first + kStretch; ++c) {
            // Surrogates have no valid UTF-8 form, and the breaker takes one paragraph, so neither
            // they nor a newline belong in the text.
            if ((c < 0xD800 || c > 0xDFFF) && c != '\n') {
                // Every third code point is followed by "あ" and the others by "b", so breaks are
                // tried next to both kinds of neighbour.
                paragraph += utf8Of(c) + (c % 3 == 0 ? "\xE3\x81\x82" : "b");
            }
        }
        std::string joined;
        for (const std::string& line : breakParagraph(paragraph, 7.0f, characters)) {
            joined += line;
        }
        // Spaces are taken out on both sides, since the text itself contains some and the breaker
        // drops those at a wrap. An assert ends the sweep at the first bad stretch instead of
        // reporting thousands.
        ASSERT_EQ(withoutSpaces(joined), withoutSpaces(paragraph)) << "stretch from U+" << std::hex << first;
    }
}

TEST(LineBreaker, RepairsMalformedUtf8) {
    struct Case {
        std::string in;
        std::string out;
        bool changed;
    };
    // U+FFFD, the replacement character. One stands for each bad byte, not for each bad sequence:
    // the cut-off "\xE3\x81" gives two and the encoded surrogate three.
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
        // A copy, because the repair changes its argument in place; the result tells whether
        // anything was changed.
        std::string text = c.in;
        EXPECT_EQ(repairUtf8(text), c.changed) << c.in;
        EXPECT_EQ(text, c.out) << c.in;
    }
}

} // namespace
} // namespace engine
