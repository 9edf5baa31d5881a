/*
 * Turns styled text into measured lines, and those lines into a texture. layout() repairs the
 * text, splits it at newlines, has breakParagraph wrap each paragraph using a measuring callback,
 * and stores the lines with their widths. render() takes that result together with the style,
 * scales the box to pixels and draws line by line into one RGBA buffer. Both get their font from
 * fonts_, as does estimateLineCount(), which only adds up advances.
 */
#include "Engine/Assets/TextLayout.h"

#include "Engine/Assets/LineBreaker.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kSmallestSize = 1.0f;
constexpr float kLargestSize = 1024.0f;
// Larger textures than this are beyond what phone GPUs take; text past it is cut off.
constexpr int kLargestTextureSide = 4096;

// The range test is negated so that NaN, which fails both comparisons, is caught too. std::clamp
// would hand NaN back, so it becomes the smallest size instead; 2000 gives 1024 and 0 gives 1.
float clampedSize(float size) {
    if (!(size >= kSmallestSize && size <= kLargestSize)) {
        log("TextLayout: font size %g is outside %g..%g", static_cast<double>(size),
            static_cast<double>(kSmallestSize), static_cast<double>(kLargestSize));
        return std::isnan(size) ? kSmallestSize : std::clamp(size, kSmallestSize, kLargestSize);
    }
    return size;
}

// Never below 1, since layout() divides by the result.
int wholePixels(float size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}

// Splits at "\n" and drops one "\r" from the end of each piece, so that Windows line ends work
// too. Empty pieces are kept: "a\n\nb" gives three paragraphs and "a\n" gives two, the last one
// empty.
std::vector<std::string> paragraphsOf(const std::string& text) {
    std::vector<std::string> paragraphs;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') {
            paragraph.pop_back();
        }
        paragraphs.push_back(std::move(paragraph));
        if (end == std::string::npos) {
            return paragraphs;
        }
        start = end + 1;
    }
}

} // namespace

TextLayout& TextLayout::instance() {
    static TextLayout layout;
    return layout;
}

bool TextLayout::layout(const TextStyle& style, const std::string& utf8, TextLayoutResult& out) {
    // Reset first, so that a result object used before keeps no old lines, whichever way this call
    // returns.
    out = TextLayoutResult();
    std::string text = utf8;
    if (repairUtf8(text)) {
        log("TextLayout: text is not valid UTF-8; bad bytes are shown as U+FFFD");
    }
    const float size = clampedSize(style.fontSize);
    const int pixels = wholePixels(size);
    Font* font = fonts_.get(style.fontFile);
    if (!font) {
        out.lines.push_back({text, 0.0f});
        return false;
    }
    // Line metrics come whole at the nearest whole size and are scaled; widths scale exactly anyway.
    const FontMetrics metrics = font->metrics(static_cast<float>(pixels));
    // Size 24.4 takes its metrics at 24 pixels, so a line skip of 30 becomes 30 × 24.4 / 24 = 30.5
    // points.
    const float toPoints = size / static_cast<float>(pixels);
    // Serves both the line breaker and the stored widths, so the two agree on how wide a line is.
    const auto measure = [font, size](const std::string& line) {
        return line.empty() ? 0.0f : font->measure(line, size);
    };
    out.lineHeight =
        style.lineHeight > 0.0f ? style.lineHeight : static_cast<float>(metrics.lineSkip) * toPoints;
    out.ascent = static_cast<float>(metrics.ascent) * toPoints;
    // Without this, paragraphsOf would give one empty line and the box a height. Line height and
    // ascent are already set, so the caller still gets those.
    if (text.empty()) {
        return true;
    }
    for (const std::string& paragraph : paragraphsOf(text)) {
        for (std::string& line : breakParagraph(paragraph, style.maxLineWidth, measure)) {
            // Measured before the line is moved from in the next statement.
            const float width = measure(line);
            out.lines.push_back({std::move(line), width});
            out.size.width = std::max(out.size.width, width);
        }
    }
    out.size.height = static_cast<float>(out.lines.size()) * out.lineHeight;
    return true;
}

