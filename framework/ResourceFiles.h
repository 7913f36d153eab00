#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestal::fw {

enum class ResourceRootState { Folder, NotAFolder, Missing };

// The only place that touches resource files. Reads go through SDL's RWops,
// which also read an APK's assets; listing reads the folder here and would
// read a build-time manifest on a device, where assets cannot be listed.
// Paths are relative to the root, '/'-separated and already checked.
class ResourceFiles {
public:
    static std::optional<std::string> Read(const std::filesystem::path& root, std::string_view relative);
    static bool Exists(const std::filesystem::path& root, std::string_view relative);
    static ResourceRootState DescribeRoot(const std::filesystem::path& root);
    // File names (with extension) directly inside the folder, unsorted.
    // Nothing for a folder that is missing or cannot be read.
    static std::vector<std::string> ListFiles(const std::filesystem::path& root, std::string_view folder);
};

} // namespace kestal::fw
