#pragma once

#include "Engine/Assets/TextLayout.h"
#include "Engine/Scene/HtmlDocument.h"
#include "Engine/Scene/ScrollView.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Label;

// How one kind of block looks.
struct HtmlTextStyle {
    float fontSize = 16.0f;
    Color3B color{255, 255, 255};
    float spaceBefore = 8.0f; // points between the block and the one above it
    float indent = 0.0f;      // points from the left margin; list items: per level of nesting
};

// A local HTML page shown as text in a vertical scroll view (without bounce): headings, paragraphs,
// list items and preformatted text become labels, wrapped to the view's width inside a small margin;
// links read as their text.
//
// A page of a megabyte opens at once and scrolls within a frame: loading parses the page and only
// estimates the height of each piece of text (a block, or a few lines of preformatted text) from its
// glyphs' advances. A piece is laid out, and its labels made, when it comes within half a view of
// the visible part, and its labels are hidden while out of sight, so that only what is seen is drawn
// and rasterised; they go again when it is more than a view away. A piece above the visible
// part whose laid-out height differs from the estimate moves the content by the difference, so that
// what is on screen stays where it is.
class HtmlView : public ScrollView {
public:
    // The tallest label made, in points: at up to 8 pixels per point its text still fits the
    // 4096-pixel textures labels are rasterised into, and one label costs little to rasterise.
    static constexpr float kMaxLabelHeight = 512.0f;
    // Between the text and the view's edges, in points.
    static constexpr float kMargin = 12.0f;

    static HtmlView* create(const Size& viewSize, const std::string& fontFile);
    bool init(const Size& viewSize, const std::string& fontFile);

    // Takes effect at the next load.
    void setTextStyle(HtmlBlockKind kind, const HtmlTextStyle& style);
    const HtmlTextStyle& getTextStyle(HtmlBlockKind kind) const;

    // Shows the file, resolved through Assets, from its top. False, with one log line, when there is
    // nothing to show: the file is missing or empty, or holds no text; the view is then empty. A file
    // the parser had to repair is shown as far as it could be read, with one log line.
    bool loadFile(const std::string& path);

    // The node the labels are placed in; its origin is the page's top left corner.
    const Node* getPage() const { return page_; }
    size_t getPieceCount() const { return pieces_.size(); }
    size_t getLaidOutPieceCount() const;
    // The height of the whole page: laid out where it has been, estimated elsewhere.
    float getPageHeight() const;

protected:
    void onScrolled() override;

private:
    struct Piece {
        Piece(HtmlBlockKind kind_, int depth_, std::string text_, float spaceBefore_)
            : kind(kind_), depth(depth_), text(std::move(text_)), spaceBefore(spaceBefore_) {}

        HtmlBlockKind kind;
        int depth;
        std::string text;
        float spaceBefore;
        float top = 0.0f;    // from the page's top to the piece's first line
        float height = 0.0f; // estimated until laid out
        bool laidOut = false;
        std::vector<std::string> lines; // once laid out
        std::vector<Label*> labels;     // children of the page while the piece is near the view
    };

    void clearPage();
    void addPieces(const HtmlBlock& block);
    void estimateHeights();
    void updateTops(size_t from);
    // Sizes the scrollable area to the page and scrolls to `offset`.
    void resizePage(float offset);
    void layOutNearView();
    // Lays the piece out; returns how much taller it turned out than estimated.
    float layOut(Piece& piece);
    void makeLabels(Piece& piece);
    void arrangeLabels(const Piece& piece, float offset);
    size_t linesPerLabel(const Piece& piece) const;
    static void dropLabels(Piece& piece);
    // The first piece whose bottom lies below `y` (page coordinates, down from the top).
    size_t firstPieceEndingBelow(float y) const;
    TextStyle textStyleOf(const Piece& piece) const;
    float indentOf(const Piece& piece) const;
    float lineHeightOf(const Piece& piece) const;

    std::string fontFile_;
    std::array<HtmlTextStyle, 6> styles_;
    std::array<float, 6> lineHeights_{};
    std::vector<Piece> pieces_;
    std::vector<size_t> labelled_; // the pieces that have labels now
    Node* page_ = nullptr;         // a child of the container, at its top left corner
    bool arranging_ = false;       // moving the content ourselves: no laying out meanwhile
};

} // namespace engine
