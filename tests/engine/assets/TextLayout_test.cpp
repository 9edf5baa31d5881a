/*
 * Checks how text is split into lines, measured and drawn into a texture, using the game's real
 * font. A style and a text go through layout, which fills a result with lines and sizes in points;
 * render then turns that result into pixels at a given scale, and estimateLineCount predicts the
 * number of lines. Expected widths are measured with the same font, so few tests depend on fixed
 * glyph sizes. The layout object is shared by the process and is cleared after each test of the
 * fixture.
 */
#include "Engine/Assets/TextLayout.h"

#include "Engine/Assets/Assets.h"
#include "assets/ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

using test::LogCapture;

const char* const kFont = "fonts/mplus-2p-regular.ttf";

class TextLayoutTest : public test::SearchPathsTest {
protected:
    TextLayoutTest() : SearchPathsTest({GLOOMHOLD_RESOURCES}) {}
    // Two tests each expect one log line for the same missing font file. Without this clear, the
    // second to run in a process would find the failure already reported and count none.
    void TearDown() override {
        TextLayout::instance().clear();
        SearchPathsTest::TearDown();
    }

    // A maxWidth of 0 sets no limit, so lines then end only at newlines.
    static TextStyle style(float size, float maxWidth = 0.0f) {
        TextStyle s;
        s.fontFile = kFont;
        s.fontSize = size;
        s.maxLineWidth = maxWidth;
        return s;
    }
    // The check is an EXPECT because ASSERT cannot be used in a function that returns a value.
    // After a failure the caller still gets a result, which may be empty, so code that indexes its
    // lines depends on the layout having worked.
    TextLayoutResult layout(const TextStyle& s, const std::string& text) {
        TextLayoutResult result;
        EXPECT_TRUE(TextLayout::instance().layout(s, text, result)) << text;
        return result;
    }
    // Without a width limit a text that has no newline stays on one line, so this is its full
    // measured width in points.
    float widthOf(const std::string& text, float size = 24.0f) {
        return layout(style(size), text).size.width;
    }
    // Room for n full-width characters at 24 points, with half an em to spare for glyphs whose ink
    // reaches past their advance.
    float emsWide(int n) { return widthOf("あ") * (static_cast<float>(n) + 0.5f); }

    static std::vector<std::string> texts(const TextLayoutResult& result) {
        std::vector<std::string> lines;
        for (const TextLine& line : result.lines) {
            lines.push_back(line.text);
        }
        return lines;
    }
    // Spaces dropped at a line break and newlines are not in the lines. The joined text therefore
    // equals the source only if it has neither: "ab cd" broken at the space joins to "abcd".
    static std::string joined(const TextLayoutResult& result) {
        std::string all;
        for (const TextLine& line : result.lines) {
            all += line.text;
        }
        return all;
    }
};

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}
// The size check comes first because the subtraction would wrap round for a suffix longer than the
// text. Comparing bytes is enough for the Japanese marks, as one whole UTF-8 character cannot
// match inside another.
bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TEST_F(TextLayoutTest, LatinBreaksAtSpaces) {
    // One point to spare lets the first three words fit but leaves no room for "fox". The space at
    // the break belongs to neither line and adds nothing to the measured width.
    const float width = widthOf("The quick brown") + 1.0f;
    const TextLayoutResult result = layout(style(24, width), "The quick brown fox jumps");
    EXPECT_EQ(texts(result), (std::vector<std::string>{"The quick brown", "fox jumps"}));
    EXPECT_FLOAT_EQ(result.lines[0].width, widthOf("The quick brown"));
    EXPECT_FLOAT_EQ(result.size.width, result.lines[0].width);
}

// One row of the table below: the text, the room on a line counted in full-width characters, and
// the lines it must break into.
struct JapaneseCase {
    const char* name;
    std::string text;
    int charactersPerLine;
    std::vector<std::string> lines;
};

