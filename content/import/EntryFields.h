#pragma once

#include "content/json/JsonValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace kestal {

// The reading conventions of content entries, where every scalar is text.
// Reads that the format makes required throw ContentError.
class EntryFields {
public:
    // Required text; absent, or a map or list, is an error.
    static const std::string& Text(const JsonMap& entry, std::string_view key);
    // Text when present, nullopt when absent or not text.
    static std::optional<std::string> String(const JsonMap& entry, std::string_view key);
    // A 32-bit decimal; absent gives 0, anything else that is not one an error.
    static int Integer(const JsonMap& entry, std::string_view key);
    // Like Integer, but text that is not an integer also gives 0.
    static int Number(const JsonMap& entry, std::string_view key);
    // A decimal with a point; absent gives 0.
    static float Decimal(const JsonMap& entry, std::string_view key);
    // Set only by the exact lower-case text "true".
    static bool FlagTrue(const JsonMap& entry, std::string_view key);
    // "true" or "false" in any case; absent gives false.
    static bool Boolean(const JsonMap& entry, std::string_view key);
    static const JsonMap* Map(const JsonMap& entry, std::string_view key);
    static JsonMap* Map(JsonMap& entry, std::string_view key);
    static const JsonList* List(const JsonMap& entry, std::string_view key);
    static JsonList* List(JsonMap& entry, std::string_view key);

    // The value of a key that must be there; null throws.
    static const JsonValue& Required(const JsonValue* value, std::string_view key);
    static JsonValue& Required(JsonValue* value, std::string_view key);

    // The text of a value found elsewhere (a map's value, a list's item).
    static const std::string& TextOf(const JsonValue& value, std::string_view what);
    // The same text, for a caller that moves it out of an entry it is done with.
    static std::string& TextOf(JsonValue& value, std::string_view what);
    static int IntegerOf(const JsonValue& value, std::string_view what);
    static bool BooleanOf(const JsonValue& value, std::string_view what);

    // For names the format accepts in any letter case; lower is lower case.
    static bool EqualsIgnoringCase(std::string_view text, std::string_view lower);
};

} // namespace kestal