Texture* TextLayout::render(const TextStyle& style, const TextLayoutResult& layout, float pixelScale) {
    // Text made only of line breaks has a height but no glyphs, so it gets no texture.
    const bool hasText = std::any_of(layout.lines.begin(), layout.lines.end(),
                                     [](const TextLine& line) { return !line.text.empty(); });
    if (!hasText) {
        return nullptr;
    }
    // Written as a negated test so that NaN is refused as well as zero and negative scales.
    if (!(pixelScale > 0.0f) || !std::isfinite(pixelScale)) {
        log("TextLayout: cannot render at a pixel scale of %g", static_cast<double>(pixelScale));
        return nullptr;
    }
    // At the exact scaled size, not the nearest whole one: the lines then fill the box they were
    // measured for, where a size rounded up would run past it and lose its last glyph.
    Font* font = fonts_.get(style.fontFile);
    // The size limits apply after scaling: 600 points at scale 2 are drawn at 1024 pixels, not
    // 1200.
    const float pixelSize = clampedSize(style.fontSize * pixelScale);
    if (!font) {
        return nullptr;
    }
    // Rounds up so that a partly covered pixel is kept: 100.2 points at scale 2 give 201 pixels.
    // The clamp comes before the cast because converting a float too large for int is undefined,
    // and its lower end is 1 because createFromPixels refuses a side of 0.
    const auto side = [](float points, float scale) {
        const float pixels = std::ceil(points * scale);
        return static_cast<int>(std::clamp(pixels, 1.0f, static_cast<float>(kLargestTextureSide)));
    };
    const int width = side(layout.size.width, pixelScale);
    const int height = side(layout.size.height, pixelScale);
    const float lineBox = layout.lineHeight * pixelScale;
    const FontMetrics metrics = font->metrics(pixelSize);
    // Lines that start below the texture's height limit would be rendered only to be cut away, and at
    // the largest sizes each costs megabytes of coverage: stop at the limit.
    const size_t drawnLines =
        lineBox > 0.0f ? std::min(layout.lines.size(), static_cast<size_t>(std::ceil(height / lineBox)))
                       : layout.lines.size();
    if (std::max(layout.size.width, layout.size.height) * pixelScale > kLargestTextureSide) {
        log("TextLayout: text of %g x %g points is cut to %d x %d pixels; %zu of %zu lines are drawn",
            static_cast<double>(layout.size.width), static_cast<double>(layout.size.height), width, height,
            drawnLines, layout.lines.size());
    }
    // White everywhere, coverage in alpha: filtering at glyph edges then never darkens the colour.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 255);
    // Alpha is every fourth byte, starting at index 3.
    for (size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 0;
    }
    for (size_t i = 0; i < drawnLines; ++i) {
        const std::string& text = layout.lines[i].text;
        if (text.empty()) {
            continue;
        }
        // Measured again because the stored width is in points at the unscaled size. In a texture
        // 200 wide, a line of 151 starts at 25 when centred (24.5 rounded) and at 49 when
        // right-aligned.
        const float lineWidth = font->measure(text, pixelSize);
        int left = 0;
        if (style.hAlign == TextHAlign::Center) {
            left = static_cast<int>(std::lround((static_cast<float>(width) - lineWidth) / 2.0f));
        } else if (style.hAlign == TextHAlign::Right) {
            left = static_cast<int>(std::lround(static_cast<float>(width) - lineWidth));
        }
        const int top = static_cast<int>(std::lround(static_cast<float>(i) * lineBox +
                                                     (lineBox - static_cast<float>(metrics.height)) / 2.0f));
        font->renderLine(text, pixelSize, left, top + metrics.ascent, width, height, rgba);
    }
    return Texture::createFromPixels(width, height, std::move(rgba));
}

int TextLayout::estimateLineCount(const TextStyle& style, const std::string& utf8) {
    Font* font = fonts_.get(style.fontFile);
    const bool wraps = font && style.maxLineWidth > 0.0f && std::isfinite(style.maxLineWidth);
    const float size = clampedSize(style.fontSize);
    int lines = 0;
    size_t at = 0;
    // The body runs once even for empty text, which counts as one line here although layout()
    // gives none. The at++ in the condition steps over the newline, so "a\n" counts as two.
    do {
        float ems = 0.0f;
        while (at < utf8.size() && utf8[at] != '\n') {
            const uint32_t c = nextCodePoint(utf8, at);
            if (wraps) {
                ems += font->advanceEms(c);
            }
        }
        // 100 ems at size 24 are 2400 points; with a limit of 1000 that is ceil(2.4) = 3 lines.
        const float width = ems * size;
        lines +=
            width > style.maxLineWidth && wraps ? static_cast<int>(std::ceil(width / style.maxLineWidth)) : 1;
    } while (at++ < utf8.size());
    return lines;
}

void TextLayout::clear() {
    fonts_.clear();
}

} // namespace engine
