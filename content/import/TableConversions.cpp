/*
 * Fills a new table from a content map in one pass, converting each value through EntryFields and
 * handing the key along with it. The integer and text conversions keep a missing map (nullopt)
 * apart from an empty one (an empty table). Aspect levels make no such difference, and try a fixed
 * list of named quantities before reading a number.
 */
#include "content/import/TableConversions.h"

#include "content/import/EntryFields.h"

#include <array>
#include <utility>

namespace kestal {

namespace {

constexpr std::array<std::pair<std::string_view, int>, 7> conventions{{
    {"CONVENTIONS.QUANTITY_TINY", 1},
    {"CONVENTIONS.QUANTITY_SMALL", 2},
    {"CONVENTIONS.QUANTITY_MODEST", 3},
    {"CONVENTIONS.QUANTITY_GENEROUS", 4},
    {"CONVENTIONS.QUANTITY_SIGNIFICANT", 6},
    {"CONVENTIONS.QUANTITY_EPISODE_END", 7},
    {"CONVENTIONS.QUANTITY_MAJOR", 8},
}};

int ConventionOrInteger(const JsonValue& value, std::string_view key) {
    const std::string& text = EntryFields::TextOf(value, key);
    // A name has to match whole and in the same case: "CONVENTIONS.QUANTITY_MODEST" gives 3, while
    // "5" matches no name and goes on to IntegerOf, as does a misspelt name.
    for (const auto& [name, quantity] : conventions)
        if (text == name)
            return quantity;
    return EntryFields::IntegerOf(value, key);
}

} // namespace

std::optional<OrderedMap<int>> TableConversions::HashtableToStringIntDictionary(const JsonMap* table) {
    if (!table)
        return std::nullopt;
    OrderedMap<int> result;
    for (const auto& [key, value] : *table)
        result.Set(key, EntryFields::IntegerOf(value, key));
    return result;
}

std::optional<OrderedMap<std::string>>
TableConversions::HashtableToStringStringDictionary(const JsonMap* table) {
    if (!table)
        return std::nullopt;
    OrderedMap<std::string> result;
    for (const auto& [key, value] : *table)
        result.Set(key, EntryFields::TextOf(value, key));
    return result;
}

AspectsDictionary TableConversions::ReplaceConventionValues(const JsonMap* table) {
    AspectsDictionary result;
    if (table)
        for (const auto& [key, value] : *table)
            result.Set(key, ConventionOrInteger(value, key));
    return result;
}

} // namespace kestal
