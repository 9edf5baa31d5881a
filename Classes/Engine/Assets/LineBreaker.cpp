#include "Engine/Assets/LineBreaker.h"

#include <linebreak.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace engine {
namespace {

std::string withoutTrailingSpaces(const std::string& text) {
    const size_t last = text.find_last_not_of(" \t");
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

// Length of the UTF-8 sequence starting at `p` when it is well formed (no overlong forms, no
// surrogates, nothing beyond U+10FFFF), else 0.
size_t validSequenceLength(const unsigned char* p, size_t available) {
    const unsigned char lead = p[0];
    if (lead < 0x80) {
        return 1;
    }
    size_t length = 0;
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
        return 0;
    }
    if (available < length || p[1] < low || p[1] > high) {
        return 0;
    }
    for (size_t i = 2; i < length; ++i) {
        if (p[i] < 0x80 || p[i] > 0xBF) {
            return 0;
        }
    }
    return length;
}

// A character that may not begin a line (closing punctuation, spaces, combining marks) is one that
// may not follow an ideograph; one that may not end a line (an opening bracket) may not precede one.
constexpr utf32_t kIdeograph = 0x3042;

// libunibreak 1.1 aborts the whole program on a regional indicator (half of a flag, a class of later
// Unicode) and takes U+FFFF for the end of the text; they break as a letter and U+FFFD do instead.
utf32_t withKnownBreakClass(utf32_t c) {
    if (c >= 0x1F1E6 && c <= 0x1F1FF) {
        return 0x1D400; // a letter: a flag's two halves stay together
    }
    return c == 0xFFFF ? 0xFFFD : c;
}

bool mayStartLine(utf32_t c) {
    return is_line_breakable(kIdeograph, withKnownBreakClass(c), "ja") == LINEBREAK_ALLOWBREAK;
}
bool mayEndLine(utf32_t c) {
    return is_line_breakable(withKnownBreakClass(c), kIdeograph, "ja") == LINEBREAK_ALLOWBREAK;
}

utf32_t codePointAt(const std::string& text, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + at;
    const size_t length = validSequenceLength(p, text.size() - at);
    if (length <= 1) {
        return p[0];
    }
    utf32_t c = p[0] & (0xFF >> (length + 1));
    for (size_t i = 1; i < length; ++i) {
        c = (c << 6) | (p[i] & 0x3F);
    }
    return c;
}

size_t nextCharacter(const std::vector<char>& breaks, size_t at) {
    do {
        ++at;
    } while (at < breaks.size() && breaks[at - 1] == LINEBREAK_INSIDEACHAR);
    return at;
}

size_t previousCharacter(const std::vector<char>& breaks, size_t at) {
    do {
        --at;
    } while (at > 0 && breaks[at - 1] == LINEBREAK_INSIDEACHAR);
    return at;
}

// Where to end a line that starts with a piece wider than the line: after as many characters as fit,
// at least one. An opening bracket moves down with what it opens, and closing punctuation hangs past
// the end of the line rather than start the next one, as Japanese typesetting does.
size_t breakInsidePiece(const std::string& paragraph, const std::vector<char>& breaks, size_t start,
                        float maxWidth, const std::function<float(const std::string&)>& measure) {
    const size_t n = paragraph.size();
    const size_t first = nextCharacter(breaks, start);
    size_t end = first;
    for (size_t next = nextCharacter(breaks, end); next <= n; next = nextCharacter(breaks, next)) {
        if (measure(paragraph.substr(start, next - start)) > maxWidth) {
            break;
        }
        end = next;
    }
    while (end > first && !mayEndLine(codePointAt(paragraph, previousCharacter(breaks, end)))) {
        end = previousCharacter(breaks, end);
    }
    while (end < n && !mayStartLine(codePointAt(paragraph, end))) {
        end = nextCharacter(breaks, end);
    }
    return end;
}

// Each character swapped for one of the same UTF-8 length, so that break positions stay where they are.
std::string withKnownBreakClasses(const std::string& text) {
    std::string known = text;
    for (size_t at = 0; at < known.size();) {
        const size_t length =
            std::max<size_t>(1, validSequenceLength(reinterpret_cast<const unsigned char*>(known.data()) + at,
                                                    known.size() - at));
        const utf32_t c = codePointAt(known, at);
        if (withKnownBreakClass(c) != c) {
            // Both swaps keep the length: U+1F1xx and U+1D400 take four bytes, U+FFFF and U+FFFD three.
            known.replace(at, length, c == 0xFFFF ? "\xEF\xBF\xBD" : "\xF0\x9D\x90\x80");
        }
        at += length;
    }
    return known;
}

} // namespace

bool repairUtf8(std::string& text) {
    std::string repaired;
    bool changed = false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t i = 0; i < text.size();) {
        const size_t length = validSequenceLength(bytes + i, text.size() - i);
        if (length == 0) {
            repaired += "\xEF\xBF\xBD";
            changed = true;
            ++i;
        } else {
            repaired.append(text, i, length);
            i += length;
        }
    }
    if (changed) {
        text.swap(repaired);
    }
    return changed;
}

std::vector<std::string> breakParagraph(const std::string& paragraph, float maxWidth,
                                        const std::function<float(const std::string&)>& measure) {
    // No width, or a nonsense one, means no limit.
    if (!(maxWidth > 0.0f) || !std::isfinite(maxWidth) || paragraph.empty()) {
        return {paragraph};
    }
    static std::once_flag initialised;
    std::call_once(initialised, init_linebreak);
    const size_t n = paragraph.size();
    std::vector<char> breaks(n);
    const std::string known = withKnownBreakClasses(paragraph);
    set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(known.data()), n, "ja", breaks.data());
    // `end` is the byte just after a character.
    const auto mayBreakAfter = [&](size_t end) {
        return breaks[end - 1] == LINEBREAK_ALLOWBREAK || breaks[end - 1] == LINEBREAK_MUSTBREAK;
    };

    std::vector<std::string> lines;
    size_t start = 0;
    while (start < n) {
        // The last line keeps its text as written; only wrapped lines lose their trailing spaces.
        if (measure(withoutTrailingSpaces(paragraph.substr(start))) <= maxWidth) {
            lines.push_back(paragraph.substr(start));
            break;
        }
        size_t lineEnd = start;
        for (size_t end = start + 1; end < n; ++end) {
            if (!mayBreakAfter(end)) {
                continue;
            }
            const std::string line = withoutTrailingSpaces(paragraph.substr(start, end - start));
            if (line.empty()) {
                continue; // an indent alone is no line
            }
            if (measure(line) > maxWidth) {
                break;
            }
            lineEnd = end;
        }
        if (lineEnd == start) {
            lineEnd = breakInsidePiece(paragraph, breaks, start, maxWidth, measure);
        }
        lines.push_back(withoutTrailingSpaces(paragraph.substr(start, lineEnd - start)));
        start = lineEnd;
    }
    return lines;
}

} // namespace engine
