/*
 * Picks a culture, has LanguageTable load its texts and then emits one shared signal so that
 * subscribers can refresh. Both the start path and SetLanguage follow that order: load first,
 * announce second. The signal and the reference to the first manager are function-level statics,
 * so the static calls need no manager object. The component part adds the typefaces, which are
 * looked up by a style's position in fontStyles.
 */
#include "content/language/LanguageManager.h"

#include "content/language/LanguageTable.h"
#include "content/services/Config.h"
#include "framework/Application.h"
#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/Ref.h"
#include "framework/StoredSettings.h"

#include <algorithm>
#include <utility>

namespace kestal {

namespace {

// Held by pointer so that ResetForTests can swap in a fresh signal, which drops every subscriber
// at once. A reference taken from LanguageChanged is valid only until then.
std::unique_ptr<fw::Signal<>>& LanguageChangedSignal() {
    static auto signal = std::make_unique<fw::Signal<>>();
    return signal;
}

// Weak, so the instance reads as gone once its object is destroyed.
fw::Ref<LanguageManager>& SharedInstance() {
    static fw::Ref<LanguageManager> instance;
    return instance;
}

// Names must match exactly. One that is not listed, "English" included, gives "", which tells
// ChooseStartCulture to try the ISO code instead.
std::string FromSystemLanguage(std::string_view systemLanguage) {
    static constexpr std::pair<std::string_view, std::string_view> byName[] = {
        {"Chinese", "zh-hans"},
        {"ChineseSimplified", "zh-hans"},
        {"ChineseTraditional", "zh-hans"},
        {"French", "fr"},
        {"German", "de"},
        {"Japanese", "jp"},
        {"Spanish", "es"},
        {"Russian", "ru"},
    };
    for (const auto& [name, culture] : byName)
        if (name == systemLanguage)
            return std::string(culture);
    return "";
}

// This is the last fallback, so it returns a culture for any input. The ISO code "ja" becomes the
// table's own "jp", and a longer code such as "zh-CN" matches nothing and gives "en".
std::string FromIsoCode(std::string_view isoCode) {
    static constexpr std::pair<std::string_view, std::string_view> byCode[] = {
        {"zh", "zh-hans"}, {"ru", "ru"}, {"de", "de"}, {"ja", "jp"}, {"es", "es"}, {"fr", "fr"},
    };
    for (const auto& [code, culture] : byCode)
        if (code == isoCode)
            return std::string(culture);
    return "en";
}

} // namespace

bool LanguageManager::IsSupportedCulture(std::string_view culture) {
    return std::find(SupportedCultures.begin(), SupportedCultures.end(), culture) != SupportedCultures.end();
}

// Each later source overwrites the earlier choice. With "German", a stored "fr" and no config
// value the result is "fr"; a stored "ko" would give "en", not "de". The config value is taken as
// given, without the support test.
std::string LanguageManager::ChooseStartCulture(std::string_view systemLanguage, std::string_view isoCode,
                                                const std::optional<std::string>& storedCulture,
                                                const std::optional<std::string>& configCulture) {
    std::string choice = FromSystemLanguage(systemLanguage);
    if (choice.empty())
        choice = FromIsoCode(isoCode);
    if (storedCulture)
        choice = IsSupportedCulture(*storedCulture) ? *storedCulture : "en";
    if (configCulture)
        choice = *configCulture;
    return choice;
}

void LanguageManager::StartUp() {
    LoadStartCulture();
    LanguageChangeHasOccurred();
}

void LanguageManager::LoadStartCulture() {
    std::optional<std::string> stored;
    if (fw::StoredSettings::Has(CULTURE))
        stored = fw::StoredSettings::GetString(CULTURE);
    // This only reports the bad value. ChooseStartCulture still receives it and replaces it with
    // "en" itself, unless the config decides.
    if (stored && !IsSupportedCulture(*stored))
        fw::GameLog::Log("Ignoring the stored culture '" + *stored +
                             "', which the string table does not carry",
                         fw::MessageLevel::Warning);
    const std::string culture =
        ChooseStartCulture(fw::Application::SystemLanguage(), fw::Application::SystemLanguageCode(), stored,
                           Config::Instance().culture);
    LanguageTable::LoadCulture(culture);
}

// In the unsupported case the stored setting keeps its earlier value, so the next start goes back
// to that culture rather than to "en".
void LanguageManager::SetLanguage(std::string_view lang) {
    if (IsSupportedCulture(lang)) {
        fw::StoredSettings::SetString(CULTURE, lang);
        LanguageTable::LoadCulture(lang);
    } else {
        fw::GameLog::Log("Unsupported culture '" + std::string(lang) + "'; using en",
                         fw::MessageLevel::Warning);
        LanguageTable::LoadCulture("en");
    }
    // Must come after the load: a subscriber that reads LanguageTable while being notified would
    // otherwise get the previous culture's texts.
    LanguageChangeHasOccurred();
}

void LanguageManager::LanguageChangeHasOccurred() {
    LanguageChanged().Emit();
}

fw::Signal<>& LanguageManager::LanguageChanged() {
    return *LanguageChangedSignal();
}

LanguageManager* LanguageManager::Instance() {
    return SharedInstance().Get();
}

std::vector<LanguageManager::FontStyle> LanguageManager::DefaultFontStyles() {
    std::vector<FontStyle> styles;
    // The initialiser follows the field order CJK, Japanese, Russian, English, so the Latin face
    // fills the last two. Entry i must be style i, because GetFont indexes by position.
    for (int style = 0; style < static_cast<int>(eFontStyle::FontStyleCount); ++style)
        styles.push_back({static_cast<eFontStyle>(style), fw::FontAsset::SimplifiedChinese(),
                          fw::FontAsset::Japanese(), fw::FontAsset::Latin(), fw::FontAsset::Latin()});
    return styles;
}

void LanguageManager::OnCreate() {
    if (Instance() == nullptr) {
        SharedInstance() = this;
        Owner().MarkPersistent();
    } else {
        fw::GameLog::Log("More than one instance of LanguageManager created!", fw::MessageLevel::Error);
        Owner().Destroy();
    }
    LoadStartCulture();
    FixFontStyleSlots();
    LanguageChangeHasOccurred();
}

// The lookup trusts the position and never reads the entry's fontStyle field. A scene that
// supplies fewer entries than styles gets null for the rest.
std::shared_ptr<const fw::FontAsset> LanguageManager::GetFont(eFontStyle fs, std::string_view culture) const {
    const auto index = static_cast<std::size_t>(fs);
    if (index >= fontStyles.size())
        return nullptr;
    const FontStyle& style = fontStyles[index];
    if (culture == "cjk" || culture == "ko" || culture == "zh" || culture == "zh-hans")
        return style.fontCJK;
    if (culture == "jp")
        return style.fontJP;
    if (culture == "ru")
        return style.fontRu;
    return style.fontEn;
}

// The smaller of the two counts bounds the loop, so a short list is not overrun and entries past
// the fourth keep the style they were given.
void LanguageManager::FixFontStyleSlots() {
    const std::size_t fixed =
        std::min(fontStyles.size(), static_cast<std::size_t>(eFontStyle::FontStyleCount));
    for (std::size_t i = 0; i < fixed; ++i)
        fontStyles[i].fontStyle = static_cast<eFontStyle>(i);
}

// The loaded texts and target culture belong to LanguageTable and survive this; its own
// ResetForTests clears them.
void LanguageManager::ResetForTests() {
    LanguageChangedSignal() = std::make_unique<fw::Signal<>>();
    SharedInstance().Reset();
}

} // namespace kestal
