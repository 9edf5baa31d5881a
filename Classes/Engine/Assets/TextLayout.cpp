#include "Engine/Assets/TextLayout.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Assets/LineBreaker.h"
#include "Engine/Core/Log.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {
namespace {

constexpr float kSmallestSize = 1.0f;
constexpr float kLargestSize = 1024.0f;
// Larger textures than this are beyond what phone GPUs take; text past it is cut off.
constexpr int kLargestTextureSide = 4096;
// Estimates read advances at this size, where rounding to whole pixels costs under 0.4 % of a glyph.
constexpr int kEstimatePixels = 256;

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

float clampedSize(float size) {
    if (!(size >= kSmallestSize && size <= kLargestSize)) {
        log("TextLayout: font size %g is outside %g..%g", static_cast<double>(size),
            static_cast<double>(kSmallestSize), static_cast<double>(kLargestSize));
        return std::isnan(size) ? kSmallestSize : std::clamp(size, kSmallestSize, kLargestSize);
    }
    return size;
}

int wholePixels(float size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}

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

// Lays a line's coverage into the white RGBA canvas; overlapping lines keep the stronger coverage.
void blitCoverage(const SDL_Surface& line, int left, int top, int width, int height,
                  std::vector<uint8_t>& rgba) {
    for (int y = std::max(0, -top); y < line.h && top + y < height; ++y) {
        const auto* source = static_cast<const uint8_t*>(line.pixels) + static_cast<size_t>(line.pitch) * y;
        for (int x = std::max(0, -left); x < line.w && left + x < width; ++x) {
            uint8_t& alpha = rgba[(static_cast<size_t>(top + y) * width + (left + x)) * 4 + 3];
            alpha = std::max(alpha, source[x * 4 + 3]);
        }
    }
}

// The code point starting at `at`, moving `at` past it. Malformed bytes count as one character each:
// an estimate needs no more.
uint32_t nextCodePoint(const std::string& text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    const int continuation = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    uint32_t c = continuation == 0 ? lead : lead & (0x3F >> continuation);
    for (int i = 0; i < continuation && at < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if ((byte & 0xC0) != 0x80) {
            break;
        }
        c = (c << 6) | (byte & 0x3F);
        ++at;
    }
    return c;
}

} // namespace

TextLayout& TextLayout::instance() {
    static TextLayout layout;
    return layout;
}

bool TextLayout::layout(const TextStyle& style, const std::string& utf8, TextLayoutResult& out) {
    out = TextLayoutResult();
    std::string text = utf8;
    if (repairUtf8(text)) {
        log("TextLayout: text is not valid UTF-8; bad bytes are shown as U+FFFD");
    }
    const float size = clampedSize(style.fontSize);
    const int pixels = wholePixels(size);
    TTF_Font* font = fonts_.get(style.fontFile, static_cast<float>(pixels));
    if (!font) {
        out.lines.push_back({text, 0.0f});
        return false;
    }
    const float toPoints = size / static_cast<float>(pixels);
    const auto measure = [font, toPoints](const std::string& line) {
        int width = 0;
        int height = 0;
        if (line.empty() || TTF_SizeUTF8(font, line.c_str(), &width, &height) != 0) {
            return 0.0f;
        }
        return static_cast<float>(width) * toPoints;
    };
    out.lineHeight =
        style.lineHeight > 0.0f ? style.lineHeight : static_cast<float>(TTF_FontLineSkip(font)) * toPoints;
    out.ascent = static_cast<float>(TTF_FontAscent(font)) * toPoints;
    if (text.empty()) {
        return true;
    }
    for (const std::string& paragraph : paragraphsOf(text)) {
        for (std::string& line : breakParagraph(paragraph, style.maxLineWidth, measure)) {
            const float width = measure(line);
            out.lines.push_back({std::move(line), width});
            out.size.width = std::max(out.size.width, width);
        }
    }
    out.size.height = static_cast<float>(out.lines.size()) * out.lineHeight;
    return true;
}

