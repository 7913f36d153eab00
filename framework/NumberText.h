#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestal::fw {

// Number text that ignores the process locale: '.' is the only decimal
// separator, and floats are written in their shortest form that reads back
// to the same value (0.1f gives "0.1", not "0.100000001").
std::string FormatFloat(float value);
std::string FormatDouble(double value);
// value with exactly `decimals` digits after the point, rounded the way its
// decimal text reads: the shortest text that reads back to value is rounded,
// halves away from zero. So 0.25f gives "0.3" and 0.35f (a little below 0.35
// in binary) "0.4", where rounding the binary value would give "0.2" and "0.3".
// Infinities and NaN are written as "inf", "-inf" and "nan".
std::string FormatFixed(float value, int decimals);

// Strict parsing: an optional sign, digits, and for decimals an optional
// fraction and exponent ("1e-05"). Anything else (spaces, "0x10", "inf",
// trailing text) or a value out of range gives nullopt.
std::optional<int> ParseInt(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

} // namespace kestal::fw
