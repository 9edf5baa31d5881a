#include "Engine/Assets/LineBreaker.h"

#include "Engine/Assets/LineBreakOpportunities.h"
#include "Engine/Assets/Utf8Sequence.h"

#include <cmath>

namespace engine {
namespace {

std::string withoutTrailingSpaces(const std::string& text) {
    const size_t last = text.find_last_not_of(" \t");
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

const char* const kIdeograph = "\xE3\x81\x82"; // あ

std::string characterAt(const std::string& text, size_t at) {
    return text.substr(at, decodeUtf8(text, at).length);
}

// A character that may not begin a line (closing punctuation, small kana, spaces, marks) is one
// that may not follow an ideograph; one that may not end a line (an opening bracket) may not precede one.
bool mayStartLine(const std::string& text, size_t at) {
    const std::string pair = kIdeograph + characterAt(text, at);
    return lineBreakOpportunities(pair)[2] == BreakAfter::Allowed;
}
bool mayEndLine(const std::string& text, size_t at) {
    const std::string character = characterAt(text, at);
    return lineBreakOpportunities(character + kIdeograph)[character.size() - 1] == BreakAfter::Allowed;
}

bool isInside(BreakAfter after) {
    return after == BreakAfter::InsideCharacter || after == BreakAfter::InsideCluster;
}

// The steps of a piece too wide for its line: characters as they show, marks and all.
size_t nextCharacter(const std::vector<BreakAfter>& breaks, size_t at) {
    do {
        ++at;
    } while (at < breaks.size() && isInside(breaks[at - 1]));
    return at;
}

size_t previousCharacter(const std::vector<BreakAfter>& breaks, size_t at) {
    do {
        --at;
    } while (at > 0 && isInside(breaks[at - 1]));
    return at;
}

// Where to end a line that starts with a piece wider than the line: after as many characters as fit,
// at least one. An opening bracket moves down with what it opens, and closing punctuation hangs past
// the end of the line rather than start the next one, as Japanese typesetting does.
size_t breakInsidePiece(const std::string& paragraph, const std::vector<BreakAfter>& breaks, size_t start,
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
    while (end > first && !mayEndLine(paragraph, previousCharacter(breaks, end))) {
        end = previousCharacter(breaks, end);
    }
    while (end < n && breaks[end - 1] != BreakAfter::Mandatory && !mayStartLine(paragraph, end)) {
        end = nextCharacter(breaks, end);
    }
    return end;
}

} // namespace

bool repairUtf8(std::string& text) {
    std::string repaired;
    bool changed = false;
    for (size_t i = 0; i < text.size();) {
        const Utf8Sequence character = decodeUtf8(text, i);
        if (!character.wellFormed) {
            repaired += "\xEF\xBF\xBD";
            changed = true;
        } else {
            repaired.append(text, i, character.length);
        }
        i += character.length;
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
    const size_t n = paragraph.size();
    const std::vector<BreakAfter> breaks = lineBreakOpportunities(paragraph);
    // `end` is the byte just after a character.
    const auto mayBreakAfter = [&](size_t end) {
        return breaks[end - 1] == BreakAfter::Allowed || breaks[end - 1] == BreakAfter::Mandatory;
    };

    std::vector<std::string> lines;
    size_t start = 0;
    while (start < n) {
        // A line separator ends its line even where more would fit.
        size_t mandatory = start + 1;
        while (mandatory < n && breaks[mandatory - 1] != BreakAfter::Mandatory) {
            ++mandatory;
        }
        // The last line keeps its text as written; only wrapped lines lose their trailing spaces.
        if (mandatory == n && measure(withoutTrailingSpaces(paragraph.substr(start))) <= maxWidth) {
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
            if (end == mandatory) {
                break;
            }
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
