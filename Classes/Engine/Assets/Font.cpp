/*
 * Checks a font file's tables, then measures and draws single lines of text through stb_truetype.
 * fromBytes() is the way in: it fills bytes_ and info_, which the other methods depend on.
 * measure() and renderLine() both take their layout from place(), which works in unscaled font
 * units, so they agree on positions at a given size. glyphFor() and kerning() fill caches as they
 * go, so even measuring changes the object, and sharing one Font between threads needs a lock.
 */
#include "Engine/Assets/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Font files store numbers big-endian. The caller must make sure that four bytes are there;
// nothing is checked here.
uint32_t readU32(const std::vector<uint8_t>& bytes, size_t at) {
    return (static_cast<uint32_t>(bytes[at]) << 24) | (static_cast<uint32_t>(bytes[at + 1]) << 16) |
           (static_cast<uint32_t>(bytes[at + 2]) << 8) | bytes[at + 3];
}

uint16_t readU16(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

// The tables the font reader reads at fixed places as it opens a font must be long enough for them,
// and the character map's subtables must start inside it.
bool tableHoldsWhatIsReadFirst(const std::vector<uint8_t>& bytes, uint32_t tag, uint64_t offset,
                               uint64_t length) {
    switch (tag) {
    case 0x68656164: // head
        return length >= 54;
    case 0x68686561: // hhea
        return length >= 36;
    case 0x6D617870: // maxp
        return length >= 6;
    case 0x636D6170: { // cmap
        // The header takes 4 bytes and each subtable record 8, so 3 records need a length of at
        // least 28. The first test comes before the count is read, so that the read stays inside
        // the table.
        if (length < 4 || 4 + 8 * static_cast<uint64_t>(readU16(bytes, offset + 2)) > length) {
            return false;
        }
        for (uint64_t record = offset + 4; record < offset + 4 + 8 * readU16(bytes, offset + 2);
             record += 8) {
            // The sum is made in 64 bits, because an offset close to the 32-bit limit would
            // otherwise wrap round and pass.
            if (readU32(bytes, record + 4) + 4ULL > length) {
                return false;
            }
        }
        return true;
    }
    default:
        return true;
    }
}

// The font reader trusts every offset it is given; a file whose table directory or tables end past its
// last byte is refused before it reads one. Collections are read by their first font.
bool tablesLieInside(const std::vector<uint8_t>& bytes, std::string& error) {
    if (bytes.size() < 12) {
        error = "too short to be a font";
        return false;
    }
    size_t start = 0;
    if (readU32(bytes, 0) == 0x74746366 /* ttcf */) {
        // With fewer than 16 bytes there is no first-font offset to read; taking the size as the
        // start makes the next test refuse the file.
        start = bytes.size() >= 16 ? readU32(bytes, 12) : bytes.size();
        if (start > bytes.size() - 12) {
            error = "a font collection whose first font lies past its end";
            return false;
        }
    }
    const uint32_t version = readU32(bytes, start);
    if (version != 0x00010000 && version != 0x4F54544F /* OTTO */ && version != 0x74727565 /* true */) {
        error = "not a TrueType or OpenType font";
        return false;
    }
    const size_t tables = readU16(bytes, start + 4);
    // Ten tables in a plain font need 12 + 160 = 172 bytes. Past this test, the loop can read each
    // record without checking again.
    if (start + 12 + tables * 16 > bytes.size()) {
        error = "its table directory is cut short";
        return false;
    }
    for (size_t i = 0; i < tables; ++i) {
        const size_t record = start + 12 + i * 16;
        // Table offsets count from the start of the file, even in a collection, so `start` isn't
        // added.
        const uint64_t offset = readU32(bytes, record + 8);
        const uint64_t length = readU32(bytes, record + 12);
        if (offset + length > bytes.size()) {
            error = "a table runs past the end of the file";
            return false;
        }
        if (!tableHoldsWhatIsReadFirst(bytes, readU32(bytes, record), offset, length)) {
            error = "a table is too short for its own header";
            return false;
        }
    }
    return true;
}

} // namespace

// Needs `at` below the text's size. A sequence cut short yields the bits gathered so far, and the
// byte that interrupted it is left for the next call.
uint32_t nextCodePoint(const std::string& text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    const int continuation = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // The mask keeps the lead byte's payload: E3 81 82 starts as 3, then becomes 0xC1 and finally
    // 0x3042.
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

std::unique_ptr<Font> Font::fromBytes(std::vector<uint8_t> bytes, std::string& error) {
    if (!tablesLieInside(bytes, error)) {
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    // Stored before stbtt_InitFont() runs, because the font info keeps pointing into this buffer;
    // changing bytes_ afterwards would leave it dangling.
    font->bytes_ = std::move(bytes);
    font->info_ = std::make_unique<stbtt_fontinfo>();
    const int offset = stbtt_GetFontOffsetForIndex(font->bytes_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(font->info_.get(), font->bytes_.data(), offset)) {
        error = "its outlines, character map or metrics cannot be read";
        return nullptr;
    }
    // Whole, as the font stores it: 16 ems of text then measure exactly 16 ems, not a rounding error
    // more, and fill a line of that width.
    font->unitsPerEm_ = std::round(1.0f / stbtt_ScaleForMappingEmToPixels(font->info_.get(), 1.0f));
    stbtt_GetFontVMetrics(font->info_.get(), &font->ascender_, &font->descender_, &font->lineGap_);
    // Pair adjustments can come from either table; with neither, kerning() answers 0 without a
    // lookup.
    font->kerns_ = font->info_->kern != 0 || font->info_->gpos != 0;
    return font;
}

Font::~Font() = default;

FontMetrics Font::metrics(float pixelSize) const {
    const float scale = pixelSize / unitsPerEm_;
    const auto up = [scale](int units) {
        return static_cast<int>(std::ceil(static_cast<float>(units) * scale));
    };
    // The descender is normally negative, so subtracting it adds depth. At 16 pixels with 2048
    // units per em, 1900 and -500 give an ascent of 15 (from 14.84) and a height of 19 (from
    // 18.75).
    return {up(ascender_), up(ascender_ - descender_), up(ascender_ - descender_ + lineGap_)};
}

const Font::Glyph& Font::glyphFor(uint32_t codePoint) {
    const auto found = glyphs_.find(codePoint);
    if (found != glyphs_.end()) {
        return found->second;
    }
    Glyph glyph;
    // A character the font lacks gets index 0, the missing-glyph shape, and is cached like the
    // others.
    glyph.index = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codePoint));
    int leftBearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), glyph.index, &glyph.advance, &leftBearing);
    int top = 0;
    int bottom = 0;
    if (!stbtt_GetGlyphBox(info_.get(), glyph.index, &glyph.inkLeft, &bottom, &glyph.inkRight, &top)) {
        glyph.inkLeft = 0; // a blank glyph: its advance is all there is
        glyph.inkRight = 0;
    }
    // The reference stays valid as the cache grows, since unordered_map doesn't move its elements
    // when it rehashes.
    return glyphs_.emplace(codePoint, glyph).first->second;
}

