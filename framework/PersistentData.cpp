/*
 * Chooses the data folder once, remembers it, and can test whether it is usable. SetFolder stores
 * a choice directly; otherwise the first call of Folder resolves one from the environment, and a
 * mutex guards the stored path. Problem gets the path from Folder, then checks existence, kind and
 * writing in that order, so its message names the first obstacle.
 */
#include "framework/PersistentData.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <unistd.h>

namespace kestal::fw {

namespace {

std::mutex folderMutex;
// Empty until Folder or SetFolder fills it; after that the environment is not consulted again
// until ResetForTests.
std::optional<std::filesystem::path> chosenFolder;

std::optional<std::filesystem::path> FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::filesystem::path(value);
}

std::filesystem::path Absolute(std::filesystem::path folder) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    return error ? folder : absolute;
}

std::filesystem::path ResolveFolder() {
    // Used as given, with no "kestal" subfolder added, unlike the choices below.
    if (auto explicitFolder = FromEnvironment("KESTAL_DATA_DIR"))
        return Absolute(*explicitFolder);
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
    // Runs on every call, so a folder deleted meanwhile is made again. A failure is not reported
    // here; the path is returned regardless, and Problem gives the reason.
    std::filesystem::create_directories(*chosenFolder, error);
    return *chosenFolder;
}

void PersistentData::SetFolder(std::filesystem::path folder) {
    std::lock_guard lock(folderMutex);
    // Creates nothing yet; the next call of Folder does.
    chosenFolder = Absolute(std::move(folder));
}

namespace {

// Creating a file is the only sure test: permissions, a read-only mount and
// the user the game runs as all decide it.
std::optional<std::string> WriteFailure(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / ".kestal-write-check";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::strerror(errno);
    // Writes a real byte because a full disk may still allow an empty file to be created.
    const bool written = ::write(fd, "k", 1) == 1;
    // Saved at once, since close and unlink may overwrite errno.
    const int writeError = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written)
        return std::strerror(writeError);
    return std::nullopt;
}

} // namespace

std::optional<std::string> PersistentData::Problem() {
    // Folder takes the mutex itself, so it must not be held here.
    const std::filesystem::path folder = Folder();
    const std::string named = "The data folder \"" + folder.string() + "\"";
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    if (!std::filesystem::exists(status)) {
        // Folder has already tried this and dropped the error; trying again recovers the reason
        // for the message.
        std::filesystem::create_directories(folder, error);
        return named + " cannot be made: " + (error ? error.message() : "it is missing");
    }
    if (!std::filesystem::is_directory(status))
        return named + " is not a folder";
    if (const auto failure = WriteFailure(folder))
        return named + " cannot be written: " + *failure;
    return std::nullopt;
}

void PersistentData::ResetForTests() {
    std::lock_guard lock(folderMutex);
    chosenFolder.reset();
}

} // namespace kestal::fw
