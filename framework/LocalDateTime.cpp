/*
 * Converts between clock moments, calendar fields and the fixed text form. At takes the platform's
 * local calendar and shifts its fields to ordinary year and month numbers. Parse checks the shape,
 * then reads numbers at fixed positions, then checks their ranges; the order matters, because
 * NumberAt does not check for digits itself.
 */
#include "framework/LocalDateTime.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace kestal::fw {

namespace {

// '0' marks a digit; every other character must appear as it is.
constexpr std::string_view Form = "0000/00/00 00:00:00";

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table directly.
int DaysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool MatchesForm(std::string_view text) {
    // Equal lengths keep text[i] within bounds in the loop below.
    if (text.size() != Form.size())
        return false;
    for (std::size_t i = 0; i < Form.size(); ++i) {
        const bool isDigit = text[i] >= '0' && text[i] <= '9';
        if (Form[i] == '0' ? !isDigit : text[i] != Form[i])
            return false;
    }
    return true;
}

int NumberAt(std::string_view text, std::size_t start, std::size_t length) {
    int value = 0;
    for (const char c : text.substr(start, length))
        value = value * 10 + (c - '0');
    return value;
}

std::tm LocalCalendar(std::time_t moment) {
    std::tm calendar{};
#if defined(_WIN32)
    // The Windows function takes its arguments in the opposite order to localtime_r.
    localtime_s(&calendar, &moment);
#else
    // The reentrant form, so a save written off the main thread may stamp
    // itself too.
    localtime_r(&moment, &calendar);
#endif
    return calendar;
}

} // namespace

LocalDateTime LocalDateTime::Now() {
    return At(std::chrono::system_clock::now());
}

LocalDateTime LocalDateTime::At(std::chrono::system_clock::time_point moment) {
    const std::tm calendar = LocalCalendar(std::chrono::system_clock::to_time_t(moment));
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 2 become 2026 and 3.
    return {calendar.tm_year + 1900, calendar.tm_mon + 1, calendar.tm_mday,
            calendar.tm_hour,        calendar.tm_min,     std::min(calendar.tm_sec, 59)};
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    if (!MatchesForm(text))
        return std::nullopt;
    const LocalDateTime value{NumberAt(text, 0, 4),  NumberAt(text, 5, 2),  NumberAt(text, 8, 2),
                              NumberAt(text, 11, 2), NumberAt(text, 14, 2), NumberAt(text, 17, 2)};
    // The month is tested before DaysInMonth is called, and && stops at the first failure. Hours,
    // minutes and seconds need no lower bound, since the form leaves no room for a sign.
    // "2025/02/29 00:00:00" fails here because 29 exceeds 28.
    const bool inRange = value.year >= 1 && value.month >= 1 && value.month <= 12 && value.day >= 1 &&
                         value.day <= DaysInMonth(value.year, value.month) && value.hour <= 23 &&
                         value.minute <= 59 && value.second <= 59;
    if (!inRange)
        return std::nullopt;
    return value;
}

std::string LocalDateTime::Text() const {
    // Plain %d conversions never group digits or use the locale's digits.
    char text[80]; // room for six ints of any size
    // Zero padding keeps each field at the width Parse expects: year 1 becomes "0001".
    const int length = std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", year, month, day,
                                     hour, minute, second);
    return std::string(text, static_cast<std::size_t>(length));
}

} // namespace kestal::fw
