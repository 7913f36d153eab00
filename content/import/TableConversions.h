#pragma once

#include "content/json/JsonValue.h"
#include "content/model/AspectsDictionary.h"

#include <optional>
#include <string>

namespace kestal {

// Turns the loosely typed maps of content entries into typed tables.
class TableConversions {
public:
    // Each value as a decimal integer; a value that is not one throws
    // ContentError. A missing map gives nullopt.
    static std::optional<OrderedMap<int>> HashtableToStringIntDictionary(const JsonMap* table);
    static std::optional<OrderedMap<std::string>> HashtableToStringStringDictionary(const JsonMap* table);
    // Aspect levels written as integers or as a named quantity such as
    // "CONVENTIONS.QUANTITY_MODEST". A missing map gives an empty dictionary.
    static AspectsDictionary ReplaceConventionValues(const JsonMap* table);
};

} // namespace kestal
