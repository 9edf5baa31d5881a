/*
 * Reads and writes single UTF-8 characters. The decoder gets the length from the lead byte, checks
 * the bytes that follow and gathers their bits; on failure it returns the default one-byte result,
 * so a caller stepping by length still moves on.
 */
#include "Engine/Assets/Utf8Sequence.h"

namespace engine {

Utf8Sequence decodeUtf8(const std::string& text, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + at;
    const size_t available = text.size() - at;
    const unsigned char lead = p[0];
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    size_t length = 0;
    // Limits for the second byte, tightened below for four leads: E0 and F0 to bar overlong forms,
    // ED to bar surrogates, F4 to stay within U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {};
    }
    if (available < length || p[1] < low || p[1] > high) {
        return {};
    }
    // The mask keeps the lead's payload bits, 0x0F for length 3. E3 81 82 goes 0x3, 0xC1, 0x3042.
    char32_t c = lead & (0xFF >> (length + 1));
    for (size_t i = 1; i < length; ++i) {
        if (p[i] < 0x80 || p[i] > 0xBF) {
            return {};
        }
        c = (c << 6) | (p[i] & 0x3F);
    }
    return {c, length, true};
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace engine
