#include "Engine/Scene/HtmlDocument.h"

#include "Engine/Assets/LineBreaker.h"
#include "Engine/Assets/Utf8Sequence.h"
#include "Engine/Scene/HtmlTokenizer.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <unordered_map>

namespace engine {
namespace {

constexpr int kTabStop = 8;
const char* const kBullet = "• ";
// Elements nested deeper than this are read as part of the deepest one, so that a hostile page
// cannot make the page grow without bound.
constexpr size_t kMaxDepth = 256;

using Names = std::initializer_list<std::string_view>;

bool isOneOf(std::string_view name, Names names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Elements whose content is no text to read.
bool isSkipped(std::string_view tag) {
    return isOneOf(tag, {"head", "title", "script", "style", "template", "svg", "math", "iframe", "object",
                         "select", "textarea", "noembed", "noframes", "xmp"});
}

// Elements whose content is raw text up to their end tag: no tags, no character references inside.
bool isRawText(std::string_view tag) {
    return isOneOf(tag, {"script", "style", "title", "textarea", "iframe", "noembed", "noframes", "xmp"});
}

bool isVoid(std::string_view tag) {
    return isOneOf(tag, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param",
                         "source", "track", "wbr"});
}

// Elements that end the text before them and start a block of their own.
bool isBlock(std::string_view tag) {
    return isOneOf(tag, {"html",    "body", "article", "section", "nav", "aside",      "header", "footer",
                         "address", "main", "div",     "center",  "h1",  "h2",         "h3",     "h4",
                         "h5",      "h6",   "p",       "hr",      "pre", "blockquote", "figure", "figcaption",
                         "ol",      "ul",   "menu",    "li",      "dl",  "dt",         "dd",     "table",
                         "caption", "tr",   "td",      "th"});
}

bool isList(std::string_view tag) {
    return isOneOf(tag, {"ul", "ol", "menu"});
}

bool isHeading(std::string_view tag) {
    return isOneOf(tag, {"h1", "h2", "h3", "h4", "h5", "h6"});
}

// What may stand in a page's head; anything else begins the body.
bool belongsInHead(std::string_view tag) {
    return isOneOf(tag, {"title", "meta", "link", "style", "script", "base", "noscript", "template"});
}

// Elements a search for an open element to close does not look past: a cell or table keeps its own.
bool isScopeBoundary(std::string_view tag) {
    return isOneOf(tag, {"html", "table", "td", "th", "caption", "template", "object"});
}

// Elements whose end tag may be left out.
bool hasOptionalEnd(std::string_view tag) {
    return isOneOf(tag, {"p", "li", "dt", "dd", "tr", "td", "th", "html", "body", "head"});
}

bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isAllSpace(const std::string& text) {
    return std::all_of(text.begin(), text.end(), isAsciiSpace);
}

uint32_t lastCodePoint(const std::string& text) {
    size_t at = text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
        --at;
    }
    return decodeUtf8(text, at).codePoint;
}

// Scripts written without spaces between words: kana, kanji, hangul and the full-width forms.
bool isWide(uint32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Browsers read "\r\n" and a lone "\r" as "\n", and take bytes that are no UTF-8 for U+FFFD.
std::string normalisedPage(const std::string& html, unsigned& errors) {
    std::string page = html;
    if (repairUtf8(page)) {
        ++errors;
    }
    if (page.find('\r') == std::string::npos) {
        return page;
    }
    std::string unix;
    unix.reserve(page.size());
    for (size_t i = 0; i < page.size(); ++i) {
        if (page[i] != '\r') {
            unix += page[i];
        } else if (i + 1 == page.size() || page[i + 1] != '\n') {
            unix += '\n';
        }
    }
    return unix;
}

// Gathers the text of the open blocks while the page is read, and ends a block at every block
// boundary, as a browser starts a new line there.
class BlockCollector {
public:
    explicit BlockCollector(std::vector<HtmlBlock>& blocks) : blocks_(blocks) {}

    void open(std::string_view tag) {
        if (!isBlock(tag)) {
            return;
        }
        flush();
        if (isList(tag)) {
            ++lists_;
        }
        open_.push_back({kindOf(tag), tag == "li"});
    }

    void close(std::string_view tag) {
        if (!isBlock(tag)) {
            return;
        }
        flush();
        open_.pop_back();
        if (isList(tag)) {
            --lists_;
        }
    }

    // The text after the last block is a paragraph of its own.
    void finish() { flush(); }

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
                !(lineBreakOnly_ && isWide(lastCodePoint(text_)) && isWide(decodeUtf8(text, i).codePoint))) {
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
    HtmlBlockKind kindOf(std::string_view tag) const {
        if (tag == "h1") {
            return HtmlBlockKind::Heading1;
        }
        if (tag == "h2") {
            return HtmlBlockKind::Heading2;
        }
        if (isHeading(tag)) {
            return HtmlBlockKind::Heading3;
        }
        if (tag == "p") {
            return HtmlBlockKind::Paragraph;
        }
        if (tag == "li") {
            return HtmlBlockKind::ListItem;
        }
        if (tag == "pre") {
            return HtmlBlockKind::Preformatted;
        }
        return current().kind;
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
        if (isAllSpace(text)) {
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

// Reads a page as a browser builds its tree, as far as its text shows: the open blocks and skipped
// elements are kept on a stack of their own (inline elements change nothing that is shown), end
// tags a page may leave out are implied, and stray end tags are ignored.
class PageReader {
public:
    PageReader(const std::string& page, HtmlDocument& document)
        : tokenizer_(page), collector_(document.blocks), document_(document) {}

    void read() {
        for (HtmlToken token = tokenizer_.next(); token.kind != HtmlToken::Kind::End;
             token = tokenizer_.next()) {
            const bool dropNewline = dropLeadingNewline_;
            dropLeadingNewline_ = false;
            if (token.kind == HtmlToken::Kind::Text) {
                text(token.text, dropNewline);
            } else if (token.kind == HtmlToken::Kind::StartTag) {
                start(token);
            } else {
                end(token.name);
            }
        }
        for (const OpenElement& element : open_) {
            errors_ += hasOptionalEnd(element.name) ? 0 : 1;
        }
        popTo(0);
        collector_.finish();
        document_.parseErrors += errors_ + tokenizer_.errors();
    }

private:
    struct OpenElement {
        std::string name;
        bool skipped;
    };

    bool skipping() const { return skipped_ > 0; }
    bool isOpen(const std::string& name) const {
        const auto found = openByName_.find(name);
        return found != openByName_.end() && found->second > 0;
    }
    bool topIs(std::string_view name) const { return !open_.empty() && open_.back().name == name; }

    void text(std::string& text, bool dropNewline) {
        if (topIs("head") && !isAllSpace(text)) {
            popTo(open_.size() - 1);
        }
        if (skipping()) {
            return;
        }
        // A line break just after "<pre>" is part of the tag, not of the text.
        if (dropNewline && !text.empty() && text[0] == '\n') {
            text.erase(0, 1);
        }
        collector_.addText(text);
    }

    void start(const HtmlToken& tag) {
        if (topIs("head") && !belongsInHead(tag.name)) {
            popTo(open_.size() - 1);
        }
        if (isRawText(tag.name)) {
            tokenizer_.skipRawTextOf(tag.name);
            return;
        }
        if (tag.name == "br") {
            lineBreak();
            return;
        }
        if ((tag.name == "html" || tag.name == "body" || tag.name == "head") && isOpen(tag.name)) {
            ++errors_; // a page has one of each; a second one adds nothing
            return;
        }
        closeImpliedBy(tag.name);
        if (isVoid(tag.name)) {
            if (!skipping()) {
                collector_.open(tag.name);
                collector_.close(tag.name);
            }
            return;
        }
        // Only in drawings and formulas does "/>" end an element; elsewhere browsers ignore it.
        const bool foreign = tag.name == "svg" || tag.name == "math" || skipping();
        if ((tag.selfClosing && foreign) || !(isBlock(tag.name) || isSkipped(tag.name))) {
            return;
        }
        if (open_.size() >= kMaxDepth) {
            ++errors_;
            return;
        }
        push(tag.name);
        dropLeadingNewline_ = tag.name == "pre";
    }

    void end(const std::string& name) {
        if (name == "br") {
            ++errors_; // "</br>" is read as "<br>", as browsers do
            lineBreak();
            return;
        }
        // The body and the page end with the file: text after them is still theirs.
        if (name == "body" || name == "html" || !(isBlock(name) || isSkipped(name))) {
            return;
        }
        const size_t found = findOpen(name);
        if (found == open_.size()) {
            ++errors_;
            return;
        }
        for (size_t i = found + 1; i < open_.size(); ++i) {
            errors_ += hasOptionalEnd(open_[i].name) ? 0 : 1;
        }
        popTo(found);
    }

    void lineBreak() {
        if (!skipping()) {
            collector_.lineBreak();
        }
    }

    // A block starting inside a paragraph ends it; a list item ends the previous item, a heading
    // the heading it would fall in, a cell or row the previous one.
    void closeImpliedBy(std::string_view name) {
        if (name == "li") {
            closeSiblingItem({"li"});
        } else if (name == "dt" || name == "dd") {
            closeSiblingItem({"dt", "dd"});
        } else if (name == "td" || name == "th") {
            closeWithin({"td", "th"}, {"tr", "table"});
        } else if (name == "tr") {
            closeWithin({"tr"}, {"table"});
        }
        if (isBlock(name) && !isOneOf(name, {"html", "body", "caption", "tr", "td", "th"})) {
            closeWithin({"p"}, {});
        }
        if (isHeading(name) && !open_.empty() && isHeading(open_.back().name)) {
            ++errors_;
            popTo(open_.size() - 1);
        }
    }

    // Only divisions, paragraphs and addresses lie between an item and the next one it ends.
    void closeSiblingItem(Names items) {
        for (size_t i = open_.size(); i-- > 0;) {
            if (isOneOf(open_[i].name, items)) {
                popTo(i);
                return;
            }
            if (!isOneOf(open_[i].name, {"address", "div", "p"})) {
                return;
            }
        }
    }

    void closeWithin(Names names, Names boundaries) {
        if (std::none_of(names.begin(), names.end(),
                         [&](std::string_view name) { return isOpen(std::string(name)); })) {
            return;
        }
        for (size_t i = open_.size(); i-- > 0;) {
            if (isOneOf(open_[i].name, names)) {
                popTo(i);
                return;
            }
            if (isOneOf(open_[i].name, boundaries) || isScopeBoundary(open_[i].name)) {
                return;
            }
        }
    }

    // The innermost open element of that name that is in scope, or the stack's size when none is;
    // a list item's search also stops at its list.
    size_t findOpen(std::string_view name) const {
        for (size_t i = open_.size(); i-- > 0;) {
            if (open_[i].name == name) {
                return i;
            }
            if (isScopeBoundary(open_[i].name) || (name == "li" && isList(open_[i].name))) {
                break;
            }
        }
        return open_.size();
    }

    void push(const std::string& name) {
        if (!skipping()) {
            collector_.open(name);
        }
        const bool skipped = isSkipped(name);
        open_.push_back({name, skipped});
        ++openByName_[name];
        skipped_ += skipped ? 1 : 0;
    }

    // Closes the elements from index `first` up.
    void popTo(size_t first) {
        while (open_.size() > first) {
            const OpenElement element = open_.back();
            open_.pop_back();
            --openByName_[element.name];
            skipped_ -= element.skipped ? 1 : 0;
            if (!skipping() && !element.skipped) {
                collector_.close(element.name);
            }
        }
    }

    HtmlTokenizer tokenizer_;
    BlockCollector collector_;
    HtmlDocument& document_;
    std::vector<OpenElement> open_;
    std::unordered_map<std::string, unsigned> openByName_; // spares a walk down the stack for each tag
    int skipped_ = 0;
    unsigned errors_ = 0;
    bool dropLeadingNewline_ = false;
};

} // namespace

HtmlDocument parseHtml(const std::string& html) {
    HtmlDocument document;
    const std::string page = normalisedPage(html, document.parseErrors);
    PageReader(page, document).read();
    return document;
}

} // namespace engine
