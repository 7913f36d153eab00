/*
 * Reads, checks and lists files below a root folder, keeping no state between calls. The relative
 * path is joined to the root and the result is checked with std::filesystem before SDL reads any
 * bytes. A path that is not there comes back as nullopt, false, Missing or an empty list,
 * depending on the call.
 */
#include "framework/ResourceFiles.h"

#include <SDL.h>

namespace kestal::fw {

namespace {

std::filesystem::path Join(const std::filesystem::path& root, std::string_view relative) {
    // Joining an empty path would add a trailing separator, so the root is returned unchanged.
    return relative.empty() ? root : root / std::filesystem::path(relative);
}

} // namespace

std::optional<std::string> ResourceFiles::Read(const std::filesystem::path& root, std::string_view relative) {
    auto path = Join(root, relative);
    std::error_code error;
    // Folders are turned down here as well as missing paths.
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr)
        return std::nullopt;
    std::string text;
    Sint64 size = SDL_RWsize(file);
    // An empty file yields an empty string, which callers can tell from nullopt.
    if (size > 0) {
        text.resize(static_cast<size_t>(size));
        size_t read = SDL_RWread(file, text.data(), 1, text.size());
        // Cuts the text to what arrived: 60 bytes read of 100 leave a length of 60.
        text.resize(read);
    }
    SDL_RWclose(file);
    return text;
}

bool ResourceFiles::Exists(const std::filesystem::path& root, std::string_view relative) {
    std::error_code error;
    return std::filesystem::is_regular_file(Join(root, relative), error);
}

ResourceRootState ResourceFiles::DescribeRoot(const std::filesystem::path& root) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(root, error);
    if (!std::filesystem::exists(status))
        return ResourceRootState::Missing;
    return std::filesystem::is_directory(status) ? ResourceRootState::Folder : ResourceRootState::NotAFolder;
}

std::vector<std::string> ResourceFiles::ListFiles(const std::filesystem::path& root,
                                                  std::string_view folder) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(Join(root, folder), error);
    if (error)
        return names;
    for (const auto& entry : it) {
        // Subfolders are skipped, and their contents are not searched.
        if (entry.is_regular_file(error))
            names.push_back(entry.path().filename().string());
    }
    return names;
}

} // namespace kestal::fw