// GoogleTest finds this by its name in the type's own namespace and prints the case name in
// failures instead of the raw bytes of the struct.
void PrintTo(const JapaneseCase& c, std::ostream* out) {
    *out << c.name;
}

class TextLayoutJapanese : public TextLayoutTest, public testing::WithParamInterface<JapaneseCase> {};

// Every character here advances one em in the game's font, so a width of n ems holds n of them.
TEST_P(TextLayoutJapanese, BreaksWhereAReaderExpects) {
    const JapaneseCase& c = GetParam();
    // Room for 3 characters is 3.5 ems, or 84 points at 24 points. Three characters take 72 and a
    // fourth would need 96, so the spare half em does not let another one in.
    const float width = emsWide(c.charactersPerLine);
    EXPECT_EQ(texts(layout(style(24, width), c.text)), c.lines);
}

// The lambda at the end turns case names into test names, so they must be unique and contain only
// letters and digits. In the last row the first three characters need 72 points where the line has
// 60, yet they stay together.
INSTANTIATE_TEST_SUITE_P(
    Table, TextLayoutJapanese,
    testing::Values(
        JapaneseCase{"BetweenCharacters", "あいうえおかきくけこ", 3, {"あいう", "えおか", "きくけ", "こ"}},
        // 。 may not start a line, so it goes down with the character before it.
        JapaneseCase{"NoBreakBeforeFullStop", "あいう。えお", 3, {"あい", "う。え", "お"}},
        JapaneseCase{"NoBreakBeforeCommaQuestionExclamation",
                     "あい、うえ？おか！",
                     2,
                     {"あ", "い、", "う", "え？", "お", "か！"}},
        // 」 may not start a line and 「 may not end one.
        JapaneseCase{"BracketsStayWithTheirText", "あ「いう」え", 2, {"あ", "「い", "う」", "え"}},
        // A piece wider than the line: the closing marks hang past its end instead of starting the next.
        JapaneseCase{"ClosingPunctuationHangsInAnOverlongPiece", "た」、明", 2, {"た」、", "明"}}),
    [](const testing::TestParamInfo<JapaneseCase>& info) { return std::string(info.param.name); });

TEST_F(TextLayoutTest, NumbersAndLatinWordsInJapaneseStayWhole) {
    // The text has no spaces or newlines, so the joined lines must give it back exactly. Each of
    // the four words occurs once, so finding it within one line proves that it was not split.
    const std::string text = "HPが10回復した。MPが25減った。";
    for (int charactersPerLine = 3; charactersPerLine <= 6; ++charactersPerLine) {
        const TextLayoutResult result = layout(style(24, emsWide(charactersPerLine)), text);
        EXPECT_EQ(joined(result), text);
        for (const char* word : {"HP", "10", "MP", "25"}) {
            EXPECT_TRUE(
                std::any_of(result.lines.begin(), result.lines.end(),
                            [&](const TextLine& line) { return line.text.find(word) != std::string::npos; }))
                << word << " split at " << charactersPerLine;
        }
    }
}

TEST_F(TextLayoutTest, JapanesePunctuationStaysWhereAReaderExpectsIt) {
    const std::string text = "「こんにちは」と言った。本当に？はい、そうです！「また」、明日。";
    const std::vector<std::string> closing = {"」", "、", "。", "？", "！"};
    for (int charactersPerLine = 2; charactersPerLine <= 8; ++charactersPerLine) {
        const float width = emsWide(charactersPerLine);
        const TextLayoutResult result = layout(style(24, width), text);
        ASSERT_GT(result.lines.size(), 1u);
        EXPECT_EQ(joined(result), text) << "nothing lost or added at " << charactersPerLine;
        for (size_t i = 0; i < result.lines.size(); ++i) {
            const std::string& line = result.lines[i].text;
            // Closing marks may hang past the limit, so a line that ends in one is excused from
            // the width check. All other lines must fit.
            const bool hangs = std::any_of(closing.begin(), closing.end(),
                                           [&](const std::string& mark) { return endsWith(line, mark); });
            if (!hangs) {
                EXPECT_LE(result.lines[i].width, width) << line;
            }
            EXPECT_FALSE(endsWith(line, "「")) << "line ends with an opening bracket: " << line;
            // The first line starts where the text starts and not at a break, so the rule for line
            // starts applies from the second line on.
            if (i > 0) {
                for (const std::string& mark : closing) {
                    EXPECT_FALSE(startsWith(line, mark)) << "line starts with " << mark << ": " << line;
                }
            }
        }
    }
}

