/*
 * Turns settings text into a map and the map back into text, carrying along values that are not
 * numbers as raw JSON. Reading is driven by events: the parser reports each token to
 * SettingsReader, and depth_ decides whether it names a setting, is its value or belongs to a
 * nested value being captured. Settings go into the caller's map as soon as they are complete and
 * are not taken back when a later fault stops the parse. Writing walks the map in key order.
 */
#include "Engine/Storage/SettingsJson.h"

#include "Engine/Core/JsonDepthLimit.h"
#include "Engine/Core/NumberText.h"
#include "Engine/Core/VariantValue.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <limits>

namespace engine {
namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Receives the parser's events one by one, so that members complete before a fault are kept.
// Numbers directly under the top-level object become settings; any other member value is re-written
// as JSON text through a writer, which takes the same events.
class SettingsReader {
public:
    explicit SettingsReader(StoredSettings& out) : out_(out) {}

    bool notAnObject() const { return notAnObject_; }

    bool Null() {
        return other([](JsonWriter& w) { return w.Null(); });
    }
    bool Bool(bool b) {
        return other([b](JsonWriter& w) { return w.Bool(b); });
    }
    // RapidJSON reports -5 through Int but 5 through Uint, so both lead to the same helper.
    bool Int(int i) {
        return integer(i, [i](JsonWriter& w) { return w.Int(i); });
    }
    bool Uint(unsigned u) {
        return integer(u, [u](JsonWriter& w) { return w.Uint(u); });
    }
    bool Int64(int64_t i) {
        return integer(i, [i](JsonWriter& w) { return w.Int64(i); });
    }
    // Skips integer(), whose int64_t could not hold the largest values. RapidJSON uses this event
    // only for numbers above 4294967295, so none that fits an int is lost to float.
    bool Uint64(uint64_t u) {
        return real(static_cast<double>(u), [u](JsonWriter& w) { return w.Uint64(u); });
    }
    bool Double(double d) {
        return real(d, [d](JsonWriter& w) { return w.Double(d); });
    }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; } // not requested
    bool String(const char* text, rapidjson::SizeType length, bool) {
        return other([=](JsonWriter& w) { return w.String(text, length); });
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        // A key at depth 1 names a setting; a deeper one is part of the value being captured.
        if (depth_ == 1) {
            key_.assign(text, length);
            return true;
        }
        return capture_.Key(text, length);
    }
    bool StartObject() {
        if (depth_ == 0) {
            depth_ = 1;
            return true;
        }
        return open([](JsonWriter& w) { return w.StartObject(); });
    }
    bool EndObject(rapidjson::SizeType members) {
        if (depth_ == 1) {
            depth_ = 0;
            return true;
        }
        return close([members](JsonWriter& w) { return w.EndObject(members); });
    }
    bool StartArray() {
        return open([](JsonWriter& w) { return w.StartArray(); });
    }
    bool EndArray(rapidjson::SizeType elements) {
        return close([elements](JsonWriter& w) { return w.EndArray(elements); });
    }

private:
    // Whole numbers within the int range are integers; everything else is a float.
    template <typename Write> bool integer(int64_t value, Write write) {
        // 2147483648 is one past the int range and becomes a float. Inside a nested value `write`
        // still holds the original number, so its digits are captured unrounded.
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            return real(static_cast<double>(value), write);
        }
        if (depth_ != 1) {
            return other(write);
        }
        StoredSetting& setting = replaceSetting();
        setting.kind = StoredSetting::Kind::Integer;
        setting.integer = static_cast<int>(value);
        return true;
    }
    template <typename Write> bool real(double value, Write write) {
        if (depth_ != 1) {
            return other(write);
        }
        StoredSetting& setting = replaceSetting();
        setting.kind = StoredSetting::Kind::Float;
        setting.real = VariantValue(value).asFloat();
        return true;
    }
    // Returning false makes the parser stop, which is how a top level such as 5 or "text" is
    // refused.
    template <typename Write> bool other(Write write) {
        if (depth_ == 0) {
            notAnObject_ = true;
            return false;
        }
        if (depth_ == 1) {
            // A RapidJSON writer takes one root value, so each capture needs an empty buffer and a
            // reset writer.
            buffer_.Clear();
            capture_.Reset(buffer_);
            write(capture_);
            storeCapture();
            return true;
        }
        return write(capture_);
    }
    // For {"a":[1,{"b":2}]} the bracket raises the depth from 1 to 2 and the inner brace to 3. The
    // closing ones bring it back to 1, where [1,{"b":2}] is stored under "a".
    template <typename Write> bool open(Write write) {
        if (depth_ == 0) {
            notAnObject_ = true;
            return false;
        }
        if (depth_ == 1) {
            buffer_.Clear();
            capture_.Reset(buffer_);
        }
        ++depth_;
        return write(capture_);
    }
    template <typename Write> bool close(Write write) {
        const bool ok = write(capture_);
        // Stored only once the outermost bracket closes, so a nested value cut off halfway leaves
        // no broken text in the map.
        if (--depth_ == 1) {
            storeCapture();
        }
        return ok;
    }
    // A key written twice keeps its last value, as JSON readers commonly do.
    StoredSetting& replaceSetting() {
        StoredSetting& setting = out_[key_];
        // Clears what an earlier value of the same key left, such as JSON text under what is now a
        // number.
        setting = StoredSetting();
        return setting;
    }
    void storeCapture() {
        StoredSetting& setting = replaceSetting();
        setting.kind = StoredSetting::Kind::OtherJson;
        setting.json.assign(buffer_.GetString(), buffer_.GetSize());
    }

    StoredSettings& out_;
    // 0 outside the top-level object, 1 among its members, 2 or more inside a captured value.
    int depth_ = 0;
    std::string key_;
    bool notAnObject_ = false;
    rapidjson::StringBuffer buffer_;
    // Has no output until Reset ties it to buffer_, so that must happen before the first event of
    // a capture.
    JsonWriter capture_;
};

} // namespace

