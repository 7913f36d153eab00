/*
 * Formats seconds to one decimal and wraps them in texts from LanguageTable. The texts sit in one
 * shared static object; a language change only clears its stringsUpdated flag, and the next
 * MakeTimeString does the fetching. UpdateTimeString fetches at once but leaves the flag as it is.
 */
#include "content/language/TimeStrings.h"

#include "content/language/LanguageManager.h"
#include "content/language/LanguageTable.h"
#include "framework/NumberText.h"
#include "framework/Signal.h"
#include "framework/TextUtilities.h"

#include <string_view>

namespace kestal {

namespace {

struct TimeStringTexts {
    bool stringsUpdated = false;
    std::string fixedspace = "<mspace=1.6em>";
    std::string secondsPostfix = "s";
    std::string timeSeperator = ".";
    fw::Connection languageChanged;
};

TimeStringTexts& Texts() {
    static TimeStringTexts texts;
    return texts;
}

// The texts follow the culture, so the first time string after a language
// change fetches them again.
void SubscribeToLanguageChanges() {
    TimeStringTexts& texts = Texts();
    // Both public entry points come through here on every call, so this check keeps the handler
    // from being connected again each time.
    if (!texts.languageChanged.Connected())
        texts.languageChanged =
            LanguageManager::LanguageChanged().Connect([] { Texts().stringsUpdated = false; });
}

void FetchTimeTexts() {
    TimeStringTexts& texts = Texts();
    texts.fixedspace = LanguageTable::GetOrEmpty("UI_FIXEDSPACE");
    texts.secondsPostfix = LanguageTable::GetOrEmpty("UI_SECONDS_POSTFIX_SHORT");
    texts.timeSeperator = LanguageTable::GetOrEmpty("UI_TIME_SEPERATOR");
}

// The first character of a UTF-8 text, whole.
std::string_view FirstCharacter(std::string_view text) {
    return text.empty() ? text : text.substr(0, fw::DecodeUtf8(text, 0).length);
}

} // namespace

std::string TimeStrings::MakeTimeString(float seconds) {
    SubscribeToLanguageChanges();
    TimeStringTexts& texts = Texts();
    if (!texts.stringsUpdated) {
        FetchTimeTexts();
        texts.stringsUpdated = true;
    }
    std::string number = fw::FormatFixed(seconds, 1);
    // This is a view into the shared texts, so it is taken after the fetch, which could replace
    // the string under it.
    const std::string_view separator = FirstCharacter(texts.timeSeperator);
    // With a separator of "," the number 3.5 becomes "3,5"; an empty separator leaves the point in
    // place.
    if (const auto point = number.find('.'); point != std::string::npos && !separator.empty())
        number.replace(point, 1, separator);
    return texts.fixedspace + number + texts.secondsPostfix;
}

void TimeStrings::UpdateTimeString() {
    SubscribeToLanguageChanges();
    FetchTimeTexts();
}

void TimeStrings::ResetForTests() {
    Texts() = TimeStringTexts();
}

} // namespace kestal
