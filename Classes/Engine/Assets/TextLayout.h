#pragma once

#include "Engine/Assets/FontCache.h"
#include "Engine/Assets/Texture.h"
#include "Engine/Core/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

struct TextStyle {
    std::string fontFile;      // resolved through Assets, e.g. "fonts/mplus-2p-regular.ttf"
    float fontSize = 24.0f;    // design points
    float maxLineWidth = 0.0f; // 0: no limit (lines break only at "\n")
    float lineHeight = 0.0f;   // 0: the font's own line spacing
    TextHAlign hAlign = TextHAlign::Left;
};

struct TextLine {
    std::string text; // UTF-8, without the break
    float width = 0.0f;
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    Size size;               // widest line × (lines × line height)
    float lineHeight = 0.0f; // the line height used
    float ascent = 0.0f;     // font ascent at this size
};

// Measures and renders text with stb_truetype (TrueType and OpenType CFF fonts); needs no window.
// Lines break at "\n" and, when a maximum width is set, where the Unicode line-breaking rules
// allow (our own reading of them, LineBreakOpportunities): between Japanese characters, never before
// closing punctuation such as 」、。？！ or small kana, and never after an opening bracket; a word
// wider than the line is broken between characters (where closing punctuation may hang past the width
// rather than start a line).
// Font sizes are design points (1 point = 1 pixel); line height and ascent are the font's whole-pixel
// metrics at the nearest whole size, scaled to the exact size; sizes are kept within 1..1024 points.
// Text that is not valid UTF-8 is shown with U+FFFD in place of the bad bytes (and one log line).
class TextLayout {
public:
    static TextLayout& instance();

    // Returns false (with one log line per font) when the font cannot be opened; `out` then holds
    // the text as one empty-size line.
    bool layout(const TextStyle& style, const std::string& utf8, TextLayoutResult& out);
    // White text with alpha, laid out as `layout` says and aligned by style.hAlign, rendered at
    // `pixelScale` pixels per design point. Null when the font cannot be opened or the text is empty.
    // The texture is ceil(layout.size × pixelScale) pixels, line i's box starting i × lineHeight from
    // the top with the glyphs centred in it; draw it over the layout's box.
    Texture* render(const TextStyle& style, const TextLayoutResult& layout, float pixelScale);

    // How many lines `layout` would give, estimated from the glyphs' own advances without shaping,
    // kerning or the breaking rules: a long text wraps at least this often, and the estimate costs a
    // table lookup per character where laying out costs a shaping pass per candidate break. Sizes long
    // documents before they are laid out. Without a usable font, the count of "\n"-separated lines.
    int estimateLineCount(const TextStyle& style, const std::string& utf8);

    // Forgets every font read (tests, shutdown).
    void clear();

private:
    TextLayout() = default;
    FontCache fonts_;
};

} // namespace engine
