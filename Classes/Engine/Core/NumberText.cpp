#include "Engine/Core/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

const char* skipDigits(const char* p, const char* last) {
    while (p != last && isDigit(*p)) {
        ++p;
    }
    return p;
}

// The plain notation of the digits and exponent that printf's %e gave ("1.25e-03" -> "0.00125").
// A whole number is written with its exact digits: of the texts that read back the same, the
// standard's shortest form takes the nearest.
std::string plainFrom(const std::string& scientific, float value) {
    const size_t e = scientific.find('e');
    const bool negative = scientific[0] == '-';
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e; ++i) {
        if (isDigit(scientific[i])) {
            digits += scientific[i];
        }
    }
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    if (exponent >= 0 && static_cast<size_t>(exponent) + 1 >= digits.size()) {
        char whole[48];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
        return whole;
    }
    std::string plain;
    if (exponent < 0) {
        plain = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        plain = digits.substr(0, static_cast<size_t>(exponent) + 1) + "." +
                digits.substr(static_cast<size_t>(exponent) + 1);
    }
    return negative ? "-" + plain : plain;
}

} // namespace

const char* readDecimal(const char* first, const char* last, double& value, bool& outOfRange) {
    outOfRange = false;
    const char* p = first;
    if (p != last && *p == '-') {
        ++p;
    }
    const char* digits = p;
    p = skipDigits(p, last);
    bool hasDigits = p != digits;
    if (p != last && *p == '.') {
        const char* fraction = p + 1;
        const char* end = skipDigits(fraction, last);
        if (hasDigits || end != fraction) {
            hasDigits = true;
            p = end;
        }
    }
    if (!hasDigits) {
        return first;
    }
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* exponent = p + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) {
            ++exponent;
        }
        if (exponent != last && isDigit(*exponent)) {
            p = skipDigits(exponent, last);
        }
    }
    // strtod reads the same syntax from a terminated copy; the C locale is the program's own.
    const std::string text(first, p);
    value = std::strtod(text.c_str(), nullptr);
    if (std::isinf(value)) {
        outOfRange = true;
        value = std::copysign(std::numeric_limits<double>::max(), value);
    } else if (value == 0.0 && text.find_first_of("123456789") < text.find_first_of("eE")) {
        outOfRange = true; // non-zero digits that came out as zero: too small for a double
    }
    return p;
}

std::string shortestText(float value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0.0f ? "-inf" : "inf";
    }
    if (value == 0.0f) {
        return std::signbit(value) ? "-0" : "0";
    }
    char printed[40];
    for (int precision = 0; precision < 9; ++precision) {
        std::snprintf(printed, sizeof printed, "%.*e", precision, static_cast<double>(value));
        if (std::strtof(printed, nullptr) == value) {
            break;
        }
    }
    // printf's exponent has at least two digits, as the standard's shortest form has.
    const std::string scientific = printed;
    const std::string plain = plainFrom(scientific, value);
    return plain.size() <= scientific.size() ? plain : scientific;
}

} // namespace engine
