#pragma once

#include "content/json/JsonValue.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace kestal {

// The local games service's files: JSON read through the game's own reader,
// and every write to a temporary file renamed over the old one, so a crash
// never leaves half a file and a stale temporary file is never read.
namespace LocalServiceFiles {

// The root map of a JSON file; nothing when it is missing, and nothing with
// a warning when it is not a JSON map.
std::optional<JsonMap> ReadMap(const std::filesystem::path& path);
// Creates the file's folder when needed; false, logged, when it fails.
bool Write(const std::filesystem::path& path, std::string_view text);
bool WriteJson(const std::filesystem::path& path, const nlohmann::ordered_json& json);

} // namespace LocalServiceFiles

} // namespace kestal
