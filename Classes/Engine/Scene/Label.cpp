/*
 * Keeps a text, measures it at once when something that affects its size changes, and rasterises
 * it only when it is drawn. The setters that change the layout go through relayout(), which sets
 * the content size and marks the raster stale. draw() then renders a new texture if needed and
 * submits it as one quad over the rectangle from textRectInContent(). Colour and opacity are
 * applied to that quad, so changing them needs no new raster.
 */
#include "Engine/Scene/Label.h"

#include "Engine/Scene/DrawContext.h"
#include "Engine/Scene/QuadDrawing.h"

namespace engine {

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize) {
    return makeObject<Label>(text, fontFile, fontSize);
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(ScreenPoint(0.5f, 0.5f));
    // The fields are set directly, not through the setters, so that the text is laid out once.
    text_ = text;
    style_.fontFile = fontFile;
    style_.fontSize = fontSize;
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text != text_) {
        text_ = text;
        relayout();
    }
}

void Label::setFontFile(const std::string& fontFile) {
    if (fontFile != style_.fontFile) {
        style_.fontFile = fontFile;
        relayout();
    }
}

void Label::setFontSize(float fontSize) {
    if (fontSize != style_.fontSize) {
        style_.fontSize = fontSize;
        relayout();
    }
}

void Label::setMaxLineWidth(float width) {
    if (width != maxLineWidth_) {
        maxLineWidth_ = width;
        relayout();
    }
}

void Label::setLineHeight(float height) {
    if (height != style_.lineHeight) {
        style_.lineHeight = height;
        relayout();
    }
}

void Label::setHorizontalAlignment(TextHAlign align) {
    if (align != style_.hAlign) {
        style_.hAlign = align;
        // Alignment of lines within the block is baked into the rasterised text.
        renderDirty_ = true;
    }
}

void Label::setDimensions(const Size& box) {
    if (box != dimensions_) {
        dimensions_ = box;
        relayout();
    }
}

void Label::relayout() {
    // A box width wins over maxLineWidth_. With a box of 200 x 0, lines are limited to 200 and the
    // content is 200 wide, while its height follows the text.
    style_.maxLineWidth = dimensions_.width > 0.0f ? dimensions_.width : maxLineWidth_;
    TextLayout::instance().layout(style_, text_, layout_);
    setContentSize(Size(dimensions_.width > 0.0f ? dimensions_.width : layout_.size.width,
                        dimensions_.height > 0.0f ? dimensions_.height : layout_.size.height));
    renderDirty_ = true;
}

Rect Label::textRectInContent() const {
    const Size& box = getContentSize();
    const Size& text = layout_.size;
    float x = 0.0f;
    if (style_.hAlign == TextHAlign::Center) {
        x = (box.width - text.width) * 0.5f;
    } else if (style_.hAlign == TextHAlign::Right) {
        x = box.width - text.width;
    }
    // y points up, so text 20 high in a box 50 high starts at 30 when aligned to the top, at 15
    // when centred and at 0 at the bottom.
    float y = box.height - text.height;
    if (vAlign_ == TextVAlign::Center) {
        y = (box.height - text.height) * 0.5f;
    } else if (vAlign_ == TextVAlign::Bottom) {
        y = 0.0f;
    }
    return Rect(x, y, text.width, text.height);
}

void Label::draw(DrawContext& context, const AffineTransform& world, const Color4B& displayed) {
    if (text_.empty()) {
        return;
    }
    DrawState state;
    if (!context.headless) {
        if (renderDirty_ || renderedScale_ != context.pixelScale) {
            rendered_ = TextLayout::instance().render(style_, layout_, context.pixelScale);
            // Cleared even when render() gave no texture, so that a failure is tried again only
            // after a change of text, style or scale, not on every frame.
            renderDirty_ = false;
            renderedScale_ = context.pixelScale;
            ++renderCount_;
        }
        if (!rendered_) {
            return;
        }
        state.texture = rendered_.get();
    }
    const Color4B color(multiplyColor(Color3B(displayed.r, displayed.g, displayed.b), textColor_),
                        displayed.a);
    submitQuad(context, state, world, textRectInContent(), TexCoords{}, color);
}

} // namespace engine
