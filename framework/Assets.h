#pragma once

#include "framework/ResourceFiles.h"

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestal::fw {

struct TextAsset {
    std::string name; // file name without extension
    std::string text;
};

// Resources by path without extension, relative to the resource root
// ("jsonFiles/content/core/elements"). Text resources are .json, .csv or
// .txt files. A missing resource reads as empty without a log line, because
// callers probe for optional files; a path that tries to leave the root
// (absolute, "..", a backslash or a NUL) is refused with a warning.
class Assets {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    static ResourceRootState DescribeRoot();

    static std::optional<std::string> Text(std::string_view path);
    static bool Exists(std::string_view path);
    // Text files directly inside the folder (not below it), by name in
    // ordinal order, so content order never depends on the file system.
    static std::vector<TextAsset> ListTexts(std::string_view folder);
    // Whether the folder directly holds a text file, without reading any.
    static bool HasTexts(std::string_view folder);
    // Drops a cached text once its reader is done with it.
    static void Release(std::string_view path);
    // The file for a resource of another kind (images, sounds): the first
    // extension, tried in order, that exists.
    static std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                         std::initializer_list<std::string_view> extensions);

    // True when the relative resource path stays inside the root.
    static bool IsSafePath(std::string_view path);

    static void ResetForTests();
};

} // namespace kestal::fw
