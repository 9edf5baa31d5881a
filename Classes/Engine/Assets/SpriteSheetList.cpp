/*
 * Turns the XML of a sprite sheet into pairs of name and rectangle, in document order. The list is
 * walked key by key, each key's value being the element right after it, and a small reader takes
 * the rectangle text apart. Broken XML or a missing "frames" dict ends the parse with nothing
 * added, while one bad frame is logged and skipped and only makes the result false.
 */
#include "Engine/Assets/SpriteSheetList.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/NumberText.h"

#include <pugixml.hpp>

#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// Reads the text one expected character or number at a time, skipping white space.
class RectReader {
public:
    // Keeps pointers into the text, which must therefore outlive the reader and stay unchanged.
    explicit RectReader(const std::string& text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool expect(char c) {
        skipSpace();
        if (p_ == end_ || *p_ != c) {
            return false;
        }
        ++p_;
        return true;
    }
    bool number(float& out) {
        skipSpace();
        double value = 0.0;
        bool outOfRange = false;
        const char* end = readDecimal(p_, end_, value, outOfRange);
        // The check is made on the double because 1e39 fits there but not in a float, and
        // converting it would be undefined. On failure neither the output nor the position past
        // the white space changes.
        if (end == p_ || outOfRange || std::fabs(value) > std::numeric_limits<float>::max()) {
            return false;
        }
        out = static_cast<float>(value);
        p_ = end;
        return true;
    }
    bool atEnd() {
        skipSpace();
        return p_ == end_;
    }

private:
    void skipSpace() {
        while (p_ != end_ && std::isspace(static_cast<unsigned char>(*p_))) {
            ++p_;
        }
    }
    const char* p_;
    const char* end_;
};

bool isKey(const pugi::xml_node& node) {
    return std::strcmp(node.name(), "key") == 0;
}

// The element that follows <key>name</key> in a dict, or an empty node.
pugi::xml_node dictValue(const pugi::xml_node& dict, const char* name) {
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (std::strcmp(key.child_value(), name) == 0) {
            // The parser's default options drop comments and white space between elements, so the
            // next sibling is the value itself. If a key occurs twice, the first one counts.
            return key.next_sibling();
        }
    }
    return pugi::xml_node();
}

} // namespace

bool parseFrameRect(const std::string& text, Rect& out) {
    RectReader in(text);
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    // The chain stops at the first mismatch. "{{2,4},{16,8}}" gives x 2, y 4, w 16, h 8; text
    // after the last brace is refused. The locals keep a half-read rectangle out of the caller's
    // variable.
    const bool ok = in.expect('{') && in.expect('{') && in.number(x) && in.expect(',') && in.number(y) &&
                    in.expect('}') && in.expect(',') && in.expect('{') && in.number(w) && in.expect(',') &&
                    in.number(h) && in.expect('}') && in.expect('}') && in.atEnd();
    if (ok) {
        out = Rect(x, y, w, h);
    }
    return ok;
}

bool parseSpriteSheetList(const std::string& xml, const std::string& source,
                          std::vector<std::pair<std::string, Rect>>& frames) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        log("SpriteFrameCache: \"%s\" is not valid XML: %s at byte %td", source.c_str(), parsed.description(),
            parsed.offset);
        return false;
    }
    const pugi::xml_node framesDict = dictValue(document.child("plist").child("dict"), "frames");
    // Lookups on an empty node give empty nodes, whose name is "", so a missing plist, dict or key
    // all end up here.
    if (std::strcmp(framesDict.name(), "dict") != 0) {
        log("SpriteFrameCache: \"%s\" has no <key>frames</key> followed by a <dict>", source.c_str());
        return false;
    }
    bool complete = true;
    for (pugi::xml_node key = framesDict.first_child(); key; key = key.next_sibling()) {
        if (!isKey(key)) {
            continue; // the values are visited through their keys
        }
        const std::string name = key.child_value();
        const pugi::xml_node value = key.next_sibling();
        Rect rect;
        // Without a "frame" key the text is empty, and parseFrameRect fails at its first brace.
        if (name.empty() || std::strcmp(value.name(), "dict") != 0 ||
            !parseFrameRect(dictValue(value, "frame").child_value(), rect)) {
            log("SpriteFrameCache: frame \"%s\" in \"%s\" has no readable {{x,y},{w,h}} rectangle",
                name.c_str(), source.c_str());
            complete = false;
            continue;
        }
        // Names are not checked for duplicates; a repeated one is appended again.
        frames.emplace_back(name, rect);
    }
    return complete;
}

} // namespace engine
