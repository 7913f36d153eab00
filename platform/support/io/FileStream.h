#pragma once

#include "platform/support/io/FileMode.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace kestal::io {

// A file opened in a FileMode. While a stream is open for writing it is in
// the app's register of writing streams, so any code (the app about to
// close, say) can ask whether a write is under way; the register is shared
// by every thread. Closing is safe any number of times, and a stream that
// goes out of scope is closed and leaves the register.
class FileStream {
public:
    FileStream(std::filesystem::path path, FileMode mode, FileAccess access);
    ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // False when the file could not be opened in that mode.
    bool IsOpen() const;
    bool CanRead() const;
    bool CanWrite() const;
    const std::filesystem::path& Name() const { return _path; }

    bool Write(std::string_view bytes);
    // Up to count bytes from the current position; fewer at the end.
    std::string Read(std::size_t count);
    bool Flush();
    void Close();

    // Some stream is open for writing.
    static bool IsWriting();

private:
    std::filesystem::path _path;
    FileAccess _access;
    std::fstream _stream;
    bool _registered = false;
};

} // namespace kestal::io
