#pragma once

#include <optional>
#include <string>

namespace kestal {

// The switches of config.ini in the persistent-data folder, read once on first
// use. A missing file is created holding "skiplogo=0".
class Config {
public:
    static Config& Instance();

    // Plain case-sensitive substring tests over the file's first 64 KB.
    void Read();
    // Nothing to write; safe from the save worker thread.
    void Write() {}

    bool skiplogo = false;
    int verbosity = 0;
    bool cobalt = false;
    std::optional<std::string> culture;
    std::string persistentDataPath;

    static void ResetForTests();
};

} // namespace kestal
