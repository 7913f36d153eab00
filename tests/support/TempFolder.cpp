/*
 * Ties a folder's life on disk to an object's.
 */
#include "tests/support/TempFolder.h"

#include <atomic>
#include <random>
#include <unistd.h>

namespace kestal::test {

TempFolder::TempFolder(std::string_view purpose) {
    // One counter for the whole process, atomic so that threads making folders at once get
    // different numbers.
    static std::atomic<unsigned> count{0};
    const std::string name = "kestal-" + std::string(purpose) + "-" + std::to_string(::getpid()) + "-" +
                             std::to_string(count++) + "-" + std::to_string(std::random_device{}());
    _path = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(_path);
}

TempFolder::~TempFolder() {
    // Taking an error_code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

} // namespace kestal::test
