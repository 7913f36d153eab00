/*
 * Writes the current local time as a fixed-width stamp and vets stamps read back from saves. Parse
 * compares the text with Form, character by character, before FieldAt turns its digits into
 * numbers, because FieldAt checks nothing itself.
 */
#include "saves/SaveTimestamp.h"

#include <array>
#include <cctype>
#include <chrono>
#include <ctime>

namespace kestal {

namespace {

constexpr std::string_view Form = "0000/00/00 00:00:00";

// The characters must already be known digits within the text; "08" gives 0, then 0 * 10 + 8 = 8.
int FieldAt(std::string_view text, std::size_t start, std::size_t length) {
    int value = 0;
    for (std::size_t i = start; i < start + length; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

} // namespace

std::string SaveTimestamp::Now() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    // Saves are made on the main thread only, so the shared buffer of
    // localtime is never raced.
    const std::tm local = *std::localtime(&now);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y/%m/%d %H:%M:%S", &local);
    return std::string(text.data(), length);
}

std::optional<std::string> SaveTimestamp::Parse(std::string_view text) {
    if (text.size() != Form.size())
        return std::nullopt;
    for (std::size_t i = 0; i < Form.size(); ++i) {
        const bool digitWanted = Form[i] == '0';
        const bool isDigit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (digitWanted != isDigit || (!digitWanted && text[i] != Form[i]))
            return std::nullopt;
    }
    const int month = FieldAt(text, 5, 2);
    const int day = FieldAt(text, 8, 2);
    // Each field is checked alone, so day 31 passes for every month; second 60 allows a leap
    // second.
    if (month < 1 || month > 12 || day < 1 || day > 31 || FieldAt(text, 11, 2) > 23 ||
        FieldAt(text, 14, 2) > 59 || FieldAt(text, 17, 2) > 60)
        return std::nullopt;
    return std::string(text);
}

} // namespace kestal
