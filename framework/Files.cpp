/*
 * Reads files whole or in part, and replaces them by way of a temporary file. A write holds one
 * mutex while it fills and syncs the ".tmp" file, renames it over the target and syncs the folder.
 * File errors come back as false or an empty optional.
 */
#include "framework/Files.h"

#include "framework/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unistd.h>

namespace kestal::fw {

namespace {

// One writer at a time: the temporary file's name is fixed per target, so
// a stale one left by a crash is simply overwritten next time.
std::mutex writeMutex;
// Guarded by writeMutex and called with it held, so a hook must not write through
// WriteFileAtomically or set another hook: the mutex is not recursive.
std::function<bool(const std::filesystem::path&)> beforeRenameHook;

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        // write may take fewer bytes than offered: if 4 of 10 are taken, the loop goes on with the
        // other 6.
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            // A signal arrived before anything was written, so the same bytes are tried again.
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool WriteAndSync(const std::filesystem::path& path, std::string_view text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // The data must reach the disk before the rename does, or a crash could leave the target's
    // name on an incomplete file.
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // close comes first in the test so that the descriptor is released even after a failed write;
    // its own error counts as a failure too.
    return ::close(fd) == 0 && ok;
}

// Makes the rename itself durable; failure here is not worth failing the
// write for, since the new file is already in place.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name such as "config.ini" has an empty parent path, which stands for the current
    // folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::optional<std::string> ReadAllText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    // An empty file inserts nothing and sets the fail bit on the string stream. That bit is not
    // tested, so the result is an empty string and not nullopt.
    text << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(text).str();
}

std::optional<TextStart> ReadTextStart(const std::filesystem::path& path, std::size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // One byte past the limit tells a file of exactly the limit from a longer one.
    TextStart start;
    start.text.resize(maxBytes + 1);
    in.read(start.text.data(), static_cast<std::streamsize>(start.text.size()));
    // A file shorter than the buffer sets the fail and end bits, which is normal here; only the
    // bad bit means an error.
    if (in.bad())
        return std::nullopt;
    start.text.resize(static_cast<std::size_t>(in.gcount()));
    // With maxBytes 4, a 4-byte file yields 4 bytes and is complete, while a 6-byte file yields 5,
    // is cut to 4 and sets more.
    if (start.text.size() > maxBytes) {
        start.text.resize(maxBytes);
        start.more = true;
    }
    return start;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text) {
    std::lock_guard lock(writeMutex);
    std::filesystem::path temporary = path;
    // Appends to the whole name, "a.json" to "a.json.tmp", which keeps the file in the target's
    // folder.
    temporary += ".tmp";
    if (!WriteAndSync(temporary, text)) {
        Log(MessageLevel::Warning, "Could not write " + temporary.string() + ": " + std::strerror(errno));
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    // The temporary file stays behind, as it would after a real crash.
    if (beforeRenameHook && !beforeRenameHook(temporary))
        return false;
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        Log(MessageLevel::Warning, "Could not replace " + path.string() + ": " + error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

bool FileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::string JoinPaths(std::initializer_list<std::string_view> parts) {
    // An absolute part discards what came before it: "a" and "/b" give "/b".
    std::filesystem::path joined;
    for (const std::string_view part : parts)
        joined /= std::filesystem::path(part);
    return joined.string();
}

bool DeleteFile(const std::filesystem::path& path) {
    std::error_code error;
    // False means that nothing was removed, whether the file was missing or the removal failed.
    return std::filesystem::remove(path, error);
}

void SetBeforeRenameHookForTests(std::function<bool(const std::filesystem::path&)> hook) {
    std::lock_guard lock(writeMutex);
    beforeRenameHook = std::move(hook);
}

} // namespace kestal::fw
