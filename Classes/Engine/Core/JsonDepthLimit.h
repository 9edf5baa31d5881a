#pragma once

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <string>
#include <string_view>

namespace engine {

// rapidjson's parser recurses once per level of nesting, so a file nested some tens of thousands of
// levels deep overflows the stack. Handed to the parser in front of the real handler, this stops the
// parse past kDeepestJsonNesting levels (far beyond any file of ours) and the file reads as damaged.
constexpr int kDeepestJsonNesting = 64;

template <typename Handler> class JsonDepthLimit {
public:
    explicit JsonDepthLimit(Handler& handler) : handler_(handler) {}

    bool tooDeep() const { return tooDeep_; }

    bool Null() { return handler_.Null(); }
    bool Bool(bool b) { return handler_.Bool(b); }
    bool Int(int i) { return handler_.Int(i); }
    bool Uint(unsigned u) { return handler_.Uint(u); }
    bool Int64(int64_t i) { return handler_.Int64(i); }
    bool Uint64(uint64_t u) { return handler_.Uint64(u); }
    bool Double(double d) { return handler_.Double(d); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
        return handler_.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return handler_.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) {
        return handler_.Key(text, length, copy);
    }
    bool StartObject() { return enter() && handler_.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --depth_;
        return handler_.EndObject(members);
    }
    bool StartArray() { return enter() && handler_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --depth_;
        return handler_.EndArray(elements);
    }

private:
    bool enter() {
        tooDeep_ = ++depth_ > kDeepestJsonNesting;
        return !tooDeep_;
    }

    Handler& handler_;
    int depth_ = 0;
    bool tooDeep_ = false;
};

// Fills a document through the depth limit, from a stream bounded by the text's length (a character
// cut off at the end must not read past it): `document.Populate(parse)`.
template <unsigned ParseFlags = rapidjson::kParseDefaultFlags> class LimitedJsonParse {
public:
    explicit LimitedJsonParse(std::string_view text) : text_(text) {}

    template <typename Document> bool operator()(Document& document) {
        JsonDepthLimit<Document> limited(document);
        rapidjson::MemoryStream stream(text_.data(), text_.size());
        rapidjson::Reader reader;
        result_ = reader.Parse<ParseFlags>(stream, limited);
        tooDeep_ = limited.tooDeep();
        return !result_.IsError();
    }
    bool tooDeep() const { return tooDeep_; }
    rapidjson::ParseErrorCode error() const { return result_.Code(); }
    size_t offset() const { return result_.Offset(); }
    // Why the text was refused, for a log line: the first thing wrong and where; empty when it was read.
    std::string failure() const {
        if (tooDeep_) {
            return "it is nested too deeply at byte " + std::to_string(offset());
        }
        if (result_.IsError()) {
            return std::string(rapidjson::GetParseError_En(error())) + " at byte " + std::to_string(offset());
        }
        return std::string();
    }

private:
    std::string_view text_;
    rapidjson::ParseResult result_;
    bool tooDeep_ = false;
};

} // namespace engine
