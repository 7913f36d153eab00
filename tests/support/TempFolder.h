#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kestal::test {

// A fresh folder under the system's temporary folder, removed with its
// contents when this goes. The name carries the process id, a count and a
// random part, so parallel test programs, and the fixtures of one program,
// never share a folder.
class TempFolder {
public:
    // purpose becomes part of the name, to tell the folders apart.
    explicit TempFolder(std::string_view purpose = "test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace kestal::test
