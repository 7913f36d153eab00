/*
 * Answers questions about the system from the locale variables, SDL and the build, and asks the
 * system to open addresses. A locale name is cut down to a two-letter code, which a table turns
 * into an English name. OpenFile goes through FileUrl and OpenUrl, so an installed opener receives
 * files as well. Quit only sets a flag, which the running loop has to poll.
 */
#include "framework/Application.h"

#include "framework/Log.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <utility>

#ifndef KESTAL_VERSION
#define KESTAL_VERSION "0.0.0.0"
#endif

namespace kestal::fw {

namespace {

// Atomic, so one thread may ask to quit while another polls.
std::atomic<bool> quitRequested = false;
std::function<bool(std::string_view)> urlOpener;

// The size must match the list: a larger one would leave blank entries, and an empty code would
// match those instead of giving "Unknown".
constexpr std::array<std::pair<std::string_view, std::string_view>, 24> languageNames{{
    {"ar", "Arabic"},    {"cs", "Czech"},   {"da", "Danish"},     {"de", "German"},
    {"el", "Greek"},     {"en", "English"}, {"es", "Spanish"},    {"fi", "Finnish"},
    {"fr", "French"},    {"he", "Hebrew"},  {"hu", "Hungarian"},  {"it", "Italian"},
    {"ja", "Japanese"},  {"ko", "Korean"},  {"nl", "Dutch"},      {"no", "Norwegian"},
    {"nb", "Norwegian"}, {"pl", "Polish"},  {"pt", "Portuguese"}, {"ru", "Russian"},
    {"sv", "Swedish"},   {"tr", "Turkish"}, {"uk", "Ukrainian"},  {"zh", "ChineseSimplified"},
}};

// "ru_RU.UTF-8" from the first locale variable that names a real language.
std::string LocaleName() {
    // LC_ALL outranks LC_MESSAGES, which outranks LANG, as in POSIX; an empty value counts as
    // unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0')
            continue;
        std::string_view name(value);
        if (name == "C" || name == "POSIX" || name.starts_with("C."))
            continue;
        // LANGUAGE may hold a list such as "de:fr", of which only "de" is kept; with no colon the
        // whole value stays.
        return std::string(name.substr(0, name.find(':')));
    }
    return "";
}

// The match is case-sensitive and finds the marker anywhere: "zh_TW.UTF-8" and "zh-Hant" both
// count.
bool IsTraditionalChinese(std::string_view locale) {
    for (std::string_view marker : {"TW", "HK", "MO", "Hant"}) {
        if (locale.find(marker) != std::string_view::npos)
            return true;
    }
    return false;
}

} // namespace

std::string Application::SystemLanguageCode() {
    auto locale = LocaleName();
    // "ru_RU.UTF-8" is cut at the underscore to "ru"; a bare "en" has no separator and is kept
    // whole.
    auto code = locale.substr(0, std::min(locale.find_first_of("_.@-"), locale.size()));
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    // A longer code such as "fil" gives an empty string, which SystemLanguage reports as
    // "Unknown".
    return code.size() == 2 ? code : "";
}

std::string Application::SystemLanguage() {
    auto code = SystemLanguageCode();
    if (code == "zh" && IsTraditionalChinese(LocaleName()))
        return "ChineseTraditional";
    for (const auto& [iso, name] : languageNames) {
        if (iso == code)
            return std::string(name);
    }
    return "Unknown";
}

std::string Application::Version() {
    return KESTAL_VERSION;
}

void Application::Quit() {
    quitRequested = true;
}

bool Application::QuitRequested() {
    return quitRequested;
}

bool Application::OpenUrl(std::string_view url) {
    if (urlOpener)
        return urlOpener(url);
    // SDL needs null-terminated text, which a string_view does not promise, hence the copy.
    std::string address(url);
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log(MessageLevel::Warning, "Could not open " + address + ": " + SDL_GetError());
        return false;
    }
    return true;
}

std::string Application::FileUrl(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        absolute = path;
    std::string url = "file://";
    for (const char character : absolute.generic_string()) {
        // Where char is signed, a byte above 0x7F would be negative and index outside hex without
        // this cast.
        const auto byte = static_cast<unsigned char>(character);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                           byte == '~' || byte == '/';
        if (plain) {
            url += character;
        } else {
            constexpr std::string_view hex = "0123456789ABCDEF";
            url += '%';
            // High four bits first, then the low four: a space, byte 0x20, becomes "%20".
            url += hex[byte >> 4];
            url += hex[byte & 0x0F];
        }
    }
    return url;
}

bool Application::OpenFile(const std::filesystem::path& path) {
    return OpenUrl(FileUrl(path));
}

std::string Application::Platform() {
    return SDL_GetPlatform();
}

bool Application::IsMobilePlatform() {
    auto platform = Platform();
    return platform == "Android" || platform == "iOS";
}

// An empty function brings back the SDL opener.
void Application::SetUrlOpener(std::function<bool(std::string_view)> opener) {
    urlOpener = std::move(opener);
}

void Application::ResetForTests() {
    quitRequested = false;
    urlOpener = nullptr;
}

} // namespace kestal::fw
