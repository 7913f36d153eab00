/*
 * Opens a file by turning mode and access into fstream flags, or leaves the stream closed when the
 * mode refuses. A stream opened for writing enters a shared register under a lock, and Close,
 * which the destructor also calls, takes it out again. Failures show in IsOpen and in the results
 * of the calls, as the fstream's exceptions are left off.
 */
#include "platform/support/io/FileStream.h"

#include <mutex>
#include <unordered_set>
#include <utility>

namespace kestal::io {

namespace {

// Streams are held by address, so one must not move while registered; FileStream can be neither
// copied nor moved.
struct WritingStreams {
    std::mutex mutex;
    std::unordered_set<const FileStream*> streams;
};

WritingStreams& Register() {
    static WritingStreams writing;
    return writing;
}

bool Writes(FileAccess access) {
    return access == FileAccess::Write || access == FileAccess::ReadWrite;
}
bool Reads(FileAccess access) {
    return access == FileAccess::Read || access == FileAccess::ReadWrite;
}

// The stream flags of a mode, or nothing when the mode refuses this file
// (it exists or does not, as the mode demands) or this access.
std::optional<std::ios::openmode> OpenModeOf(const std::filesystem::path& path, FileMode mode,
                                             FileAccess access) {
    // With an error code, a failed check counts as "does not exist" instead of throwing.
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    std::ios::openmode flags = std::ios::binary;
    if (Reads(access))
        flags |= std::ios::in;
    if (Writes(access))
        flags |= std::ios::out;
    switch (mode) {
    case FileMode::CreateNew:
        if (exists || !Writes(access))
            return std::nullopt;
        return flags | std::ios::out | std::ios::trunc;
    case FileMode::Create:
        if (!Writes(access))
            return std::nullopt;
        return flags | std::ios::trunc;
    case FileMode::Open:
        if (!exists)
            return std::nullopt;
        // Writing into an existing file without emptying it needs both ways.
        return flags | std::ios::in;
    case FileMode::OpenOrCreate:
        if (!exists && !Writes(access))
            return std::nullopt;
        // An existing file opened for Write gets in and out together, which keeps its bytes; out
        // alone would empty it. A missing one needs trunc, as in and out together don't create a
        // file, and the test above has made sure that out is set.
        return exists ? flags | std::ios::in : flags | std::ios::trunc;
    case FileMode::Truncate:
        if (!exists || !Writes(access))
            return std::nullopt;
        return flags | std::ios::trunc;
    case FileMode::Append:
        // Append goes with Write alone; Read and ReadWrite are refused.
        if (access != FileAccess::Write)
            return std::nullopt;
        return flags | std::ios::app;
    }
    return std::nullopt;
}

} // namespace

FileStream::FileStream(std::filesystem::path path, FileMode mode, FileAccess access)
    : _path(std::move(path)), _access(access) {
    if (const std::optional<std::ios::openmode> flags = OpenModeOf(_path, mode, access))
        _stream.open(_path, *flags);
    // Registered only once the file is open, so a refused or failed opening never counts as
    // writing.
    if (_stream.is_open() && Writes(access)) {
        std::lock_guard lock(Register().mutex);
        Register().streams.insert(this);
        _registered = true;
    }
}

FileStream::~FileStream() {
    Close();
}

bool FileStream::IsOpen() const {
    return _stream.is_open();
}

bool FileStream::CanRead() const {
    return IsOpen() && Reads(_access);
}

bool FileStream::CanWrite() const {
    return IsOpen() && Writes(_access);
}

bool FileStream::Write(std::string_view bytes) {
    if (!CanWrite())
        return false;
    _stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // True means the stream took the bytes; they may still be in its buffer until Flush or Close.
    return static_cast<bool>(_stream);
}

std::string FileStream::Read(std::size_t count) {
    std::string bytes;
    if (!CanRead())
        return bytes;
    bytes.resize(count);
    _stream.read(bytes.data(), static_cast<std::streamsize>(count));
    // Cut to what was really read: asking for 10 bytes with 4 left gives a string of 4.
    bytes.resize(static_cast<std::size_t>(_stream.gcount()));
    // A short read sets the end and fail flags, and without this reset the next Read or Write
    // would fail.
    _stream.clear();
    return bytes;
}

bool FileStream::Flush() {
    return CanWrite() && static_cast<bool>(_stream.flush());
}

void FileStream::Close() {
    if (_stream.is_open())
        _stream.close();
    // The stream leaves the register after the file is closed, so IsWriting stays true while the
    // last bytes go out. The exchange makes a second Close skip this.
    if (std::exchange(_registered, false)) {
        std::lock_guard lock(Register().mutex);
        Register().streams.erase(this);
    }
}

bool FileStream::IsWriting() {
    std::lock_guard lock(Register().mutex);
    return !Register().streams.empty();
}

} // namespace kestal::io
