#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kestal::fw {

// The folder that holds saves, config.ini, the stored settings and the log.
// Resolved once: KESTAL_DATA_DIR when set, else $XDG_DATA_HOME/kestal when
// XDG_DATA_HOME is an absolute path, else ~/.local/share/kestal. A relative
// folder is made absolute against the working folder when it is chosen, so
// later changes of the working folder do not move it. Created on first use.
class PersistentData {
public:
    static std::filesystem::path Folder();
    // Overrides the resolution (the --data-dir option, tests).
    static void SetFolder(std::filesystem::path folder);
    // Why the folder cannot keep the game's files (it cannot be made, is not
    // a folder, or cannot be written), naming it; nothing when it can. Every
    // save and the log would fail there, so start-up reports it.
    static std::optional<std::string> Problem();
    static void ResetForTests();
};

} // namespace kestal::fw