// A description sized to 16 full-width characters at 20 points is 320 points wide: a line of exactly
// that width fits, and one character more does not.
TEST_F(TextLayoutTest, ALineExactlyAsWideAsTheLimitFits) {
    const float character = widthOf("力", 20);
    // The limit of 320 stands for sixteen characters only if each is 20 points wide, so the test
    // stops here if that does not hold.
    ASSERT_FLOAT_EQ(character, 20.0f) << "a full-width character is one em";
    std::string sixteen;
    for (int i = 0; i < 16; ++i) {
        sixteen += "力";
    }
    // Unlike emsWide this leaves nothing to spare: 16 x 20 is exactly 320, so rounding in the
    // running sum must not push the last character down. Seventeen need 340.
    EXPECT_EQ(layout(style(20, 320), sixteen).lines.size(), 1u);
    EXPECT_EQ(layout(style(20, 320), sixteen + "力").lines.size(), 2u);
}

TEST_F(TextLayoutTest, NewlinesAlwaysBreak) {
    EXPECT_EQ(texts(layout(style(24), "一行目\n二行目")), (std::vector<std::string>{"一行目", "二行目"}));
    // The pair \r\n counts as one break and leaves no \r in the line. The \n after it then ends an
    // empty line, which is kept.
    EXPECT_EQ(texts(layout(style(24), "a\r\n\nb")), (std::vector<std::string>{"a", "", "b"}));
    // Wrapping and newlines work together: the width has room for "ab" but not "ab cd", so the
    // first written line becomes two and the newline adds the third.
    const TextLayoutResult wrapped = layout(style(24, widthOf("ab") + 1.0f), "ab cd\nef");
    EXPECT_EQ(texts(wrapped), (std::vector<std::string>{"ab", "cd", "ef"}));
}

TEST_F(TextLayoutTest, AWordWiderThanTheLineBreaksBetweenCharacters) {
    const std::string word = "Supercalifragilisticexpialidocious";
    // The limit is the exact width of six letters, so the first piece must be "Superc". The rest
    // of the word goes on in pieces no wider than that, and "end" gets its own line without the
    // space before it.
    const float width = widthOf("Superc");
    const TextLayoutResult result = layout(style(24, width), word + " end");
    ASSERT_GT(result.lines.size(), 3u);
    EXPECT_EQ(result.lines.front().text, "Superc");
    EXPECT_EQ(result.lines.back().text, "end");
    EXPECT_EQ(joined(result), word + "end");
    for (const TextLine& line : result.lines) {
        EXPECT_LE(line.width, width) << line.text;
    }
}

TEST_F(TextLayoutTest, MeasuredSizesGrowWithTheFontSize) {
    const std::string text = "勇者は薬草を使った。HP 25";
    TextLayoutResult previous = layout(style(10), text);
    // Each size is compared with the one before it, starting from 10 above, so the list has to
    // stay in rising order.
    for (float size : {12.0f, 20.0f, 24.0f, 30.0f, 48.0f}) {
        const TextLayoutResult current = layout(style(size), text);
        EXPECT_GT(current.size.width, previous.size.width) << size;
        EXPECT_GT(current.size.height, previous.size.height) << size;
        EXPECT_GT(current.ascent, previous.ascent) << size;
        previous = current;
    }
    // Twice the size is twice the width, give or take glyph rounding.
    EXPECT_NEAR(widthOf(text, 48) / widthOf(text, 24), 2.0f, 0.02f);
    // A size between whole pixels measures between them.
    EXPECT_GT(widthOf(text, 24.4f), widthOf(text, 24));
}

