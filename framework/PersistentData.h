#pragma once

#include <filesystem>

namespace kestal::fw {

// The folder that holds saves, config.ini, the stored settings and the log.
// Resolved once: KESTAL_DATA_DIR when set, else $XDG_DATA_HOME/kestal when
// XDG_DATA_HOME is an absolute path, else ~/.local/share/kestal. Created on
// first use.
class PersistentData {
public:
    static std::filesystem::path Folder();
    // Overrides the resolution (the --data-dir option, tests).
    static void SetFolder(std::filesystem::path folder);
    static void ResetForTests();
};

} // namespace kestal::fw
