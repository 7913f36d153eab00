/*
 * Turns the text scalars of a parsed save into numbers, flags, maps and ordered entries. StringOf
 * and its siblings look a value up and hand it to their In counterparts, which do the conversion,
 * so both forms give the same result. Unusable values become absent, zero or false; RecordIdOf
 * throws instead.
 */
#include "saves/SaveValues.h"

#include "framework/NumberText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace kestal::SaveValues {

namespace {

// The text a number or a flag is read from, without a copy of it.
const std::string* TextIn(const JsonValue* value) {
    return value ? value->AsString() : nullptr;
}

} // namespace

std::optional<std::string> StringIn(const JsonValue* value) {
    const std::string* text = TextIn(value);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

int IntIn(const JsonValue* value) {
    const std::string* text = TextIn(value);
    return text ? fw::ParseInt(*text).value_or(0) : 0;
}

// A number that parses but is infinite or NaN is dropped too, so a caller's value_or default
// covers it.
std::optional<float> FloatIn(const JsonValue* value) {
    const std::string* text = TextIn(value);
    if (!text)
        return std::nullopt;
    const std::optional<float> number = fw::ParseFloat(*text);
    return number && std::isfinite(*number) ? number : std::nullopt;
}

// The lengths must match as well: "TRUE" reads as true, "true " as false.
bool BoolIn(const JsonValue* value) {
    const std::string* text = TextIn(value);
    return text && std::ranges::equal(*text, std::string_view("true"), [](char read, char expected) {
               return std::tolower(static_cast<unsigned char>(read)) == expected;
           });
}

const JsonMap* MapIn(const JsonValue* value) {
    return value ? value->AsMap() : nullptr;
}

std::optional<std::string> StringOf(const JsonMap& map, std::string_view key) {
    return StringIn(map.Find(key));
}

int IntOf(const JsonMap& map, std::string_view key) {
    return IntIn(map.Find(key));
}

std::optional<float> FloatOf(const JsonMap& map, std::string_view key) {
    return FloatIn(map.Find(key));
}

bool BoolOf(const JsonMap& map, std::string_view key) {
    return BoolIn(map.Find(key));
}

const JsonMap* MapOf(const JsonMap& map, std::string_view key) {
    return MapIn(map.Find(key));
}

std::optional<std::string> RecipeIdOf(const JsonMap& map, std::string_view key) {
    std::optional<std::string> id = StringOf(map, key);
    if (id && (id->empty() || *id == "null" || *id == "NULL"))
        return std::nullopt;
    return id;
}

std::vector<std::pair<int, const JsonValue*>> NumberedEntries(const JsonMap& map) {
    std::vector<std::pair<int, const JsonValue*>> entries;
    // The key is parsed first; "0", "-2" and "+3" are then dropped even if they parse.
    for (const auto& [key, value] : map)
        if (const std::optional<int> number = fw::ParseInt(key); number && *number > 0 && key[0] != '+')
            entries.emplace_back(*number, &value);
    // Stable, so keys that parse to the same number keep their map order.
    std::ranges::stable_sort(entries, {}, &std::pair<int, const JsonValue*>::first);
    return entries;
}

// An exact name wins; otherwise the number is an index into AllLegacyEventRecordIds, so "0" means
// its first entry, and reordering that array would change what numbered saves mean. A signed form
// such as "+1" or "-0" is refused.
LegacyEventRecordId RecordIdOf(std::string_view key) {
    if (const std::optional<LegacyEventRecordId> named = LegacyEventRecordIdFromName(key))
        return *named;
    const std::optional<int> number = fw::ParseInt(key);
    if (number && *number >= 0 && *number < static_cast<int>(AllLegacyEventRecordIds.size()) &&
        key[0] != '+' && key[0] != '-')
        return AllLegacyEventRecordIds[static_cast<std::size_t>(*number)];
    throw std::runtime_error("The save names a legacy event record that does not exist: '" +
                             std::string(key) + "'");
}

} // namespace kestal::SaveValues
