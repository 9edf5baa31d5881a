/*
 * Shows the text of an HTML page in a scroll view, laying out and drawing only what lies near the
 * visible part. Loading turns the parsed blocks into pieces with estimated heights, which place
 * every piece and size the page before exact layout. Each scroll then runs one pass that lays out
 * nearby pieces, corrects the tops below them, moves the offset to hold the seen text still, and
 * makes or drops labels. Tops and offsets are measured downwards from the top of the page, and the
 * pass relies on them being current.
 */
#include "Engine/Scene/HtmlView.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/Label.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Few enough lines that laying out one piece fits in a scrolled frame with room to spare.
constexpr int kPreformattedLinesPerPiece = 8;

// The enum's order is the layout of the style and line height tables, so a new kind needs an entry
// in both.
size_t indexOf(HtmlBlockKind kind) {
    return static_cast<size_t>(kind);
}

std::array<HtmlTextStyle, 6> defaultStyles() {
    std::array<HtmlTextStyle, 6> styles;
    styles[indexOf(HtmlBlockKind::Heading1)] = {28.0f, Color3B(255, 255, 255), 16.0f, 0.0f};
    styles[indexOf(HtmlBlockKind::Heading2)] = {24.0f, Color3B(255, 255, 255), 24.0f, 0.0f};
    styles[indexOf(HtmlBlockKind::Heading3)] = {20.0f, Color3B(240, 240, 240), 20.0f, 0.0f};
    styles[indexOf(HtmlBlockKind::Paragraph)] = {16.0f, Color3B(225, 225, 225), 10.0f, 0.0f};
    styles[indexOf(HtmlBlockKind::ListItem)] = {16.0f, Color3B(225, 225, 225), 4.0f, 16.0f};
    styles[indexOf(HtmlBlockKind::Preformatted)] = {13.0f, Color3B(205, 205, 205), 10.0f, 0.0f};
    return styles;
}

// Puts breaks between lines, not after the last, so "a", "", "b" gives "a\n\nb" and the empty line
// survives.
std::string joinLines(std::vector<std::string>::const_iterator first,
                      std::vector<std::string>::const_iterator last) {
    std::string text;
    for (auto line = first; line != last; ++line) {
        if (line != first) {
            text += '\n';
        }
        text += *line;
    }
    return text;
}

} // namespace

HtmlView* HtmlView::create(const Size& viewSize, const std::string& fontFile) {
    return makeObject<HtmlView>(viewSize, fontFile);
}

bool HtmlView::init(const Size& viewSize, const std::string& fontFile) {
    styles_ = defaultStyles();
    if (!ScrollView::init(viewSize)) {
        return false;
    }
    fontFile_ = fontFile;
    // Springing back from past an end would fight the moves that keep the seen text in place.
    setBounceEnabled(false);
    page_ = Node::create();
    getContainer()->addChild(page_);
    resizePage(0.0f);
    return true;
}

// Only stores the style. Spacing and line heights are taken from it while a page loads, so styles
// belong before `loadFile`.
void HtmlView::setTextStyle(HtmlBlockKind kind, const HtmlTextStyle& style) {
    styles_[indexOf(kind)] = style;
}

const HtmlTextStyle& HtmlView::getTextStyle(HtmlBlockKind kind) const {
    return styles_[indexOf(kind)];
}

// Replaces the page even when the new one turns out empty, and returns whether there is anything
// to show.
bool HtmlView::loadFile(const std::string& path) {
    clearPage();
    const std::string html = Assets::instance().readText(path);
    const HtmlDocument document = html.empty() ? HtmlDocument() : parseHtml(html);
    if (html.empty()) {
        log("HtmlView: \"%s\" is missing or empty; there is nothing to show", path.c_str());
    } else if (document.blocks.empty()) {
        log("HtmlView: \"%s\" holds no text to show", path.c_str());
    } else if (document.parseErrors > 0) {
        log("HtmlView: \"%s\" is not well-formed HTML (%u errors); showing the text that could be read",
            path.c_str(), document.parseErrors);
    }
    for (const HtmlBlock& block : document.blocks) {
        addPieces(block);
    }
    // Needs all pieces in place, and must come before the resize, which reads the page height from
    // the last piece.
    estimateHeights();
    resizePage(0.0f);
    layOutNearView();
    return !pieces_.empty();
}

// Pieces point to labels that are children of `page_`, and `labelled_` holds indices into
// `pieces_`, so the three are emptied together.
void HtmlView::clearPage() {
    page_->removeAllChildren();
    pieces_.clear();
    labelled_.clear();
}

