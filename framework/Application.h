#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace kestal::fw {

// Facts about the app and the system it runs on, and the few requests it can
// make of the system.
class Application {
public:
    // The system's interface language by English name ("English", "Russian",
    // "ChineseSimplified", "ChineseTraditional", "German", "Japanese",
    // "Spanish", "French", ...), "Unknown" when the locale says nothing.
    static std::string SystemLanguage();
    // The two-letter ISO code of the system language ("en"), or "".
    static std::string SystemLanguageCode();
    // "year.month.minor.build".
    static std::string Version();
    static void Quit();
    static bool QuitRequested();
    static bool OpenUrl(std::string_view url);
    // The "file://" address of a path, made absolute, with every byte but
    // letters, digits, "-._~" and "/" percent-encoded: spaces, quotes and
    // names in any script arrive whole, and nothing in a path can reach a
    // shell, since none is ever involved.
    static std::string FileUrl(const std::filesystem::path& path);
    // Shows a folder (or a file in its folder) in the system's file browser,
    // through the address opener.
    static bool OpenFile(const std::filesystem::path& path);
    static std::string Platform();
    static bool IsPlaying() { return true; }
    static bool IsMobilePlatform();

    // Tests and tools replace the system's address opener.
    static void SetUrlOpener(std::function<bool(std::string_view)> opener);
    static void ResetForTests();
};

} // namespace kestal::fw
