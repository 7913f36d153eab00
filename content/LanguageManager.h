#pragma once

#include "framework/Signal.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kestal {

// The current culture: chosen at start-up, switched on request (remembered in
// stored settings) and announced to every localised widget.
class LanguageManager {
public:
    static constexpr const char* CULTURE = "Culture";

    enum class eLanguage { en = 0, ru = 1, zh = 2, de = 3, jp = 4, es = 5, fr = 6, maxLanguages = 7 };
    enum class eFontStyle { BodyText = 0, Heading = 1, Button = 2, Numbers = 3, FontStyleCount = 4 };

    // The culture codes the string table carries, in column order.
    static constexpr std::array<std::string_view, 7> SupportedCultures = {"en", "ru", "zh-hans", "de",
                                                                          "jp", "es", "fr"};
    static bool IsSupportedCulture(std::string_view culture);

    // The start culture: the system language, else the interface's ISO code,
    // else "en"; a stored culture overrides that and config.ini overrides
    // everything. A stored culture the table does not carry gives "en".
    static std::string ChooseStartCulture(std::string_view systemLanguage, std::string_view isoCode,
                                          const std::optional<std::string>& storedCulture,
                                          const std::optional<std::string>& configCulture);

    // Chooses the start culture from the system, stored settings and
    // config.ini, loads it and announces it.
    static void StartUp();

    // Stores the culture, loads it and announces it. An unsupported code loads
    // "en" and is not stored, so a bad value can never blank the interface.
    static void SetLanguage(std::string_view lang);

    // Runs every subscriber once, in subscription order.
    static void LanguageChangeHasOccurred();
    static fw::Signal<>& LanguageChanged();

    static void ResetForTests();
};

} // namespace kestal