// Preformatted text is cut at every eighth line break: 20 lines become pieces of 8, 8 and 4. The
// break at a cut is left out because the next piece starts on a new line anyway, and only the
// first piece gets the space before the block.
void HtmlView::addPieces(const HtmlBlock& block) {
    const float space = getTextStyle(block.kind).spaceBefore;
    if (block.kind != HtmlBlockKind::Preformatted) {
        pieces_.emplace_back(block.kind, block.depth, block.text, space);
        return;
    }
    const std::string& text = block.text;
    size_t start = 0;
    int lines = 0;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        if (++lines == kPreformattedLinesPerPiece) {
            pieces_.emplace_back(block.kind, 0, text.substr(start, at - start), start == 0 ? space : 0.0f);
            start = at + 1;
            lines = 0;
        }
    }
    pieces_.emplace_back(block.kind, 0, text.substr(start), start == 0 ? space : 0.0f);
}

void HtmlView::estimateHeights() {
    for (size_t kind = 0; kind < styles_.size(); ++kind) {
        TextStyle style;
        style.fontFile = fontFile_;
        style.fontSize = styles_[kind].fontSize;
        TextLayoutResult empty;
        // Laying out an empty string is enough to learn the line height of a style.
        TextLayout::instance().layout(style, std::string(), empty);
        lineHeights_[kind] = empty.lineHeight;
    }
    for (Piece& piece : pieces_) {
        piece.height =
            static_cast<float>(TextLayout::instance().estimateLineCount(textStyleOf(piece), piece.text)) *
            lineHeightOf(piece);
    }
    updateTops(0);
}

// Expects the pieces before `from` to be right already. A piece at 100 with height 40, followed by
// a space of 10, puts the next one at 150.
void HtmlView::updateTops(size_t from) {
    for (size_t i = from; i < pieces_.size(); ++i) {
        pieces_[i].top =
            i == 0 ? kMargin : pieces_[i - 1].top + pieces_[i - 1].height + pieces_[i].spaceBefore;
    }
}

float HtmlView::getPageHeight() const {
    return pieces_.empty() ? 0.0f : pieces_.back().top + pieces_.back().height + kMargin;
}

size_t HtmlView::getLaidOutPieceCount() const {
    return static_cast<size_t>(
        std::count_if(pieces_.begin(), pieces_.end(), [](const Piece& piece) { return piece.laidOut; }));
}

void HtmlView::resizePage(float offset) {
    // Never shorter than the view, so a short page still starts at its top.
    const float height = std::max(getContentSize().height, getPageHeight());
    arranging_ = true;
    setInnerContainerSize(Size(getContentSize().width, height));
    // The origin of `page_` sits at the top of the container, which is why labels are placed at
    // negative heights.
    page_->setPosition(0.0f, height);
    setScrollOffset(offset);
    arranging_ = false;
}

void HtmlView::onScrolled() {
    if (!arranging_ && page_) {
        layOutNearView();
    }
}

// The binary search needs piece bottoms that never decrease down the list. A piece ending exactly
// at `y` is passed over, and the result is the piece count when none ends below.
size_t HtmlView::firstPieceEndingBelow(float y) const {
    const auto found = std::partition_point(
        pieces_.begin(), pieces_.end(), [y](const Piece& piece) { return piece.top + piece.height <= y; });
    return static_cast<size_t>(found - pieces_.begin());
}

void HtmlView::layOutNearView() {
    const float viewHeight = getContentSize().height;
    float offset = getScrollOffset();
    // Half a view above and below the visible part: what a drag of one frame can bring in.
    const auto nearFrom = [&]() { return firstPieceEndingBelow(offset - viewHeight / 2.0f); };
    // With a view of 600 scrolled to 1000, this takes in pieces reaching into 700 to 1900.
    const auto near = [&](size_t i) {
        return i < pieces_.size() && pieces_[i].top < offset + viewHeight * 1.5f;
    };

    bool resized = false;
    for (size_t i = nearFrom(); near(i); ++i) {
        Piece& piece = pieces_[i];
        if (piece.laidOut) {
            continue;
        }
        const float grown = layOut(piece);
        if (grown != 0.0f) {
            updateTops(i + 1);
            // A piece starting above the visible part pushes the seen text by its change in
            // height. If it grows from 40 to 60, the offset moves by 20 too.
            if (piece.top < offset) {
                offset += grown;
            }
            resized = true;
        }
    }
    if (resized) {
        resizePage(offset);
        // Read back because the scroll view decides the final offset, and the steps below must
        // match it.
        offset = getScrollOffset();
    }

    // Wider than the near range (400 to 2200 in the same example), so small scrolls back and forth
    // don't keep remaking labels.
    const auto far = [&](size_t index) {
        const Piece& piece = pieces_[index];
        return piece.top + piece.height < offset - viewHeight || piece.top > offset + viewHeight * 2.0f;
    };
    for (size_t index : labelled_) {
        if (far(index)) {
            dropLabels(pieces_[index]);
        }
    }
    // Dropping labels changes no top or height, so the same test picks the same pieces here.
    labelled_.erase(std::remove_if(labelled_.begin(), labelled_.end(), far), labelled_.end());
    for (size_t i = nearFrom(); near(i); ++i) {
        // The check for existing labels also keeps an index from entering `labelled_` twice.
        if (pieces_[i].laidOut && pieces_[i].labels.empty()) {
            makeLabels(pieces_[i]);
            labelled_.push_back(i);
        }
    }
    for (size_t index : labelled_) {
        arrangeLabels(pieces_[index], offset);
    }
}

