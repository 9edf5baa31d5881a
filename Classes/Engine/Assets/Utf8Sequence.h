#pragma once

#include <cstddef>
#include <string>

namespace engine {

// One character of a UTF-8 text, as it is read.
struct Utf8Sequence {
    char32_t codePoint = 0xFFFD;
    size_t length = 1;
    // False for a byte that starts no well-formed sequence (overlong forms, surrogates, anything
    // past U+10FFFF, a cut sequence): it reads as U+FFFD, one byte long.
    bool wellFormed = false;
};

// The character starting at byte `at` (< text.size()).
Utf8Sequence decodeUtf8(const std::string& text, size_t at);

// Appends the UTF-8 of `c` (a code point up to U+10FFFF).
void appendUtf8(std::string& out, char32_t c);

} // namespace engine
