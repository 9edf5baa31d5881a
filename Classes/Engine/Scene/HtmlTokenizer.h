#pragma once

#include <string>

namespace engine {

// One piece of an HTML page as the tokenizer reads it: text (character references decoded), a start
// or end tag (name in lower case; attributes are read past, nothing shown needs them), or the end.
struct HtmlToken {
    enum class Kind { Text, StartTag, EndTag, End };
    Kind kind = Kind::End;
    std::string name; // tags
    std::string text; // text
    bool selfClosing = false;
};

// Reads a page piece by piece, tolerating anything: what it had to repair it counts in `errors()`.
// Comments, the doctype and processing instructions are read past. The page must outlive it.
class HtmlTokenizer {
public:
    // `html` is taken as well-formed UTF-8 with line ends already made "\n".
    explicit HtmlTokenizer(const std::string& html) : html_(html) {}

    HtmlToken next();

    // After a start tag whose content is raw text (a script, a style): reads past that text and its
    // end tag, or to the end of the page when the end tag is missing.
    void skipRawTextOf(const std::string& name);

    unsigned errors() const { return errors_; }

private:
    bool atEnd() const { return at_ >= html_.size(); }
    bool startsWithIgnoringCase(size_t at, const char* text) const;
    void skipMarkup();
    bool readTag(HtmlToken& token);
    void skipAttributes(HtmlToken& token);
    void readText(std::string& text);
    void appendCharacterReference(std::string& text);

    const std::string& html_;
    size_t at_ = 0;
    unsigned errors_ = 0;
};

} // namespace engine
