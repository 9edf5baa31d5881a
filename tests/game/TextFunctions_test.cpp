/*
 * Checks the text helpers for splitting, replacing, comparing and filling in bracketed tags,
 * mostly at their edges: empty input, missing matches, unclosed tags and values that look like
 * tags. Two of them write into a vector the caller passes in, and they differ: StringSplit
 * replaces its contents, while GetTagNames adds to them.
 */
#include "Game/TextFunctions.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> split(const std::string& text, const std::string& delimiter) {
    // Starts with an entry of its own, so every case also shows that StringSplit empties the
    // vector first.
    std::vector<std::string> out{"left over"};
    StringSplit(out, text, delimiter);
    return out;
}

} // namespace

TEST(TextFunctionsTest, StringSplitDropsEmptyPieces) {
    struct Case {
        std::string text;
        std::string delimiter;
        std::vector<std::string> pieces;
    };
    // A delimiter matches as a whole: "x\r\ny" splits cleanly at "\r\n", but at "\n" the "\r"
    // stays with the first piece.
    const Case cases[] = {
        {"a,,b,", ",", {"a", "b"}},
        {",a", ",", {"a"}},
        {"", ",", {}},
        {",", ",", {}},
        {"abc", ",", {"abc"}},
        {"x\r\ny", "\r\n", {"x", "y"}},
        {"x\r\ny", "\n", {"x\r", "y"}},
        {"a\r\n\r\nb\r\n", "\r\n", {"a", "b"}},
        {"a;b;c", ";", {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split(c.text, c.delimiter), c.pieces) << '"' << c.text << "\" at \"" << c.delimiter << '"';
    }
}

TEST(TextFunctionsTest, StringSplitWithAnEmptyDelimiterKeepsTheTextWhole) {
    EXPECT_EQ(split("a,b", ""), (std::vector<std::string>{"a,b"}));
    // Even without a delimiter, empty text gives no piece at all, not one empty piece.
    EXPECT_EQ(split("", ""), std::vector<std::string>{});
}

TEST(TextFunctionsTest, ReplaceStringReplacesEveryOccurrenceOnce) {
    // Text just put in is not searched again: three letters become six, and the replacement ends
    // although it contains what is sought.
    EXPECT_EQ(ReplaceString("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceString("<Self> hits <Self>", "<Self>", "Rin"), "Rin hits Rin");
    EXPECT_EQ(ReplaceString("abc", "x", "y"), "abc");
    EXPECT_EQ(ReplaceString("abab", "ab", ""), "");
    // An empty search text matches nothing and leaves the text as it was.
    EXPECT_EQ(ReplaceString("abc", "", "y"), "abc");
}

TEST(TextFunctionsTest, IsEqualStringIgnoreCaseFoldsOnlyAsciiLetters) {
    EXPECT_TRUE(IsEqualStringIgnoreCase("TRUE", "true"));
    EXPECT_TRUE(IsEqualStringIgnoreCase("TrUe", "tRuE"));
    EXPECT_TRUE(IsEqualStringIgnoreCase("", ""));
    EXPECT_FALSE(IsEqualStringIgnoreCase("TRUE", "true "));
    EXPECT_FALSE(
        IsEqualStringIgnoreCase("[", "{")); // 0x5B and 0x7B differ by the case bit but are not letters
    EXPECT_FALSE(IsEqualStringIgnoreCase("\xC3\x84", "\xC3\xA4")); // UTF-8 letters are compared as bytes
}

TEST(TextFunctionsTest, GetTagNamesAppendsEachBracketedTag) {
    std::vector<std::string> tags{"<Earlier>"};
    GetTagNames(tags, "<Self> gave <ItemName> to <Target>", '<', '>');
    EXPECT_EQ(tags, (std::vector<std::string>{"<Earlier>", "<Self>", "<ItemName>", "<Target>"}));

    std::vector<std::string> nested;
    // A tag runs from the first opening bracket to the next closing one, so the inner "<" is part
    // of it. The later "d>" has no opening and "<unclosed" has no end; neither counts.
    GetTagNames(nested, "a <b <c> d> <unclosed", '<', '>');
    EXPECT_EQ(nested, (std::vector<std::string>{"<b <c>"}));
}

TEST(TextFunctionsTest, RegexFormatStringFillsKnownTagsOnly) {
    // The keys include their brackets, and numbers are written out as text.
    const ValueMap values{{"<Self>", "Rin"}, {"<Value>", 3}, {"<Damage>", -4}};
    EXPECT_EQ(RegexFormatString("<Self> attacks <Target>", values), "Rin attacks <Target>");
    EXPECT_EQ(RegexFormatString("<Value> and <Value>", values), "3 and 3");
    EXPECT_EQ(RegexFormatString("<Damage>!", values), "-4!");
    EXPECT_EQ(RegexFormatString("a < b", values), "a < b");
    EXPECT_EQ(RegexFormatString("plain text", values), "plain text");
}

// A modded name holding tags of its own is written as it is, once per tag of the template.
TEST(TextFunctionsTest, RegexFormatStringNeverFillsInsideAValue) {
    // "<Self>" turns into "<Value>" and stays so, although "<Value>" has an entry of its own.
    const ValueMap values{{"<Target>", "<Target><Target>"}, {"<Self>", "<Value>"}, {"<Value>", 7}};
    EXPECT_EQ(RegexFormatString("<Self> hits <Target>", values), "<Value> hits <Target><Target>");
    std::string format;
    std::string expected;
    // Forty tags become eighty and no more; filling inside values would double them again on each
    // pass.
    for (int i = 0; i < 40; ++i) {
        format += "<Target>";
        expected += "<Target><Target>";
    }
    EXPECT_EQ(RegexFormatString(format, values), expected);
}
