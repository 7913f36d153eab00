#include "framework/NumberText.h"

#include <array>
#include <cctype>
#include <charconv>

namespace kestal::fw {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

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
    if (!hasInteger && !hasFraction)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        size_t exponentEnd = SkipDigits(text, at);
        if (exponentEnd == at)
            return false;
        at = exponentEnd;
    }
    return at == text.size();
}

// from_chars takes no leading '+'.
std::string_view WithoutPlus(std::string_view text) {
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
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

template <typename Number> std::string FormatShortest(Number value) {
    std::array<char, 64> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

} // namespace

std::string FormatFloat(float value) {
    return FormatShortest(value);
}

std::string FormatDouble(double value) {
    return FormatShortest(value);
}

std::optional<int> ParseInt(std::string_view text) {
    size_t digitsFrom = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    if (text.size() == digitsFrom || SkipDigits(text, digitsFrom) != text.size())
        return std::nullopt;
    text = WithoutPlus(text);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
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