TEST_F(TextLayoutTest, HeightIsLinesTimesLineHeight) {
    TextStyle spaced = style(20);
    // A line height set in the style replaces the font's own: three lines of 40 give 120. Left
    // unset, as in the next layout, it comes from the font and is at least the font size.
    spaced.lineHeight = 40.0f;
    const TextLayoutResult result = layout(spaced, "一\n二\n三");
    EXPECT_FLOAT_EQ(result.lineHeight, 40.0f);
    EXPECT_FLOAT_EQ(result.size.height, 120.0f);

    const TextLayoutResult natural = layout(style(20), "一\n二");
    EXPECT_GE(natural.lineHeight, 20.0f);
    EXPECT_FLOAT_EQ(natural.size.height, 2.0f * natural.lineHeight);

    // An empty text is laid out as no lines and no size, although estimateLineCount answers 1 for
    // it.
    const TextLayoutResult empty = layout(style(20), "");
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_EQ(empty.size, Size(0, 0));
}

TEST_F(TextLayoutTest, EstimatedLineCountsAreExactForLinesThatFitAndCloseForWrappedOnes) {
    std::string japanese;
    std::string latin;
    for (int i = 0; i < 8; ++i) {
        japanese += "霜に閉ざされた砦を、一階ずつ降りていく。";
        latin += "the licence text goes on and on ";
    }
    struct Case {
        const char* what;
        std::string text;
        float width;
        bool exact; // nothing wraps
    };
    // Blank lines count, so the first text has four lines. The second has no width limit, so its
    // single newline makes two lines however long they are. The others wrap, and there the
    // estimate may be off.
    for (const Case& c : {Case{"short lines", "Files: *\n  Copyright: 2000\n\nend", 300.0f, true},
                          Case{"no width", latin + "\n" + japanese, 0.0f, true},
                          Case{"Japanese", japanese, 300.0f, false}, Case{"Latin", latin, 300.0f, false},
                          Case{"mixed", "short\n" + latin + "\n" + japanese, 250.0f, false}}) {
        SCOPED_TRACE(c.what);
        const int laidOut = static_cast<int>(layout(style(16, c.width), c.text).lines.size());
        const int estimated = TextLayout::instance().estimateLineCount(style(16, c.width), c.text);
        // The estimate may miss by a fifth of the real count but by at least one line: 20 lines
        // allow 4, while 3 lines allow 1, as 3 / 5 is 0 in whole numbers.
        EXPECT_LE(std::abs(estimated - laidOut), std::max(1, laidOut / 5)) << estimated << " for " << laidOut;
        if (c.exact) {
            EXPECT_EQ(estimated, laidOut);
        }
    }
    // Empty text still takes its line; without a font the lines are those written.
    EXPECT_EQ(TextLayout::instance().estimateLineCount(style(16, 300), ""), 1);
    LogCapture capture;
    TextStyle missing = style(16, 300);
    missing.fontFile = "fonts/none.ttf";
    // With no font to measure by, the width of 300 is ignored and two newlines give three lines.
    // The estimate reports the missing font as well, with one line.
    EXPECT_EQ(TextLayout::instance().estimateLineCount(missing, latin + "\n" + latin + "\nx"), 3);
    EXPECT_EQ(capture.lines.size(), 1u);
}

