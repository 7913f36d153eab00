#pragma once

#include <string>

namespace kestal {

// The short time strings tokens and slots show, in the current culture.
class TimeStrings {
public:
    // seconds as "0.0" with the culture's separator, between the fixed-width
    // prefix and the seconds suffix of the string table. The texts are
    // fetched on first use and again after a language change.
    static std::string MakeTimeString(float seconds);
    // Refetches the three texts now.
    static void UpdateTimeString();

    static void ResetForTests();
};

} // namespace kestal