Texture* TextLayout::render(const TextStyle& style, const TextLayoutResult& layout, float pixelScale) {
    const bool hasText = std::any_of(layout.lines.begin(), layout.lines.end(),
                                     [](const TextLine& line) { return !line.text.empty(); });
    if (!hasText) {
        return nullptr;
    }
    if (!(pixelScale > 0.0f) || !std::isfinite(pixelScale)) {
        log("TextLayout: cannot render at a pixel scale of %g", static_cast<double>(pixelScale));
        return nullptr;
    }
    // At the exact scaled size, not the nearest whole one: the lines then fill the box they were
    // measured for, where a size rounded up would run past it and lose its last glyph.
    TTF_Font* font = fonts_.get(style.fontFile, clampedSize(style.fontSize * pixelScale));
    if (!font) {
        return nullptr;
    }
    const auto side = [](float points, float scale) {
        const float pixels = std::ceil(points * scale);
        return static_cast<int>(std::clamp(pixels, 1.0f, static_cast<float>(kLargestTextureSide)));
    };
    const int width = side(layout.size.width, pixelScale);
    const int height = side(layout.size.height, pixelScale);
    const float lineBox = layout.lineHeight * pixelScale;
    // Lines that start below the texture's height limit would be rendered only to be cut away, and at
    // the largest sizes each costs a surface megabytes large: stop at the limit.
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
    for (size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 0;
    }
    for (size_t i = 0; i < drawnLines; ++i) {
        const std::string& text = layout.lines[i].text;
        if (text.empty()) {
            continue;
        }
        Surface rendered(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}),
                         &SDL_FreeSurface);
        Surface line(rendered ? SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr,
                     &SDL_FreeSurface);
        if (!line) {
            log("TextLayout: cannot render the line \"%s\": %s", text.c_str(), TTF_GetError());
            continue;
        }
        int left = 0;
        if (style.hAlign == TextHAlign::Center) {
            left = (width - line->w) / 2;
        } else if (style.hAlign == TextHAlign::Right) {
            left = width - line->w;
        }
        const int top =
            static_cast<int>(std::lround(static_cast<float>(i) * lineBox + (lineBox - line->h) / 2.0f));
        blitCoverage(*line, left, top, width, height, rgba);
    }
    return Texture::createFromPixels(width, height, std::move(rgba));
}

int TextLayout::estimateLineCount(const TextStyle& style, const std::string& utf8) {
    TTF_Font* font = fonts_.get(style.fontFile, static_cast<float>(kEstimatePixels));
    // Keyed like the open fonts, by the file the name resolves to now.
    std::unordered_map<uint32_t, float>* advances =
        font ? &advances_[Assets::instance().fullPath(style.fontFile)] : nullptr;
    const bool wraps = advances && style.maxLineWidth > 0.0f && std::isfinite(style.maxLineWidth);
    const float size = clampedSize(style.fontSize);
    int lines = 0;
    size_t at = 0;
    do {
        float ems = 0.0f;
        while (at < utf8.size() && utf8[at] != '\n') {
            const uint32_t c = nextCodePoint(utf8, at);
            if (!wraps) {
                continue;
            }
            auto found = advances->find(c);
            if (found == advances->end()) {
                int advance = 0;
                TTF_GlyphMetrics32(font, c, nullptr, nullptr, nullptr, nullptr, &advance);
                found = advances->emplace(c, static_cast<float>(advance) / kEstimatePixels).first;
            }
            ems += found->second;
        }
        const float width = ems * size;
        lines +=
            width > style.maxLineWidth && wraps ? static_cast<int>(std::ceil(width / style.maxLineWidth)) : 1;
    } while (at++ < utf8.size());
    return lines;
}

void TextLayout::clear() {
    fonts_.clear();
    advances_.clear();
}

} // namespace engine
