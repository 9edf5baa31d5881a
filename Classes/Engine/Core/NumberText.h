#pragma once

#include <string>

namespace engine {

// Decimal numbers to and from text the same way on every toolchain (some standard libraries have
// no floating-point from_chars / to_chars), independent of the C locale's decimal point.

// Reads the decimal number at `first`: an optional '-', digits with an optional fraction, an
// optional exponent. Returns its end, or `first` when the text does not start with one. Beyond a
// double's range `value` is the largest double (or 0 when too small) and `outOfRange` is set.
const char* readDecimal(const char* first, const char* last, double& value, bool& outOfRange);

// The shortest text that reads back as exactly `value`, in plain or exponent notation, whichever
// is shorter ("0.4", "1e+20", "-inf", "nan").
std::string shortestText(float value);

} // namespace engine