float Font::kerning(int left, int right) {
    if (!kerns_) {
        return 0.0f;
    }
    // The left glyph fills the high half, so the pairs (3, 5) and (5, 3) have different keys.
    const uint64_t pair =
        (static_cast<uint64_t>(static_cast<uint32_t>(left)) << 32) | static_cast<uint32_t>(right);
    auto found = kerning_.find(pair);
    if (found == kerning_.end()) {
        found = kerning_.emplace(pair, stbtt_GetGlyphKernAdvance(info_.get(), left, right)).first;
    }
    return static_cast<float>(found->second);
}

Font::Placed Font::place(const std::string& utf8) {
    Placed placed;
    int previous = -1;
    for (size_t at = 0; at < utf8.size();) {
        const Glyph& glyph = glyphFor(nextCodePoint(utf8, at));
        if (previous >= 0) {
            // Added before the pen position is stored, so the adjustment moves this glyph and all
            // that follow.
            placed.advance += kerning(previous, glyph.index);
        }
        if (glyph.inkRight > glyph.inkLeft) {
            // The extent starts at 0, so only ink to the left of the line's start makes inkLeft
            // negative.
            placed.inkLeft = std::min(placed.inkLeft, placed.advance + static_cast<float>(glyph.inkLeft));
            placed.inkRight = std::max(placed.inkRight, placed.advance + static_cast<float>(glyph.inkRight));
        }
        placed.glyphs.emplace_back(glyph.index, placed.advance);
        placed.advance += static_cast<float>(glyph.advance);
        previous = glyph.index;
    }
    return placed;
}

float Font::measure(const std::string& utf8, float pixelSize) {
    const Placed placed = place(utf8);
    // With 1000 units per em, an advance of 1000 and ink from -50 to 1030 measure 21.6 pixels at
    // size 20.
    return (std::max(placed.advance, placed.inkRight) - placed.inkLeft) * pixelSize / unitsPerEm_;
}

float Font::advanceEms(uint32_t codePoint) {
    return static_cast<float>(glyphFor(codePoint).advance) / unitsPerEm_;
}

void Font::renderLine(const std::string& utf8, float pixelSize, int left, int baseline, int width, int height,
                      std::vector<uint8_t>& rgba) {
    const float scale = pixelSize / unitsPerEm_;
    const Placed placed = place(utf8);
    // Ink left of the pen's start shifts the line right, inside the box it was measured for.
    const float origin = static_cast<float>(left) - placed.inkLeft * scale;
    std::vector<uint8_t> coverage;
    for (const auto& [glyph, pen] : placed.glyphs) {
        const float x = origin + pen * scale;
        // The fraction goes to the rasteriser to keep subpixel spacing. Floor holds it at 0 or
        // above for negative positions too: -0.25 splits into -1 and 0.75.
        const float wholeX = std::floor(x);
        const float shift = x - wholeX;
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        stbtt_GetGlyphBitmapBoxSubpixel(info_.get(), glyph, scale, scale, shift, 0.0f, &x0, &y0, &x1, &y1);
        const int glyphWidth = x1 - x0;
        const int glyphHeight = y1 - y0;
        if (glyphWidth <= 0 || glyphHeight <= 0) {
            continue;
        }
        coverage.assign(static_cast<size_t>(glyphWidth) * glyphHeight, 0);
        stbtt_MakeGlyphBitmapSubpixel(info_.get(), coverage.data(), glyphWidth, glyphHeight, glyphWidth,
                                      scale, scale, shift, 0.0f, glyph);
        const int glyphLeft = static_cast<int>(wholeX) + x0;
        // Rows count downwards, so y0 is negative above the baseline: baseline 20 and y0 -14 put
        // the glyph's top on row 6.
        const int glyphTop = baseline + y0;
        // Clips to the canvas: a glyph whose top is at -3 starts with its own row 3.
        for (int y = std::max(0, -glyphTop); y < glyphHeight && glyphTop + y < height; ++y) {
            for (int gx = std::max(0, -glyphLeft); gx < glyphWidth && glyphLeft + gx < width; ++gx) {
                uint8_t& alpha = rgba[(static_cast<size_t>(glyphTop + y) * width + (glyphLeft + gx)) * 4 + 3];
                alpha = std::max(alpha, coverage[static_cast<size_t>(y) * glyphWidth + gx]);
            }
        }
    }
}

} // namespace engine
