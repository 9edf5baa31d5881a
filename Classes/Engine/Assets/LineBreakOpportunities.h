#pragma once

#include <string>
#include <vector>

namespace engine {

// What may happen after one byte of a text.
enum class BreakAfter : char {
    InsideCharacter, // the byte is not the last of its character
    // What follows belongs to the character shown: a combining mark, what a zero-width joiner joins,
    // the second half of a flag, a skin tone. Not even a piece too wide for its line breaks here.
    InsideCluster,
    Prohibited,
    Allowed,
    Mandatory, // a line separator: the line ends here; also the end of the text
};

// Where the lines of a UTF-8 text may end, after the Unicode line breaking algorithm as Japanese
// text wants it (no small kana, closing punctuation or long vowel mark at the start of a line, no
// opening bracket at the end of one). One entry per byte; bytes that are no UTF-8 count as letters.
std::vector<BreakAfter> lineBreakOpportunities(const std::string& text);

} // namespace engine
