#pragma once

#include "Engine/Assets/TextLayout.h"
#include "Engine/Assets/Texture.h"
#include "Engine/Scene/Node.h"

#include <string>

namespace engine {

// UTF-8 text in a TrueType/OpenType font. The content size is the measured text (or the box set
// with setDimensions), known at once, also headless. The text is rasterised only when a real
// renderer draws it, and again only when the text, font, size, line width or line height change;
// colour and opacity are a tint. Anchored at its centre by default. A font that cannot be opened
// gives an empty-size label and one log line.
class Label : public Node {
public:
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize);
    bool init(const std::string& text, const std::string& fontFile, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontFile(const std::string& fontFile);
    void setFontSize(float fontSize);
    float getFontSize() const { return style_.fontSize; }
    // Multiplies with the node colour.
    void setTextColor(const Color3B& color) { textColor_ = color; }
    const Color3B& getTextColor() const { return textColor_; }
    // 0: lines break only at "\n".
    void setMaxLineWidth(float width);
    // 0: the font's own spacing.
    void setLineHeight(float height);
    void setHorizontalAlignment(TextHAlign align);
    void setVerticalAlignment(TextVAlign align) { vAlign_ = align; }
    // A box for the text: its width limits the lines, and the text is aligned inside it. A side of
    // 0 follows the text. Size() goes back to fitting the text.
    void setDimensions(const Size& box);
    int getLineCount() const { return static_cast<int>(layout_.lines.size()); }
    const TextLayoutResult& getLayout() const { return layout_; }
    // How many times the text was rasterised (tests).
    int getRenderCount() const { return renderCount_; }

protected:
    void draw(DrawContext& context, const AffineTransform& world, const Color4B& displayed) override;

private:
    void relayout();
    Rect textRectInContent() const;

    std::string text_;
    TextStyle style_;
    float maxLineWidth_ = 0.0f;
    Size dimensions_;
    TextVAlign vAlign_ = TextVAlign::Top;
    Color3B textColor_;
    TextLayoutResult layout_;
    Ref<Texture> rendered_;
    bool renderDirty_ = true;
    float renderedScale_ = 0.0f;
    int renderCount_ = 0;
};

} // namespace engine