TEST_F(TextLayoutTest, AMissingFontGivesOneLogLineAndTheTextAsAnEmptyLine) {
    LogCapture capture;
    TextStyle missing = style(24);
    missing.fontFile = "fonts/none.ttf";
    TextLayoutResult result;
    EXPECT_FALSE(TextLayout::instance().layout(missing, "HP", result));
    // The second call must overwrite the result, not add to it, so one line with "MP" is left.
    // Neither this call nor the render below may log the missing font again.
    EXPECT_FALSE(TextLayout::instance().layout(missing, "MP", result));
    ASSERT_EQ(result.lines.size(), 1u);
    EXPECT_EQ(result.lines[0].text, "MP");
    EXPECT_EQ(result.size, Size(0, 0));
    EXPECT_EQ(TextLayout::instance().render(missing, result, 1.0f), nullptr);
    EXPECT_EQ(capture.countContaining("fonts/none.ttf"), 1);
    EXPECT_EQ(capture.lines.size(), 1u);
}

// Each is refused before the font reader trusts an offset in it, with one log line however often it
// is asked for.
TEST_F(TextLayoutTest, AFileThatIsNotAUsableFontIsRefusedWithOneLogLine) {
    const std::vector<uint8_t> font = Assets::instance().readBytes(kFont);
    // The cut-short case copies the first 4096 bytes, so the font must be longer than that for the
    // slice to be valid and really cut something off.
    ASSERT_GT(font.size(), 4096u);
    const std::vector<uint8_t> emptySfnt = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The font with one table's length in its directory cut to `length` bytes.
    const auto withTableCut = [&font](const std::string& tag, uint8_t length) {
        std::vector<uint8_t> bytes = font;
        const size_t tables = (bytes[4] << 8) | bytes[5];
        // The directory starts at byte 12 with 16 bytes a record: the tag first and the table's
        // length in the last four, high byte first. Clearing three of them and setting the fourth
        // makes the length exactly `length`. A tag that is not found leaves the font whole, and
        // the checks for refusal below would then fail.
        for (size_t record = 12; record < 12 + tables * 16; record += 16) {
            if (std::equal(tag.begin(), tag.end(), bytes.begin() + static_cast<long>(record))) {
                std::fill(bytes.begin() + static_cast<long>(record) + 12,
                          bytes.begin() + static_cast<long>(record) + 15, 0);
                bytes[record + 15] = length;
            }
        }
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const std::string words = "this is not a font, only words in a file";
    const Case cases[] = {
        {"empty.ttf", {}},
        {"words.ttf", std::vector<uint8_t>(words.begin(), words.end())},
        {"png.ttf", Assets::instance().readBytes(test::fixturePath("sheet") + "/Tiles.png")},
        {"header-only.ttf", std::vector<uint8_t>(font.begin(), font.begin() + 20)},
        {"cut-short.ttf", std::vector<uint8_t>(font.begin(), font.begin() + 4096)},
        {"no-tables.ttf", emptySfnt},
        {"short-head.ttf", withTableCut("head", 10)},
        {"short-cmap.ttf", withTableCut("cmap", 12)},
    };
    test::TemporaryFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.write(c.name, c.bytes);

        // The capture starts anew for each file, and the four calls on it must share one log line.
        // Each case has its own path, so a failure remembered for one file cannot hide the next.
        LogCapture capture;
        TextStyle broken = style(24, 100);
        broken.fontFile = path;
        TextLayoutResult result;
        EXPECT_FALSE(TextLayout::instance().layout(broken, "HP", result));
        EXPECT_FALSE(TextLayout::instance().layout(broken, "MP", result));
        ASSERT_EQ(result.lines.size(), 1u);
        EXPECT_EQ(result.lines[0].text, "MP");
        EXPECT_EQ(TextLayout::instance().render(broken, result, 2.0f), nullptr);
        EXPECT_EQ(TextLayout::instance().estimateLineCount(broken, "one\ntwo"), 2);
        EXPECT_EQ(capture.countContaining(c.name), 1);
        EXPECT_EQ(capture.lines.size(), 1u);
    }
}

