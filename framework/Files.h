#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace kestal::fw {

// Whole-file access for the files the game writes (saves, settings,
// config.ini). Resources are read through Assets instead.
std::optional<std::string> ReadAllText(const std::filesystem::path& path);

// At most the first maxBytes of a file, for files a player may have filled
// with anything; `more` tells whether the file goes on past them.
struct TextStart {
    std::string text;
    bool more = false;
};
std::optional<TextStart> ReadTextStart(const std::filesystem::path& path, std::size_t maxBytes);

// Writes to a temporary file in the same folder, flushes it to disk and
// renames it over the target, so a crash or a full disk leaves either the old
// file or the new one, never half of one. Returns false, with the old file
// untouched, on any failure.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text);

bool FileExists(const std::filesystem::path& path);

// The parts joined by the platform's path rules, starting from the empty path.
std::string JoinPaths(std::initializer_list<std::string_view> parts);
bool DeleteFile(const std::filesystem::path& path);

// Tests simulate a crash between the write and the rename: when the hook
// returns false the write stops there, as if the process had died.
void SetBeforeRenameHookForTests(std::function<bool(const std::filesystem::path& temporary)> hook);

} // namespace kestal::fw
