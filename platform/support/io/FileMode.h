#pragma once

#include <cstdint>

namespace kestal::io {

// How a FileStream opens its file. The numbers are those of the common
// stream libraries, so values passed through from elsewhere keep their
// meaning.
enum class FileMode : std::int32_t {
    // A new file; fails when it exists.
    CreateNew = 1,
    // A new file, replacing one that exists.
    Create = 2,
    // An existing file; fails when there is none.
    Open = 3,
    OpenOrCreate = 4,
    // An existing file, emptied.
    Truncate = 5,
    // Writes go to the end; the file is made when missing.
    Append = 6,
};

enum class FileAccess : std::int32_t { Read = 1, Write = 2, ReadWrite = 3 };

} // namespace kestal::io