TEST_F(TextLayoutTest, BadSizesAndBytesAreRepairedWithALogLine) {
    LogCapture capture;
    TextLayoutResult result;
    EXPECT_TRUE(TextLayout::instance().layout(style(-5), "x", result));
    EXPECT_GT(result.size.width, 0.0f);
    // A NaN is neither below nor above zero, so a plain test for sizes of zero or less would let
    // it through.
    EXPECT_TRUE(TextLayout::instance().layout(style(std::nanf("")), "x", result));
    // The byte FF cannot occur in UTF-8 and is replaced by U+FFFD, whose three bytes are EF BF BD.
    // In the literals, the space after the escape keeps the b of "byte" from being read as another
    // hex digit.
    EXPECT_TRUE(TextLayout::instance().layout(style(24), "bad \xFF byte", result));
    EXPECT_EQ(result.lines[0].text, "bad \xEF\xBF\xBD byte");
    EXPECT_EQ(capture.lines.size(), 3u);
}

// Alpha of the texture's pixel; the colour channels are white everywhere.
uint8_t alphaAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3];
}

TEST_F(TextLayoutTest, RendersWhiteCoverageAtThePixelScale) {
    const TextStyle s = style(24);
    const TextLayoutResult result = layout(s, "勇者\nLv 1");
    for (float scale : {1.0f, 2.0f, 1.5f}) {
        Texture* texture = TextLayout::instance().render(s, result, scale);
        ASSERT_NE(texture, nullptr);
        // A texture has whole pixels, so the scaled size is rounded up; rounding down could cut
        // the edge of the text. One layout serves all three scales because its sizes are in
        // points.
        EXPECT_EQ(texture->getWidth(), static_cast<int>(std::ceil(result.size.width * scale)));
        EXPECT_EQ(texture->getHeight(), static_cast<int>(std::ceil(result.size.height * scale)));
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(texture->loadPixels(rgba));
        int covered = 0;
        bool allWhite = true;
        for (size_t i = 0; i < rgba.size(); i += 4) {
            covered += rgba[i + 3] > 0 ? 1 : 0;
            allWhite = allWhite && rgba[i] == 255 && rgba[i + 1] == 255 && rgba[i + 2] == 255;
        }
        EXPECT_TRUE(allWhite);
        // Ink grows with the area, so the lower bound follows the square of the scale: more than
        // 20 pixels at 1, 45 at 1.5 and 80 at 2. The upper bound below rules out a solid box.
        EXPECT_GT(covered, 20.0f * scale * scale) << scale;
        EXPECT_LT(covered, static_cast<int>(rgba.size() / 4)) << scale;
    }
}

// The phone and tablet scales are not whole: text drawn at the nearest whole pixel size runs past
// the box it was measured for and loses its last glyph. Drawn at the exact size, a long line fills
// its box and its last glyph ends inside it.
TEST_F(TextLayoutTest, LinesAtAFractionalScaleFillTheirBoxAndEndInsideIt) {
    const std::string line = "このゲームのプログラム、データ、画像、音楽、効果音は、すべて";
    for (float size : {16.0f, 20.0f, 24.0f}) {
        for (float scale : {0.84375f, 1.0666667f, 1.5f, 1.0f}) {
            const TextStyle s = style(size);
            Texture* texture = TextLayout::instance().render(s, layout(s, line), scale);
            ASSERT_NE(texture, nullptr);
            std::vector<uint8_t> rgba;
            ASSERT_TRUE(texture->loadPixels(rgba));
            const int width = texture->getWidth();
            // This is the rightmost column with ink so far, or -1 for none. Each row is searched
            // only beyond it, so after the last row it holds the furthest ink of the whole line.
            int right = -1;
            for (int y = 0; y < texture->getHeight(); ++y) {
                for (int x = right + 1; x < width; ++x) {
                    right = alphaAt(rgba, width, x, y) > 0 ? x : right;
                }
            }
            // The last column must stay empty, since ink there could mean a glyph cut off at the
            // edge. The next check wants the line to fill its box: in a texture 480 wide, ink must
            // reach past column 456.
            EXPECT_LT(right, width - 1) << size << " points at " << scale;
            EXPECT_GT(right, width * 95 / 100) << size << " points at " << scale;
        }
    }
}

