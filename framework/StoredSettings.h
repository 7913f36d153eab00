#pragma once

#include <string>
#include <string_view>

namespace kestal::fw {

// Small typed preferences (volumes, culture, counters) kept in
// "settings.json" in the persistent-data folder. Each set rewrites the file
// atomically, so a value survives a crash right after it was set. Reading a
// key with a type other than the stored one gives the default.
class StoredSettings {
public:
    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool Has(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the file now if anything changed since the last write.
    static void Save();

    // Forgets the values in memory; the next read loads the file again from
    // the (possibly new) persistent-data folder, as a restart would.
    static void ResetForTests();
};

} // namespace kestal::fw
