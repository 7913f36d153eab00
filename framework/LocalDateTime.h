#pragma once

#include <chrono>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace kestal::fw {

// A wall-clock date and time in the device's time zone, to the second, with
// the one text form "yyyy/MM/dd HH:mm:ss" (e.g. "2026/03/07 18:05:09"),
// written and read without regard to the process locale.
//
// Values compare field by field, most significant first, which is the order
// of the moments they name, so stamps read from two files can be compared
// without converting back to a clock (where daylight-saving changes make
// some local times ambiguous).
struct LocalDateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    static LocalDateTime Now();
    // A leap second reads as the 59th, so every value has a valid text.
    static LocalDateTime At(std::chrono::system_clock::time_point moment);

    // Exactly the text form, with ASCII digits, year 0001 to 9999, the day
    // within its month (leap years counted) and seconds 00 to 59; anything
    // else, blanks included, gives nullopt.
    static std::optional<LocalDateTime> Parse(std::string_view text);

    std::string Text() const;

    auto operator<=>(const LocalDateTime&) const = default;
};

} // namespace kestal::fw