TEST_F(TextLayoutTest, AlignmentPlacesShortLinesInsideTheWidestOne) {
    // One glyph over five: the first line's ink sits in the left, middle or right fifth of the texture.
    struct Case {
        TextHAlign align;
        float expectedCentre; // fraction of the width
    };
    for (const Case& c :
         {Case{TextHAlign::Left, 0.1f}, Case{TextHAlign::Center, 0.5f}, Case{TextHAlign::Right, 0.9f}}) {
        TextStyle s = style(24);
        s.hAlign = c.align;
        const TextLayoutResult result = layout(s, "あ\nあああああ");
        Texture* texture = TextLayout::instance().render(s, result, 1.0f);
        ASSERT_NE(texture, nullptr);
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(texture->loadPixels(rgba));
        const int width = texture->getWidth();
        // The starting values are the wrong way round on purpose: if no ink is found, right stays
        // below left and the ASSERT after the loops stops the test.
        int left = width;
        int right = -1;
        // Only the rows of the first line are searched, as the second line spans the full width
        // and would put the centre in the middle for each alignment. At scale 1 a point is a
        // pixel, so lineHeight can serve as a row count.
        for (int y = 0; y < static_cast<int>(result.lineHeight); ++y) {
            for (int x = 0; x < width; ++x) {
                if (alphaAt(rgba, width, x, y) > 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        ASSERT_GE(right, left);
        const float centre = (static_cast<float>(left + right) / 2.0f) / static_cast<float>(width);
        // The tolerance of 0.06 is less than half of a fifth, so the three expected places cannot
        // be confused.
        EXPECT_NEAR(centre, c.expectedCentre, 0.06f) << static_cast<int>(c.align);
    }
}

// At the largest size a long text runs past the texture's height limit: the lines below it are not
// rendered, only to be cut away, and the log says how many are drawn.
TEST_F(TextLayoutTest, LinesPastTheTextureHeightLimitAreNotRendered) {
    const TextStyle s = style(1024);
    const TextLayoutResult result = layout(s, "あ\nあ\nあ\nあ\nあ\nあ\nあ\nあ");
    // A line that starts above the limit is drawn even if its lower part is cut, hence the
    // rounding up: a line height of 1500 would give 2.73 and so 3 lines. The ASSERT below makes
    // sure that some lines really are left out.
    const size_t within = static_cast<size_t>(std::ceil(4096.0f / result.lineHeight));
    ASSERT_LT(within, result.lines.size());
    LogCapture capture;
    Texture* texture = TextLayout::instance().render(s, result, 1.0f);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getHeight(), 4096);
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_NE(capture.lines[0].find(std::to_string(within) + " of 8 lines are drawn"), std::string::npos)
        << capture.lines[0];
}

TEST_F(TextLayoutTest, NothingToRenderGivesNull) {
    const TextStyle s = style(24);
    EXPECT_EQ(TextLayout::instance().render(s, layout(s, ""), 1.0f), nullptr);
    // A lone newline is text with nothing to draw, so null is a normal answer here and not a sign
    // of failure.
    EXPECT_EQ(TextLayout::instance().render(s, layout(s, "\n"), 1.0f), nullptr);
    // The capture starts after the two empty renders, so the one line counted comes from the scale
    // of 0, which is refused although "x" could be drawn.
    LogCapture capture;
    EXPECT_EQ(TextLayout::instance().render(s, layout(s, "x"), 0.0f), nullptr);
    EXPECT_EQ(capture.lines.size(), 1u);
}

} // namespace
} // namespace engine
