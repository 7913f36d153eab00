#pragma once

#include "content/json/JsonValue.h"

#include <optional>
#include <string>

namespace kestal::test {

// A compact rendering of a tree so that expectations fit on one line:
// maps as {k=v;...}, lists as [a|b], strings in quotes, no tree as null.
std::string Render(const JsonValue& value);
std::string Render(const JsonMap& map);
std::string Render(const std::optional<JsonMap>& root);

} // namespace kestal::test
