#pragma once

#include "content/json/JsonValue.h"
#include "content/model/LegacyEventRecordId.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestal {

// Reading the values of a parsed save, where every scalar is text. Each
// reader is forgiving in the same way: a missing key or a value of the wrong
// shape reads as absent, never as a crash.
namespace SaveValues {

std::optional<std::string> StringOf(const JsonMap& map, std::string_view key);
// 0 when absent or not a decimal integer in range.
int IntOf(const JsonMap& map, std::string_view key);
// Nothing when absent or not a finite decimal number.
std::optional<float> FloatOf(const JsonMap& map, std::string_view key);
// True only for "true" in any case.
bool BoolOf(const JsonMap& map, std::string_view key);
// Null when absent or not a map.
const JsonMap* MapOf(const JsonMap& map, std::string_view key);

// The same readings of a value already found (null when absent), for a
// reader that visits a map's members once instead of looking up each key.
std::optional<std::string> StringIn(const JsonValue* value);
int IntIn(const JsonValue* value);
std::optional<float> FloatIn(const JsonValue* value);
bool BoolIn(const JsonValue* value);
const JsonMap* MapIn(const JsonValue* value);

// A recipe id, or nothing for "", "null" and "NULL": saves written before
// null values were left out spelled an absent recipe that way.
std::optional<std::string> RecipeIdOf(const JsonMap& map, std::string_view key);

// The entries whose keys are positive whole numbers, in ascending order of
// that number ("2" before "10"); other keys are left out.
std::vector<std::pair<int, const JsonValue*>> NumberedEntries(const JsonMap& map);

// A record's exact name or its number 0..8; throws std::runtime_error for
// anything else.
LegacyEventRecordId RecordIdOf(std::string_view key);

} // namespace SaveValues

} // namespace kestal
