/*
 * Converts the raw values of a content entry to typed ones, without keeping state. Text, Integer,
 * Decimal and Boolean throw a ContentError naming the key when a value has the wrong form, while
 * String, Number, FlagTrue, Map and List treat a wrong kind as if it were absent. The functions
 * ending in Of do the strict conversion on a value the caller already holds. Returned references
 * and pointers lead into the entry, so they last no longer than the value there.
 */
#include "content/import/EntryFields.h"

#include "content/import/ContentError.h"
#include "content/util/NumberParsing.h"
#include "framework/NumberText.h"

#include <utility>

namespace kestal {

namespace {

std::string Quoted(std::string_view what) {
    return "'" + std::string(what) + "'";
}

} // namespace

// Only text is folded, and only its A to Z: "True" matches "true", but a capital in lower would
// match nothing.
bool EntryFields::EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i])
            return false;
    }
    return true;
}

const std::string& EntryFields::TextOf(const JsonValue& value, std::string_view what) {
    if (const auto* text = value.AsString())
        return *text;
    throw ContentError(Quoted(what) + " should be text, not a " + (value.IsMap() ? "map" : "list"));
}

std::string& EntryFields::TextOf(JsonValue& value, std::string_view what) {
    // as_const selects the const overload; without it this would call itself endlessly. Casting
    // const away is valid because the value came in changeable.
    return const_cast<std::string&>(TextOf(std::as_const(value), what));
}

int EntryFields::IntegerOf(const JsonValue& value, std::string_view what) {
    const std::string& text = TextOf(value, what);
    if (const auto number = ParseIntAllowingBlanks(text))
        return *number;
    throw ContentError(Quoted(what) + " should be an integer, not '" + text + "'");
}

const JsonValue& EntryFields::Required(const JsonValue* value, std::string_view key) {
    if (!value)
        throw ContentError("missing " + Quoted(key));
    return *value;
}

JsonValue& EntryFields::Required(JsonValue* value, std::string_view key) {
    // The cast to a const pointer picks the other overload, again to avoid endless recursion.
    return const_cast<JsonValue&>(Required(static_cast<const JsonValue*>(value), key));
}

const std::string& EntryFields::Text(const JsonMap& entry, std::string_view key) {
    return TextOf(Required(entry.Find(key), key), key);
}

std::optional<std::string> EntryFields::String(const JsonMap& entry, std::string_view key) {
    const JsonValue* value = entry.Find(key);
    if (!value || !value->IsString())
        return std::nullopt;
    return *value->AsString();
}

// An absent key and "0" look the same here, so a caller that must tell them apart asks Contains
// first.
int EntryFields::Integer(const JsonMap& entry, std::string_view key) {
    const JsonValue* value = entry.Find(key);
    return value ? IntegerOf(*value, key) : 0;
}

int EntryFields::Number(const JsonMap& entry, std::string_view key) {
    const auto text = String(entry, key);
    // "12" gives 12; "abc", a list and an absent key give 0.
    return text ? ParseIntAllowingBlanks(*text).value_or(0) : 0;
}

float EntryFields::Decimal(const JsonMap& entry, std::string_view key) {
    const JsonValue* value = entry.Find(key);
    if (!value)
        return 0;
    const std::string& text = TextOf(*value, key);
    if (const auto number = fw::ParseFloat(text))
        return *number;
    throw ContentError(Quoted(key) + " should be a decimal number, not '" + text + "'");
}

bool EntryFields::FlagTrue(const JsonMap& entry, std::string_view key) {
    const auto text = String(entry, key);
    // "True" counts as unset here without any report, whereas Boolean accepts it and throws on
    // text such as "yes".
    return text && *text == "true";
}

bool EntryFields::BooleanOf(const JsonValue& value, std::string_view what) {
    const std::string& text = TextOf(value, what);
    if (EqualsIgnoringCase(text, "true"))
        return true;
    if (EqualsIgnoringCase(text, "false"))
        return false;
    throw ContentError(Quoted(what) + " should be true or false, not '" + text + "'");
}

bool EntryFields::Boolean(const JsonMap& entry, std::string_view key) {
    const JsonValue* value = entry.Find(key);
    return value && BooleanOf(*value, key);
}

// Null covers both an absent key and a value of another kind, so callers that need a map must
// raise the error themselves.
const JsonMap* EntryFields::Map(const JsonMap& entry, std::string_view key) {
    const JsonValue* value = entry.Find(key);
    return value ? value->AsMap() : nullptr;
}

JsonMap* EntryFields::Map(JsonMap& entry, std::string_view key) {
    JsonValue* value = entry.Find(key);
    return value ? value->AsMap() : nullptr;
}

const JsonList* EntryFields::List(const JsonMap& entry, std::string_view key) {
    const JsonValue* value = entry.Find(key);
    return value ? value->AsList() : nullptr;
}

JsonList* EntryFields::List(JsonMap& entry, std::string_view key) {
    JsonValue* value = entry.Find(key);
    return value ? value->AsList() : nullptr;
}

} // namespace kestal
