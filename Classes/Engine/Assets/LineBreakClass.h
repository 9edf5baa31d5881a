#pragma once

namespace engine {

// How a character takes part in line breaking, after the classes of the Unicode line breaking
// algorithm, resolved for Japanese text: small kana and the long vowel mark never start a line (as
// the nonstarters do), ambiguous symbols break as ideographs, and what is unknown breaks as a letter.
enum class LineBreakClass : unsigned char {
    Letter,            // AL: Latin and other alphabets; anything unknown
    Number,            // NU
    Ideograph,         // ID: kanji, kana, full-width forms, emoji
    Space,             // SP
    MandatoryBreak,    // BK
    CarriageReturn,    // CR
    LineFeed,          // LF
    ZeroWidthSpace,    // ZW
    CombiningMark,     // CM: also variation selectors
    ZeroWidthJoiner,   // ZWJ
    WordJoiner,        // WJ
    Glue,              // GL: no-break spaces
    BreakAfter,        // BA: tabs, hyphens that allow a break after them
    BreakBefore,       // BB
    Hyphen,            // HY: the hyphen-minus
    DashPair,          // B2: the em dash
    Opening,           // OP: opening brackets
    OpeningWide,       // OP of East Asian width: a letter may be followed by a break before one
    Closing,           // CL: closing punctuation
    ClosingParen,      // CP
    Quotation,         // QU
    Exclamation,       // EX
    InfixSeparator,    // IS: "," "." ":" ";"
    Solidus,           // SY: "/"
    Nonstarter,        // NS: also small kana and the long vowel mark
    Inseparable,       // IN: ellipses
    Prefix,            // PR: currency signs before a number
    Postfix,           // PO: "%" and the like after one
    RegionalIndicator, // RI: halves of a flag
    EmojiModifier,     // EM: skin tones
};

LineBreakClass lineBreakClassOf(char32_t c);

} // namespace engine
