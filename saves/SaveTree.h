#pragma once

#include <nlohmann/json.hpp>

namespace kestal {

// The maps of a save as they are built for writing: keys keep the order in
// which they were added, and scalars keep their type so that the text spells
// numbers and booleans as themselves.
using SaveTree = nlohmann::ordered_json;

} // namespace kestal
