#include "Engine/Scene/HtmlDocument.h"

#include <gumbo.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace engine {
namespace {

constexpr int kTabStop = 8;
const char* const kBullet = "• ";

// Elements whose content is no text to read.
bool isSkipped(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_SVG:
    case GUMBO_TAG_MATH:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_OBJECT:
    case GUMBO_TAG_SELECT:
    case GUMBO_TAG_TEXTAREA:
        return true;
    default:
        return false;
    }
}

// Elements that end the text before them and start a block of their own.
bool isBlock(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_HTML:
    case GUMBO_TAG_BODY:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_CENTER:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_P:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_MENU:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
        return true;
    default:
        return false;
    }
}

bool isList(GumboTag tag) {
    return tag == GUMBO_TAG_UL || tag == GUMBO_TAG_OL || tag == GUMBO_TAG_MENU;
}

bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The code point whose UTF-8 starts at `at` (gumbo hands over well-formed UTF-8 only).
uint32_t codePointAt(const std::string& text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const int continuation = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    uint32_t c = continuation == 0 ? lead : lead & (0x3F >> continuation);
    for (int i = 1; i <= continuation && at + i < text.size(); ++i) {
        c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    }
    return c;
}

uint32_t lastCodePoint(const std::string& text) {
    size_t at = text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
        --at;
    }
    return codePointAt(text, at);
}

// Scripts written without spaces between words: kana, kanji, hangul and the full-width forms.
bool isWide(uint32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Gathers the text of the open blocks while the tree is walked, and ends a block at every block
// boundary, as a browser starts a new line there.
class BlockCollector {
public:
    explicit BlockCollector(std::vector<HtmlBlock>& blocks) : blocks_(blocks) {}

    void open(GumboTag tag) {
        if (!isBlock(tag)) {
            return;
        }
        flush();
        if (isList(tag)) {
            ++lists_;
        }
        open_.push_back({kindOf(tag), tag == GUMBO_TAG_LI});
    }

    void close(GumboTag tag) {
        if (!isBlock(tag)) {
            return;
        }
        flush();
        open_.pop_back();
        if (isList(tag)) {
            --lists_;
        }
    }

    void lineBreak() {
        text_ += '\n';
        space_ = false;
        lineBreakOnly_ = true;
    }

    void addText(const std::string& text) {
        if (current().kind == HtmlBlockKind::Preformatted) {
            addPreformatted(text);
            return;
        }
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (isAsciiSpace(c)) {
                space_ = true;
                lineBreakOnly_ = lineBreakOnly_ && c == '\n';
                continue;
            }
            // Space is kept only between words: never at the start of a block or of a line, and
            // not for a line break of the source between two Japanese characters, as browsers do.
            if (space_ && !text_.empty() && text_.back() != '\n' &&
                !(lineBreakOnly_ && isWide(lastCodePoint(text_)) && isWide(codePointAt(text, i)))) {
                text_ += ' ';
            }
            space_ = false;
            lineBreakOnly_ = true;
            text_ += c;
        }
    }

private:
    struct OpenBlock {
        HtmlBlockKind kind;
        bool bulletDue; // a list item whose first text is still to come
    };

    // Block containers (lists, divisions, table cells) keep the kind of the block they are in.
    HtmlBlockKind kindOf(GumboTag tag) const {
        switch (tag) {
        case GUMBO_TAG_H1:
            return HtmlBlockKind::Heading1;
        case GUMBO_TAG_H2:
            return HtmlBlockKind::Heading2;
        case GUMBO_TAG_H3:
        case GUMBO_TAG_H4:
        case GUMBO_TAG_H5:
        case GUMBO_TAG_H6:
            return HtmlBlockKind::Heading3;
        case GUMBO_TAG_P:
            return HtmlBlockKind::Paragraph;
        case GUMBO_TAG_LI:
            return HtmlBlockKind::ListItem;
        case GUMBO_TAG_PRE:
            return HtmlBlockKind::Preformatted;
        default:
            return current().kind;
        }
    }

    OpenBlock current() const {
        return open_.empty() ? OpenBlock{HtmlBlockKind::Paragraph, false} : open_.back();
    }

    void addPreformatted(const std::string& text) {
        for (const char c : text) {
            if (c != '\t') {
                text_ += c;
                continue;
            }
            const size_t lineStart = text_.rfind('\n') == std::string::npos ? 0 : text_.rfind('\n') + 1;
            // Columns are characters: continuation bytes of UTF-8 take none.
            const auto column = std::count_if(text_.begin() + static_cast<std::ptrdiff_t>(lineStart),
                                              text_.end(), [](char b) { return (b & 0xC0) != 0x80; });
            text_.append(static_cast<size_t>(kTabStop - column % kTabStop), ' ');
        }
    }

    void flush() {
        const OpenBlock block = current();
        std::string text;
        text.swap(text_);
        space_ = false;
        lineBreakOnly_ = true;
        // A line break that ends a block (before "</pre>", a last "<br>") starts no empty line.
        while (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        if (std::all_of(text.begin(), text.end(), isAsciiSpace)) {
            return;
        }
        if (block.bulletDue) {
            text = kBullet + text;
            open_.back().bulletDue = false;
        }
        blocks_.push_back(
            {block.kind, block.kind == HtmlBlockKind::ListItem ? std::max(lists_, 1) : 0, std::move(text)});
    }

    std::vector<HtmlBlock>& blocks_;
    std::vector<OpenBlock> open_;
    std::string text_;
    bool space_ = false;        // white space met since the last character
    bool lineBreakOnly_ = true; // and all of it line breaks
    int lists_ = 0;
};

using GumboTree = std::unique_ptr<GumboOutput, void (*)(GumboOutput*)>;

} // namespace

HtmlDocument parseHtml(const std::string& html) {
    HtmlDocument document;
    GumboTree tree(gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size()),
                   [](GumboOutput* output) { gumbo_destroy_output(&kGumboDefaultOptions, output); });
    if (!tree) {
        return document;
    }
    document.parseErrors = tree->errors.length;

    // Walked with a stack of its own: a page nested thousands of elements deep must not exhaust the
    // thread's stack.
    struct Visit {
        const GumboNode* element;
        unsigned next;
    };
    BlockCollector collector(document.blocks);
    std::vector<Visit> path{{tree->root, 0}};
    collector.open(tree->root->v.element.tag);
    while (!path.empty()) {
        Visit& visit = path.back();
        const GumboVector& children = visit.element->v.element.children;
        if (visit.next == children.length) {
            collector.close(visit.element->v.element.tag);
            path.pop_back();
            continue;
        }
        const auto* child = static_cast<const GumboNode*>(children.data[visit.next++]);
        if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE ||
            child->type == GUMBO_NODE_CDATA) {
            collector.addText(child->v.text.text);
        } else if (child->type == GUMBO_NODE_ELEMENT && !isSkipped(child->v.element.tag)) {
            if (child->v.element.tag == GUMBO_TAG_BR) {
                collector.lineBreak();
            } else {
                collector.open(child->v.element.tag);
                path.push_back({child, 0});
            }
        }
    }
    return document;
}

} // namespace engine
