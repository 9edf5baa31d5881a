#include "Engine/Scene/HtmlTokenizer.h"

#include "Engine/Assets/Utf8Sequence.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

struct NamedReference {
    const char* name;
    const char* text;
};

// The named references pages use in practice; any other is left as written.
constexpr NamedReference kNamedReferences[] = {
    {"amp", "&"},  {"lt", "<"},          {"gt", ">"},          {"quot", "\""},
    {"apos", "'"}, {"nbsp", "\xC2\xA0"}, {"copy", "\xC2\xA9"},
};

constexpr uint32_t kReplacement = 0xFFFD;
constexpr size_t kLongestReferenceDigits = 8;

} // namespace

bool HtmlTokenizer::startsWithIgnoringCase(size_t at, const char* text) const {
    const size_t length = std::strlen(text);
    if (html_.size() - at < length) {
        return false;
    }
    for (size_t i = 0; i < length; ++i) {
        if (lowerAscii(html_[at + i]) != text[i]) {
            return false;
        }
    }
    return true;
}

HtmlToken HtmlTokenizer::next() {
    HtmlToken token;
    while (!atEnd()) {
        if (html_[at_] != '<') {
            token.kind = HtmlToken::Kind::Text;
            readText(token.text);
            return token;
        }
        if (readTag(token)) {
            return token;
        }
    }
    token.kind = HtmlToken::Kind::End;
    return token;
}

// At a "<": reads a tag into `token` and returns true, or reads past markup that is no tag (a
// comment, the doctype) and returns false. A "<" that opens nothing is text.
bool HtmlTokenizer::readTag(HtmlToken& token) {
    const size_t open = at_;
    const bool end = open + 1 < html_.size() && html_[open + 1] == '/';
    const size_t nameStart = open + (end ? 2 : 1);
    if (nameStart < html_.size() && isAsciiLetter(html_[nameStart])) {
        at_ = nameStart;
        token.name.clear();
        while (!atEnd() && !isAsciiSpace(html_[at_]) && html_[at_] != '/' && html_[at_] != '>') {
            token.name += lowerAscii(html_[at_++]);
        }
        skipAttributes(token);
        if (atEnd()) {
            ++errors_; // a tag cut off by the end of the page is dropped, as browsers do
            return false;
        }
        ++at_; // the ">"
        token.kind = end ? HtmlToken::Kind::EndTag : HtmlToken::Kind::StartTag;
        return true;
    }
    if (nameStart < html_.size() && (html_[nameStart] == '!' || html_[nameStart] == '?' || end)) {
        skipMarkup();
        return false;
    }
    ++errors_;
    token.kind = HtmlToken::Kind::Text;
    token.text = "<";
    at_ = open + 1;
    readText(token.text);
    return true;
}

// Comments run to "-->"; the doctype, "<?...>", "</>" and other bogus markup to the next ">".
void HtmlTokenizer::skipMarkup() {
    if (startsWithIgnoringCase(at_, "<!--")) {
        // "<!-->" and "<!--->" are comments too, empty ones.
        const size_t close = html_.find("-->", at_ + 2);
        if (close == std::string::npos || close < at_ + 4) {
            ++errors_;
        }
        at_ = close == std::string::npos ? html_.size() : close + 3;
        return;
    }
    if (!startsWithIgnoringCase(at_, "<!doctype")) {
        ++errors_;
    }
    const size_t close = html_.find('>', at_);
    at_ = close == std::string::npos ? html_.size() : close + 1;
}

// Attribute values may hold a ">" when quoted; an unquoted one ends at white space or ">".
void HtmlTokenizer::skipAttributes(HtmlToken& token) {
    token.selfClosing = false;
    while (!atEnd() && html_[at_] != '>') {
        const char c = html_[at_];
        if (c == '"' || c == '\'') {
            const size_t close = html_.find(c, at_ + 1);
            at_ = close == std::string::npos ? html_.size() : close + 1;
            continue;
        }
        token.selfClosing = c == '/' && at_ + 1 < html_.size() && html_[at_ + 1] == '>';
        ++at_;
    }
}

void HtmlTokenizer::readText(std::string& text) {
    while (!atEnd() && html_[at_] != '<') {
        const char c = html_[at_];
        if (c == '&') {
            appendCharacterReference(text);
        } else if (c == '\0') {
            ++errors_; // browsers drop a NUL in text
            ++at_;
        } else {
            text += c;
            ++at_;
        }
    }
}

// At a "&": the character it refers to, or the "&" itself when it refers to nothing known.
void HtmlTokenizer::appendCharacterReference(std::string& text) {
    ++at_;
    if (!atEnd() && html_[at_] == '#') {
        const bool hex = at_ + 1 < html_.size() && lowerAscii(html_[at_ + 1]) == 'x';
        size_t digitsEnd = at_ + (hex ? 2 : 1);
        uint32_t value = 0;
        size_t digits = 0;
        for (; digitsEnd < html_.size(); ++digitsEnd, ++digits) {
            const char d = lowerAscii(html_[digitsEnd]);
            const bool decimal = d >= '0' && d <= '9';
            if (!decimal && !(hex && d >= 'a' && d <= 'f')) {
                break;
            }
            // Past eight digits the value is out of range anyway; stop growing it before it wraps.
            if (digits < kLongestReferenceDigits) {
                value = value * (hex ? 16 : 10) + static_cast<uint32_t>(decimal ? d - '0' : d - 'a' + 10);
            }
        }
        if (digits == 0) {
            ++errors_;
            text += '&';
            return;
        }
        const bool closed = digitsEnd < html_.size() && html_[digitsEnd] == ';';
        at_ = digitsEnd + (closed ? 1 : 0);
        // NUL, surrogates and anything past the last plane are no characters.
        const bool valid = digits <= kLongestReferenceDigits && value != 0 && value <= 0x10FFFF &&
                           (value < 0xD800 || value > 0xDFFF);
        errors_ += (closed ? 0 : 1) + (valid ? 0 : 1);
        appendUtf8(text, valid ? value : kReplacement);
        return;
    }
    for (const NamedReference& reference : kNamedReferences) {
        const size_t length = std::strlen(reference.name);
        if (html_.compare(at_, length, reference.name) != 0) {
            continue;
        }
        const bool closed = at_ + length < html_.size() && html_[at_ + length] == ';';
        // Old pages leave the semicolon out; browsers still read all of these but "&apos".
        if (!closed && std::strcmp(reference.name, "apos") == 0) {
            break;
        }
        at_ += length + (closed ? 1 : 0);
        errors_ += closed ? 0 : 1;
        text += reference.text;
        return;
    }
    ++errors_;
    text += '&';
}

void HtmlTokenizer::skipRawTextOf(const std::string& name) {
    for (size_t close = html_.find("</", at_); close != std::string::npos;
         close = html_.find("</", close + 2)) {
        const size_t after = close + 2 + name.size();
        if (startsWithIgnoringCase(close + 2, name.c_str()) &&
            (after >= html_.size() || isAsciiSpace(html_[after]) || html_[after] == '>' ||
             html_[after] == '/')) {
            at_ = close;
            HtmlToken end;
            readTag(end);
            return;
        }
    }
    ++errors_;
    at_ = html_.size();
}

} // namespace engine