// Replaces the estimated height with the exact one and returns the difference, negative when the
// estimate was too high.
float HtmlView::layOut(Piece& piece) {
    TextLayoutResult layout;
    TextLayout::instance().layout(textStyleOf(piece), piece.text, layout);
    piece.lines.clear();
    for (TextLine& line : layout.lines) {
        piece.lines.push_back(std::move(line.text));
    }
    if (piece.lines.empty()) {
        piece.lines.emplace_back(); // an empty line of preformatted text still takes its line
    }
    piece.laidOut = true;
    const float height = static_cast<float>(piece.lines.size()) * lineHeightOf(piece);
    const float grown = height - piece.height;
    piece.height = height;
    return grown;
}

void HtmlView::makeLabels(Piece& piece) {
    const HtmlTextStyle& style = getTextStyle(piece.kind);
    const size_t perLabel = linesPerLabel(piece);
    // Lines are already broken to width, so each label just takes the next group; the last may be
    // shorter.
    for (size_t first = 0; first < piece.lines.size(); first += perLabel) {
        const auto from = piece.lines.begin() + static_cast<std::ptrdiff_t>(first);
        const auto to =
            piece.lines.begin() + static_cast<std::ptrdiff_t>(std::min(first + perLabel, piece.lines.size()));
        Label* label = Label::create(joinLines(from, to), fontFile_, style.fontSize);
        label->setAnchorPoint(ScreenPoint(0.0f, 1.0f));
        label->setTextColor(style.color);
        page_->addChild(label);
        piece.labels.push_back(label);
    }
}

// Labels out of sight are hidden, so that only what is seen is drawn and rasterised.
void HtmlView::arrangeLabels(const Piece& piece, float offset) {
    const float labelHeight = static_cast<float>(linesPerLabel(piece)) * lineHeightOf(piece);
    for (size_t i = 0; i < piece.labels.size(); ++i) {
        Label* label = piece.labels[i];
        const float top = piece.top + static_cast<float>(i) * labelHeight;
        label->setPosition(kMargin + indentOf(piece), -top);
        // Uses the label's own height, as the last one may hold fewer lines than `labelHeight`
        // allows for.
        label->setVisible(top < offset + getContentSize().height &&
                          top + label->getContentSize().height > offset);
    }
}

// At least 1, even for a line taller than the limit or without height; zero would keep the loop in
// `makeLabels` from advancing.
size_t HtmlView::linesPerLabel(const Piece& piece) const {
    const float lineHeight = lineHeightOf(piece);
    return lineHeight > 0.0f ? static_cast<size_t>(std::max(1.0f, std::floor(kMaxLabelHeight / lineHeight)))
                             : 1;
}

// Keeps the piece's lines and height, so labels can be made again without another layout.
void HtmlView::dropLabels(Piece& piece) {
    for (Label* label : piece.labels) {
        label->removeFromParent();
    }
    piece.labels.clear();
}

// Estimate and exact layout both use this style, so they work to the same width.
TextStyle HtmlView::textStyleOf(const Piece& piece) const {
    TextStyle style;
    style.fontFile = fontFile_;
    style.fontSize = getTextStyle(piece.kind).fontSize;
    style.maxLineWidth = std::max(1.0f, getContentSize().width - 2.0f * kMargin - indentOf(piece));
    return style;
}

// Depth 0 counts as 1, so an indent set for a paragraph still applies; an indent of 16 at depth 3
// gives 48.
float HtmlView::indentOf(const Piece& piece) const {
    return getTextStyle(piece.kind).indent * static_cast<float>(std::max(piece.depth, 1));
}

float HtmlView::lineHeightOf(const Piece& piece) const {
    return lineHeights_[indexOf(piece.kind)];
}

} // namespace engine
