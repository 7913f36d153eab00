#include "framework/PersistentData.h"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace kestal::fw {

namespace {

std::mutex folderMutex;
std::optional<std::filesystem::path> chosenFolder;

std::optional<std::filesystem::path> FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::filesystem::path(value);
}

std::filesystem::path ResolveFolder() {
    if (auto explicitFolder = FromEnvironment("KESTAL_DATA_DIR"))
        return *explicitFolder;
    // The XDG rules say a relative value is invalid and must be ignored.
    if (auto xdg = FromEnvironment("XDG_DATA_HOME"); xdg && xdg->is_absolute())
        return *xdg / "kestal";
    if (auto home = FromEnvironment("HOME"))
        return *home / ".local" / "share" / "kestal";
    return std::filesystem::temp_directory_path() / "kestal";
}

} // namespace

std::filesystem::path PersistentData::Folder() {
    std::lock_guard lock(folderMutex);
    if (!chosenFolder)
        chosenFolder = ResolveFolder();
    std::error_code error;
    std::filesystem::create_directories(*chosenFolder, error);
    return *chosenFolder;
}

void PersistentData::SetFolder(std::filesystem::path folder) {
    std::lock_guard lock(folderMutex);
    chosenFolder = std::move(folder);
}

void PersistentData::ResetForTests() {
    std::lock_guard lock(folderMutex);
    chosenFolder.reset();
}

} // namespace kestal::fw
