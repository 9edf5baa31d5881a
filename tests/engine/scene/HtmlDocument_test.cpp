#include "Engine/Scene/HtmlDocument.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace engine {

void PrintTo(const HtmlBlock& block, std::ostream* out) {
    *out << "{kind " << static_cast<int>(block.kind) << ", depth " << block.depth << ", \"" << block.text
         << "\"}";
}

namespace {

using Kind = HtmlBlockKind;

struct ParseCase {
    const char* what;
    const char* html;
    std::vector<HtmlBlock> blocks;
};

class HtmlDocumentTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(HtmlDocumentTest, ReadsTheBlocksAsABrowserShowsThem) {
    const HtmlDocument document = parseHtml(GetParam().html);
    EXPECT_EQ(document.blocks, GetParam().blocks);
    EXPECT_EQ(document.parseErrors, 0u);
}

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
    const HtmlDocument document = parseHtml("<p>one<p>two</b></div><li>three<pre>four");
    EXPECT_GT(document.parseErrors, 0u);
    const std::vector<HtmlBlock> expected = {{Kind::Paragraph, 0, "one"},
                                             {Kind::Paragraph, 0, "two"},
                                             {Kind::ListItem, 1, "• three"},
                                             {Kind::Preformatted, 0, "four"}};
    EXPECT_EQ(document.blocks, expected);
}

TEST(HtmlDocumentRepairTest, BadBytesAreRepairedAndCounted) {
    const HtmlDocument bytes = parseHtml(std::string("<p>a\xff b\0c</p>", 13));
    ASSERT_EQ(bytes.blocks.size(), 1u);
    EXPECT_EQ(bytes.blocks[0].text, "a\xEF\xBF\xBD bc");
    EXPECT_GT(bytes.parseErrors, 0u);
}

} // namespace
} // namespace engine
