#pragma once

namespace kestal::fw {

// Rounds to the nearest integer, halves to the even neighbour (2.5 gives 2,
// 3.5 gives 4), whatever the floating-point rounding mode. Values beyond the
// range of int give its nearest end, and NaN gives 0, so a wild number read
// from a file cannot make the conversion undefined.
int RoundHalfToEven(double value);
int RoundHalfToEven(float value);

// True when a and b differ by less than a millionth of the larger magnitude,
// or by less than eight of the smallest positive float near zero, where a
// relative tolerance alone would demand exact equality.
bool Approximately(float left, float right);

} // namespace kestal::fw
