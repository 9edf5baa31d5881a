#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Splits one paragraph (UTF-8, no "\n") into lines no wider than `maxWidth`, breaking where the
// Unicode line-breaking rules allow (as Japanese text wants them): at spaces, between Japanese
// characters, never before closing punctuation nor after an opening bracket. A piece that cannot be
// broken and is wider than a line is broken between characters; every line holds at least one
// character, so a line narrower than one glyph still ends. There too an opening bracket moves down
// with what it opens, and closing punctuation hangs past the width rather than start a line. Spaces at the
// end of a wrapped line are dropped. A line separator (U+2028 and the like) always ends its line. `measure`
// gives the width of a text in the units of `maxWidth`.
std::vector<std::string> breakParagraph(const std::string& paragraph, float maxWidth,
                                        const std::function<float(const std::string&)>& measure);

// Replaces every byte that is not part of well-formed UTF-8 by U+FFFD; true when it changed anything.
bool repairUtf8(std::string& text);

} // namespace engine
