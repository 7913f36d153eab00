#pragma once

#include "framework/Component.h"
#include "framework/Signal.h"
#include "framework/gfx/Colour.h"
#include "framework/gfx/FontAsset.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestal {

// The current culture: chosen when the app's one manager is created, switched
// on request (remembered in stored settings) and announced to every localised
// widget. The manager also hands out each text style's typeface for a culture.
// It lives on a persistent object of the shared scene; the culture itself is
// the string table's, so the static calls work with or without a manager.
class LanguageManager : public fw::Component {
public:
    static constexpr const char* CULTURE = "Culture";

    enum class eLanguage { en = 0, ru = 1, zh = 2, de = 3, jp = 4, es = 5, fr = 6, maxLanguages = 7 };
    enum class eFontStyle { BodyText = 0, Heading = 1, Button = 2, Numbers = 3, FontStyleCount = 4 };

    // One text style's typefaces by script. Any may be empty.
    struct FontStyle {
        eFontStyle fontStyle = eFontStyle::BodyText;
        std::shared_ptr<const fw::FontAsset> fontCJK;
        std::shared_ptr<const fw::FontAsset> fontJP;
        std::shared_ptr<const fw::FontAsset> fontRu;
        std::shared_ptr<const fw::FontAsset> fontEn;
    };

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

    // The manager that came first, or null before one is created (and once
    // it is destroyed).
    static LanguageManager* Instance();

    // The four styles with the shipped typefaces: DejaVu Sans for Latin and
    // Cyrillic, Noto Sans CJK with Chinese or Japanese glyph forms.
    static std::vector<FontStyle> DefaultFontStyles();

    // The first manager becomes the instance and makes its object outlive
    // scene loads. A later one logs an error and has its object destroyed,
    // yet still starts the culture up, so a stray manager is harmless.
    void OnCreate() override;

    // The style's typeface for the culture: the CJK face for "cjk", "ko", "zh"
    // and "zh-hans", the Japanese one for "jp", the Cyrillic one for "ru", the
    // Latin one otherwise. Null when that slot (or the style) is empty.
    std::shared_ptr<const fw::FontAsset> GetFont(eFontStyle fs, std::string_view culture) const;

    // Each of the first four entries of fontStyles is made the style of its
    // place, whatever the scene wrote.
    void FixFontStyleSlots();

    // Set by whoever builds the manager's object, before it is created.
    std::vector<FontStyle> fontStyles = DefaultFontStyles();
    // The text colours of high-contrast mode.
    fw::Colour highContrastLight = fw::Colour::White();
    fw::Colour highContrastDark = fw::Colour::Black();

    static void ResetForTests();

private:
    static void LoadStartCulture();
};

} // namespace kestal
