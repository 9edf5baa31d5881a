/*
 * Feeds HTML strings to parseHtml and compares the flat list of blocks it returns, along with
 * whether it counted parse errors. One parameterised test body serves three tables of cases: pages
 * as a browser shows them, unusual but acceptable markup, and pages that need repair. Separate
 * tests cover a malformed page, extreme nesting and bad bytes, where the input or the check does
 * not fit the table.
 */
#include "Engine/Scene/HtmlDocument.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace engine {

// GoogleTest finds this by argument-dependent lookup when it prints a failed comparison, so it has
// to sit in the namespace of HtmlBlock and outside the unnamed one. Without it, blocks would be
// printed as raw bytes.
void PrintTo(const HtmlBlock& block, std::ostream* out) {
    *out << "{kind " << static_cast<int>(block.kind) << ", depth " << block.depth << ", \"" << block.text
         << "\"}";
}

namespace {

using Kind = HtmlBlockKind;

struct ParseCase {
    // Describes the case for the reader. It has spaces and punctuation, which test names may not
    // contain, so the suites name their tests by index instead.
    const char* what;
    // Ends at the first zero byte, so a page that contains one cannot be a table case; it is built
    // as a std::string of explicit length further down.
    const char* html;
    std::vector<HtmlBlock> blocks;
    // End tags that HTML lets a page omit are no repair: "<ul><li>a<li>b</ul>" expects false. A
    // list or division still open at the end of the page is one: "<ul><li>a<li>b<div>c" expects
    // true. A missing doctype does not count either, as the markup cases without one show.
    bool repaired = false; // what a browser would have to repair
};

// Holds no state; it ties the test body to ParseCase so that several suites can be instantiated
// from it.
class HtmlDocumentTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(HtmlDocumentTest, ReadsTheBlocksAsABrowserShowsThem) {
    const HtmlDocument document = parseHtml(GetParam().html);
    EXPECT_EQ(document.blocks, GetParam().blocks);
    // Compares whether there were errors, not how many, so a case does not depend on how the
    // parser counts one repair. The number is printed on failure.
    EXPECT_EQ(document.parseErrors > 0, GetParam().repaired) << document.parseErrors;
}

// Some results here are easy to misread. Text that follows a nested list inside an item becomes a
// further ListItem block of the outer depth, without a bullet. In preformatted text the line break
// right after the opening tag and the one before the closing tag are dropped. Tabs count
// characters, not bytes: "ab" is followed by six spaces to reach column 8, and "д", two bytes long
// but one column wide, stands at column 8 and is followed by seven spaces to reach column 16.
INSTANTIATE_TEST_SUITE_P(
    Blocks, HtmlDocumentTest,
    ::testing::Values(
        ParseCase{"headings by level, the lower ones as the third",
                  "<!DOCTYPE html><h1>A</h1><h2>B</h2><h3>C</h3><h5>D</h5>",
                  {{Kind::Heading1, 0, "A"},
                   {Kind::Heading2, 0, "B"},
                   {Kind::Heading3, 0, "C"},
                   {Kind::Heading3, 0, "D"}}},
        ParseCase{"white space collapses, also around inline elements and links",
                  "<!DOCTYPE html><p>  one \n\t two <b>bold</b>  <a href=\"x\">link</a> </p>",
                  {{Kind::Paragraph, 0, "one two bold link"}}},
        ParseCase{"entities are decoded",
                  "<!DOCTYPE html><p>&lt;a&gt; &amp; &copy;</p>",
                  {{Kind::Paragraph, 0, "<a> & ©"}}},
        ParseCase{"a break is a new line, one at the end none",
                  "<!DOCTYPE html><p>first<br> second<br></p>",
                  {{Kind::Paragraph, 0, "first\nsecond"}}},
        ParseCase{"a source line break between Japanese characters is no space, before Latin it is",
                  "<!DOCTYPE html><p>です。\nファイル。\nCopyright</p>",
                  {{Kind::Paragraph, 0, "です。ファイル。 Copyright"}}},
        ParseCase{"list items carry a bullet and how deep their list is",
                  "<!DOCTYPE html><ul><li>one</li><li>two<ul><li>inner</li></ul>after</li></ul>",
                  {{Kind::ListItem, 1, "• one"},
                   {Kind::ListItem, 1, "• two"},
                   {Kind::ListItem, 2, "• inner"},
                   {Kind::ListItem, 1, "after"}}},
        ParseCase{"preformatted text keeps its spaces and lines, tabs go to the next eighth column",
                  "<!DOCTYPE html><pre>\nFiles: *\n  two  spaces\nab\tc\n\tд\tx\n</pre>",
                  {{Kind::Preformatted, 0, "Files: *\n  two  spaces\nab      c\n        д       x"}}},
        ParseCase{"the head, scripts and styles are no text",
                  "<!DOCTYPE html><html><head><title>T</title><style>p{}</style></head>"
                  "<body><script>var x;</script><p>shown</p></body></html>",
                  {{Kind::Paragraph, 0, "shown"}}},
        ParseCase{
            "text straight in the body or a division is a paragraph; empty blocks are none",
            "<!DOCTYPE html><body>loose <div>in div</div><p> </p><p></p>tail</body>",
            {{Kind::Paragraph, 0, "loose"}, {Kind::Paragraph, 0, "in div"}, {Kind::Paragraph, 0, "tail"}}},
        ParseCase{"a page without text has no blocks", "<!DOCTYPE html><html><body></body></html>", {}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return "case" + std::to_string(info.index); });

TEST(HtmlDocumentRepairTest, MalformedPagesAreReadAsFarAsTheyGoAndTheRepairsCounted) {
    // The second "<p>" ends the first paragraph, and the end tags of a bold run and a division
    // that were not opened are skipped. The item has no list around it, yet it gets a bullet and
    // depth 1. The preformatted block inside that item is a block of its own at depth 0.
    const HtmlDocument document = parseHtml("<p>one<p>two</b></div><li>three<pre>four");
    EXPECT_GT(document.parseErrors, 0u);
    const std::vector<HtmlBlock> expected = {{Kind::Paragraph, 0, "one"},
                                             {Kind::Paragraph, 0, "two"},
                                             {Kind::ListItem, 1, "• three"},
                                             {Kind::Preformatted, 0, "four"}};
    EXPECT_EQ(document.blocks, expected);
}

// Pages a browser reads without complaint: nothing to repair.
INSTANTIATE_TEST_SUITE_P(
    Markup, HtmlDocumentTest,
    ::testing::Values(
        ParseCase{"attributes, quoted or not, may hold what closes a tag",
                  "<p class=x title='a>b' data-x=\"c>d\" hidden>shown</p>",
                  {{Kind::Paragraph, 0, "shown"}}},
        ParseCase{"comments and the doctype are no text",
                  "<!DOCTYPE html><!-- <p>hidden</p> --><p>shown<!---->!</p>",
                  {{Kind::Paragraph, 0, "shown!"}}},
        ParseCase{"scripts and styles are raw text: the tags in them are none",
                  "<script>if (a<b) document.write('<p>no</p>')</script><style>p>b{}</style><p>yes</p>",
                  {{Kind::Paragraph, 0, "yes"}}},
        ParseCase{"numeric references, decimal and hex, and the named ones in use",
                  "<p>&#65;&#x42;&#X43; &quot;&apos;&nbsp;&gt;</p>",
                  {{Kind::Paragraph, 0, "ABC \"'\u00A0>"}}},
        ParseCase{"a new paragraph, list item or block ends the open paragraph",
                  "<p>one<p>two<div>three</div><ul><li>a<li>b</ul>",
                  {{Kind::Paragraph, 0, "one"},
                   {Kind::Paragraph, 0, "two"},
                   {Kind::Paragraph, 0, "three"},
                   {Kind::ListItem, 1, "• a"},
                   {Kind::ListItem, 1, "• b"}}},
        ParseCase{"a rule ends the paragraph it is in",
                  "<p>above<hr>below",
                  {{Kind::Paragraph, 0, "above"}, {Kind::Paragraph, 0, "below"}}},
        ParseCase{"Windows line ends in preformatted text",
                  "<pre>\r\na\r\nb\rc</pre>",
                  {{Kind::Preformatted, 0, "a\nb\nc"}}},
        ParseCase{"a drawing is no text, closed by its own end or by \"/>\"",
                  "<p>a<svg><path d='x'/><text>no</text></svg>b<svg/>c</p>",
                  {{Kind::Paragraph, 0, "abc"}}},
        ParseCase{"tag names are read in any case",
                  "<P>one</P><H1>two</h1>",
                  {{Kind::Paragraph, 0, "one"}, {Kind::Heading1, 0, "two"}}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return "markup" + std::to_string(info.index); });

// Pages a browser has to repair: what can be read is, and the repairs are counted.
INSTANTIATE_TEST_SUITE_P(
    Errors, HtmlDocumentTest,
    ::testing::Values(
        ParseCase{"unclosed elements end with the page",
                  "<ul><li>a<li>b<div>c",
                  {{Kind::ListItem, 1, "• a"}, {Kind::ListItem, 1, "• b"}, {Kind::ListItem, 1, "c"}},
                  true},
        ParseCase{"misnested blocks: a division's end also ends the paragraph in it",
                  "<div><p>a</div>b</p>",
                  {{Kind::Paragraph, 0, "a"}, {Kind::Paragraph, 0, "b"}},
                  true},
        ParseCase{"stray end tags are ignored",
                  "</p></li></ul></pre><h2>x</h3></h2></html>y",
                  {{Kind::Heading2, 0, "x"}, {Kind::Paragraph, 0, "y"}},
                  true},
        ParseCase{"an unknown reference is left as written",
                  "<p>a &bogus; b &#; c &</p>",
                  {{Kind::Paragraph, 0, "a &bogus; b &#; c &"}},
                  true},
        ParseCase{"references without their semicolon, as old pages write them",
                  "<p>&amp &lt3 &#65!</p>",
                  {{Kind::Paragraph, 0, "& <3 A!"}},
                  true},
        ParseCase{"references to no character are U+FFFD",
                  "<p>&#0;&#xD800;&#x110000;&#99999999999999999999;</p>",
                  {{Kind::Paragraph, 0, "\uFFFD\uFFFD\uFFFD\uFFFD"}},
                  true},
        ParseCase{"a tag cut off by the end of the page is dropped",
                  "<p>text</p><p>more<a href=\"x",
                  {{Kind::Paragraph, 0, "text"}, {Kind::Paragraph, 0, "more"}},
                  true},
        ParseCase{"a comment closed at once is an empty one",
                  "<p>a<!-->b<!--->c</p>",
                  {{Kind::Paragraph, 0, "abc"}},
                  true},
        ParseCase{"a comment cut off by the end of the page hides the rest",
                  "<p>a<!-- b",
                  {{Kind::Paragraph, 0, "a"}},
                  true},
        ParseCase{"a script cut off by the end of the page hides the rest",
                  "<p>a</p><script>var x = '<p>'",
                  {{Kind::Paragraph, 0, "a"}},
                  true},
        ParseCase{
            "a \"<\" that opens no tag is text", "<p>1 < 2 <3</p>", {{Kind::Paragraph, 0, "1 < 2 <3"}}, true},
        ParseCase{"\"</br>\" is a line break", "<p>a</br>b</p>", {{Kind::Paragraph, 0, "a\nb"}}, true}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return "error" + std::to_string(info.index); });

// However deeply a hostile page nests, it is read to its end and the blocks stay few and shallow.
TEST(HtmlDocumentRepairTest, VeryDeepNestingIsReadWithinLimits) {
    std::string html;
    // Four elements a round leave 80,000 open at once, which a parser recursing per element could
    // hardly survive on a normal stack.
    for (int i = 0; i < 20000; ++i) {
        html += "<ul><li><div><b>";
    }
    html += "deep";
    const HtmlDocument document = parseHtml(html);
    // The list items above the innermost hold no text of their own and so give no block. This has
    // to be an ASSERT, since the lines below index the first block.
    ASSERT_EQ(document.blocks.size(), 1u);
    EXPECT_EQ(document.blocks[0].kind, Kind::ListItem);
    // The true list depth is 20,000; the reported one has to stay within a bound, so that anything
    // derived from it, such as an indent, stays bounded too.
    EXPECT_LE(document.blocks[0].depth, 256);
    EXPECT_NE(document.blocks[0].text.find("deep"), std::string::npos);
    EXPECT_GT(document.parseErrors, 0u);
}

TEST(HtmlDocumentRepairTest, BadBytesAreRepairedAndCounted) {
    // The length is given because the constructor would otherwise stop at the zero byte: 3 for
    // "<p>", 6 for the text and 4 for "</p>". The space after \xff also ends the hex escape, which
    // would take in the "b" if it followed directly.
    const HtmlDocument bytes = parseHtml(std::string("<p>a\xff b\0c</p>", 13));
    ASSERT_EQ(bytes.blocks.size(), 1u);
    // The byte 0xFF, invalid in UTF-8, becomes U+FFFD, written here as its three bytes, while the
    // zero byte disappears and "b" and "c" close up.
    EXPECT_EQ(bytes.blocks[0].text, "a\xEF\xBF\xBD bc");
    EXPECT_GT(bytes.parseErrors, 0u);
}

} // namespace
} // namespace engine
