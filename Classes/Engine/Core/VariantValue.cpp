#include "Engine/Core/VariantValue.h"

#include "Engine/Core/NumberText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace engine {
namespace {

bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The leading decimal number of a text, as data files and settings write them: optional white space
// and sign, digits with an optional fraction and exponent. Hexadecimal, "inf" and "nan" are not
// numbers here. Returns false when the text does not start with one.
bool parseLeadingNumber(const std::string& text, double& out) {
    size_t i = 0;
    while (i < text.size() && isSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i < text.size() && text[i] == '-') {
        return false; // a second sign
    }
    double value = 0.0;
    bool outOfRange = false;
    const char* start = text.data() + i;
    if (readDecimal(start, text.data() + text.size(), value, outOfRange) == start) {
        return false;
    }
    // Beyond what a double holds: too small is zero, too large saturates (readDecimal's own).
    out = negative ? -value : value;
    return true;
}

// Like the integer conversion of the data files: the leading integer part, saturated to the range.
int leadingInteger(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && isSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    const long long limit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        value = std::min(limit, value * 10 + (text[i] - '0'));
    }
    value = negative ? -value : value;
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// float → int truncates toward zero; NaN is 0 and values beyond the range saturate, where a plain
// cast would be undefined.
int floatToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

float doubleToFloat(double value) {
    const double limit = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -limit, limit));
}

bool equalsIgnoringCase(const std::string& text, const char* word) {
    size_t i = 0;
    for (; i < text.size() && word[i] != '\0'; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) {
            return false;
        }
    }
    return i == text.size() && word[i] == '\0';
}

std::string trimmed(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && isSpace(text[first])) {
        ++first;
    }
    while (last > first && isSpace(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

} // namespace

VariantValue::VariantValue(double value) : type_(Type::Float), float_(doubleToFloat(value)) {}

int VariantValue::asInt() const {
    switch (type_) {
    case Type::Integer:
        return int_;
    case Type::Float:
        return floatToInt(float_);
    case Type::Boolean:
        return bool_ ? 1 : 0;
    case Type::String:
        return leadingInteger(text_);
    case Type::None:
        break;
    }
    return 0;
}

float VariantValue::asFloat() const {
    switch (type_) {
    case Type::Integer:
        return static_cast<float>(int_);
    case Type::Float:
        return float_;
    case Type::Boolean:
        return bool_ ? 1.0f : 0.0f;
    case Type::String: {
        double value = 0.0;
        return parseLeadingNumber(text_, value) ? doubleToFloat(value) : 0.0f;
    }
    case Type::None:
        break;
    }
    return 0.0f;
}

bool VariantValue::asBool() const {
    switch (type_) {
    case Type::Integer:
        return int_ != 0;
    case Type::Float:
        return float_ != 0.0f;
    case Type::Boolean:
        return bool_;
    case Type::String: {
        const std::string word = trimmed(text_);
        if (equalsIgnoringCase(word, "true")) {
            return true;
        }
        double value = 0.0;
        return parseLeadingNumber(word, value) && value != 0.0;
    }
    case Type::None:
        break;
    }
    return false;
}

std::string VariantValue::asString() const {
    switch (type_) {
    case Type::Integer:
        return std::to_string(int_);
    case Type::Float:
        return shortestText(float_);
    case Type::Boolean:
        return bool_ ? "true" : "false";
    case Type::String:
        return text_;
    case Type::None:
        break;
    }
    return std::string();
}

bool VariantValue::operator==(const VariantValue& other) const {
    const bool numeric = (type_ == Type::Integer || type_ == Type::Float) &&
                         (other.type_ == Type::Integer || other.type_ == Type::Float);
    if (numeric && type_ != other.type_) {
        // 1 and 1.0 are the same number; doubles hold every int and every float exactly.
        const double mine = type_ == Type::Integer ? int_ : static_cast<double>(float_);
        const double theirs = other.type_ == Type::Integer ? other.int_ : static_cast<double>(other.float_);
        return mine == theirs;
    }
    if (type_ != other.type_) {
        return false;
    }
    switch (type_) {
    case Type::Integer:
        return int_ == other.int_;
    case Type::Float:
        return float_ == other.float_;
    case Type::Boolean:
        return bool_ == other.bool_;
    case Type::String:
        return text_ == other.text_;
    case Type::None:
        break;
    }
    return true;
}

} // namespace engine
