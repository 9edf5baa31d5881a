#pragma once

#include <string>
#include <vector>

namespace engine {

// The kinds of text a page is shown as. Headings below the third level show as the third.
enum class HtmlBlockKind { Heading1, Heading2, Heading3, Paragraph, ListItem, Preformatted };

// One block of a page's text, in reading order.
struct HtmlBlock {
    HtmlBlockKind kind = HtmlBlockKind::Paragraph;
    // List items: how deeply their list is nested (1 for a list in the body); 0 for everything else.
    int depth = 0;
    // UTF-8. Outside preformatted text, runs of white space are one space and "<br>" is "\n"; a
    // list item starts with its bullet. Preformatted text keeps its spaces and line breaks, with tabs
    // expanded to the next multiple of eight columns.
    std::string text;

    bool operator==(const HtmlBlock& other) const {
        return kind == other.kind && depth == other.depth && text == other.text;
    }
};

struct HtmlDocument {
    std::vector<HtmlBlock> blocks;
    // What the parser had to repair (unclosed or stray tags, bad bytes...); the blocks are what it
    // could read all the same.
    unsigned parseErrors = 0;
};

// Reads the text of an HTML page as a browser would, tolerating any mistake: character references
// decoded, text in links kept as text, the head, scripts, styles and images left out. Never fails:
// anything at all gives a document, perhaps without blocks.
HtmlDocument parseHtml(const std::string& html);

} // namespace engine
