/*
 * Converts numbers to text and back with to_chars and from_chars, which ignore the locale. Parsing
 * checks the whole text against a strict grammar before converting, since from_chars alone would
 * accept "inf" or stop quietly at trailing text. FormatFixed starts from the shortest fixed text
 * and rounds its decimal digits by hand.
 */
#include "framework/NumberText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace kestal::fw {

namespace {

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

// Returns the index of the first non-digit, or the starting index when there are no digits, which
// is how callers detect an empty run.
size_t SkipDigits(std::string_view text, size_t at) {
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at;
}

// [+-]? (digits (. digits*)? | . digits) ([eE] [+-]? digits)?
bool IsDecimalText(std::string_view text) {
    size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    size_t integerEnd = SkipDigits(text, at);
    bool hasInteger = integerEnd > at;
    at = integerEnd;
    bool hasFraction = false;
    if (at < text.size() && text[at] == '.') {
        size_t fractionEnd = SkipDigits(text, at + 1);
        hasFraction = fractionEnd > at + 1;
        at = fractionEnd;
    }
    // One side of the point is enough: "5." and ".5" pass, "." and an empty text do not.
    if (!hasInteger && !hasFraction)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        size_t exponentEnd = SkipDigits(text, at);
        // An exponent mark needs digits after it, so "1e" and "1e+" are refused.
        if (exponentEnd == at)
            return false;
        at = exponentEnd;
    }
    return at == text.size();
}

// from_chars takes no leading '+'.
std::string_view WithoutPlus(std::string_view text) {
    // Removes one sign only; the callers have already made sure that digits or a point follow it.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    return text;
}

template <typename Number> std::optional<Number> ParseDecimal(std::string_view text) {
    if (!IsDecimalText(text))
        return std::nullopt;
    text = WithoutPlus(text);
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A well-formed text can still fail here: "1e999" is out of range for a double.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

template <typename Number> std::string FormatShortest(Number value) {
    std::array<char, 64> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

// Adds one to the last digit of a text of digits, carrying leftwards.
void IncrementDigits(std::string& digits) {
    // "199" becomes "200"; in "99" both digits turn to 0 and a 1 goes in front, giving "100", one
    // digit longer.
    auto digit = digits.rbegin();
    for (; digit != digits.rend() && *digit == '9'; ++digit)
        *digit = '0';
    if (digit == digits.rend())
        digits.insert(digits.begin(), '1');
    else
        ++*digit;
}

} // namespace

std::string FormatFixed(float value, int decimals) {
    // Large enough for any float in fixed notation: the largest has 39 digits, the smallest 45
    // decimals.
    std::array<char, 64> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    std::string_view text(buffer.data(), error == std::errc() ? end : buffer.data());
    if (!std::isfinite(value) || text.empty())
        return std::string(text);
    // The sign is set aside so that rounding works on the magnitude, which sends halves away from
    // zero: -0.25 to one place gives "-0.3".
    const bool negative = text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    const std::size_t point = text.find('.');
    const std::string_view integer = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
    const auto places = static_cast<std::size_t>(std::max(decimals, 0));

    // The kept digits as one run, so a carry crosses the point by itself.
    std::string digits(integer);
    digits += fraction.substr(0, places);
    // Pads a short fraction: 1.5 to three places gives the run "1500", later split into "1.500".
    digits.append(places - std::min(places, fraction.size()), '0');
    // The first dropped digit alone decides, since 5 or more there means at least half.
    if (fraction.size() > places && fraction[places] >= '5')
        IncrementDigits(digits);

    std::string result = negative ? "-" : "";
    // The split counts from the right because a carry may have lengthened the run: 9.96 to one
    // place goes from "99" to "100", which splits into "10" and "0".
    result.append(digits, 0, digits.size() - places);
    if (places > 0)
        result += "." + digits.substr(digits.size() - places);
    return result;
}

std::string FormatFloat(float value) {
    return FormatShortest(value);
}

std::string FormatDouble(double value) {
    return FormatShortest(value);
}

std::optional<int> ParseInt(std::string_view text) {
    size_t digitsFrom = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    // Refuses an empty text and a lone sign, where no digits follow.
    if (text.size() == digitsFrom || SkipDigits(text, digitsFrom) != text.size())
        return std::nullopt;
    text = WithoutPlus(text);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits beyond the range of int, such as "2147483648", end here.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseDecimal<double>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseDecimal<float>(text);
}

} // namespace kestal::fw
