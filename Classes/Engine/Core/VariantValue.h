#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A value that is an integer, a float, a boolean or a text, convertible between them.
// Conversions: text → number reads a leading decimal number (0 when there is none); number → text
// writes integers in decimal with a leading "-" when negative and floats in the shortest form that
// reads back the same; bool ↔ number is 0/1; text → bool is true for "true" (any case) or a non-zero
// number. An empty (None) value converts to 0, false and the empty text.
class VariantValue {
public:
    enum class Type { None, Integer, Float, Boolean, String };

    VariantValue() = default;
    VariantValue(int value) : type_(Type::Integer), int_(value) {}   // NOLINT
    VariantValue(float value) : type_(Type::Float), float_(value) {} // NOLINT
    // Doubles beyond the float range saturate to the largest float of that sign.
    VariantValue(double value);                                                         // NOLINT
    VariantValue(bool value) : type_(Type::Boolean), bool_(value) {}                    // NOLINT
    VariantValue(const char* value) : type_(Type::String), text_(value ? value : "") {} // NOLINT
    VariantValue(std::string value) : type_(Type::String), text_(std::move(value)) {}   // NOLINT

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::None; }

    int asInt() const;
    float asFloat() const;
    bool asBool() const;
    std::string asString() const;

    bool operator==(const VariantValue& other) const;
    bool operator!=(const VariantValue& other) const { return !(*this == other); }

private:
    Type type_ = Type::None;
    union {
        int int_ = 0;
        float float_;
        bool bool_;
    };
    std::string text_;
};

} // namespace engine