bool parseSettingsJson(std::string_view text, StoredSettings& out, std::string& error) {
    // Comments and trailing commas are forgiven: players do edit this file by hand.
    constexpr unsigned kFlags = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseCommentsFlag |
                                rapidjson::kParseTrailingCommasFlag;
    SettingsReader handler(out);
    JsonDepthLimit<SettingsReader> limited(handler);
    rapidjson::Reader reader;
    // Some editors save a byte-order mark; it says nothing about the settings.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Offsets in the error messages count from after the mark.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    // Bounded by the length, not a terminator: a character cut off at the end must not read past it.
    rapidjson::MemoryStream stream(text.data(), text.size());
    const rapidjson::ParseResult result = reader.Parse<kFlags>(stream, limited);
    // A handler that returns false gives the parser only a general termination error, so the more
    // exact reasons are checked first.
    if (handler.notAnObject()) {
        error = "the top level is not an object";
        return false;
    }
    if (limited.tooDeep()) {
        error = "values nested too deeply at byte " + std::to_string(result.Offset());
        return false;
    }
    // An empty file ends up here too: RapidJSON reports an empty document as an error.
    if (result.IsError()) {
        error = std::string(rapidjson::GetParseError_En(result.Code())) + " at byte " +
                std::to_string(result.Offset());
        return false;
    }
    return true;
}

std::string writeSettingsJson(const StoredSettings& settings) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    writer.StartObject();
    for (const auto& [key, setting] : settings) {
        // The length is passed along, so a key containing a zero byte is written whole.
        writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        switch (setting.kind) {
        case StoredSetting::Kind::Integer:
            writer.Int(setting.integer);
            break;
        case StoredSetting::Kind::Float: {
            // Through the float's shortest text, so that 0.4f is stored as 0.4, not 0.4000000059604645.
            const std::string text = shortestText(setting.real);
            double shortest = 0.0;
            bool outOfRange = false;
            readDecimal(text.data(), text.data() + text.size(), shortest, outOfRange);
            writer.Double(shortest);
            break;
        }
        case StoredSetting::Kind::OtherJson:
            // The text goes out as captured, without new indentation. The type only matters to the
            // writer's check that keys are strings, so kObjectType also serves for arrays, strings
            // and the rest.
            writer.RawValue(setting.json.c_str(), setting.json.size(), rapidjson::kObjectType);
            break;
        }
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

} // namespace engine
