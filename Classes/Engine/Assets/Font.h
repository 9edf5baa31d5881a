#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct stbtt_fontinfo;

namespace engine {

// A font's line metrics at one size, in whole pixels rounded up, as line boxes are counted.
struct FontMetrics {
    int ascent = 0;   // baseline below the line box's top
    int height = 0;   // ascent to descent: the box one rendered line fills
    int lineSkip = 0; // baseline to baseline
};

// The code point starting at `at`, moving `at` past it. Malformed bytes count as one character each.
uint32_t nextCodePoint(const std::string& text, size_t& at);

// One TrueType or OpenType (CFF) font file, read once and usable at any pixel size. Outlines are
// drawn unhinted, so advances scale exactly with the size: text measured at one size and drawn at
// another lines up with its measurement. Glyph advances and pair kerning are looked up once each.
class Font {
public:
    // Null, with the reason in `error`, when the bytes are not a font whose tables lie inside them.
    static std::unique_ptr<Font> fromBytes(std::vector<uint8_t> bytes, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    FontMetrics metrics(float pixelSize) const;
    // Width in pixels of one line of UTF-8 text: its advances and kerning, widened where ink runs past them.
    float measure(const std::string& utf8, float pixelSize);
    // A character's advance in ems, without kerning.
    float advanceEms(uint32_t codePoint);
    // Lays the line's coverage into the alpha of a `width` × `height` RGBA canvas, its left edge at
    // `left` and its baseline at `baseline`; overlapping glyphs keep the stronger coverage.
    void renderLine(const std::string& utf8, float pixelSize, int left, int baseline, int width, int height,
                    std::vector<uint8_t>& rgba);

private:
    struct Glyph {
        int index = 0;
        int advance = 0; // font units, as are the ink's edges
        int inkLeft = 0;
        int inkRight = 0;
    };
    // A line's glyphs with their pen positions in font units, and its ink's extent.
    struct Placed {
        std::vector<std::pair<int, float>> glyphs; // glyph index, pen x
        float advance = 0.0f;
        float inkLeft = 0.0f;
        float inkRight = 0.0f;
    };

    Font() = default;
    const Glyph& glyphFor(uint32_t codePoint);
    float kerning(int left, int right);
    Placed place(const std::string& utf8);

    std::vector<uint8_t> bytes_;
    std::unique_ptr<stbtt_fontinfo> info_;
    float unitsPerEm_ = 1.0f;
    int ascender_ = 0;
    int descender_ = 0;
    int lineGap_ = 0;
    bool kerns_ = false;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, int> kerning_;
};

} // namespace engine
