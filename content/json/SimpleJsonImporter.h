#pragma once

#include "content/json/JsonValue.h"
#include "content/json/SimpleJsonException.h"

#include <optional>
#include <string_view>

namespace kestal {

// Reads every JSON text of the game: content files and their overlays,
// saves and the cloud copy. It is lenient in what it accepts (bare words,
// trailing commas, no typed scalars) but refuses, with one
// SimpleJsonException listing every warning, a text that has anything
// irregular in it. Nesting and size are capped so that a hostile save can
// neither exhaust the stack nor the memory.
class SimpleJsonImporter {
public:
    // The root map, or nullopt for an empty or blank text and for an empty
    // top-level list. A non-empty top-level list comes back under the key
    // "SimpleJSON". With caseInsensitive every key at every depth is
    // lower-cased; values keep their case.
    static std::optional<JsonMap> Import(std::string_view json, bool caseInsensitive);
};

} // namespace kestal
