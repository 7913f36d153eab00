#include "content/services/KestalUtility.h"

#include "content/language/LanguageManager.h"
#include "content/language/LanguageTable.h"
#include "framework/Application.h"
#include "framework/Display.h"
#include "framework/Log.h"
#include "framework/NumberText.h"
#include "framework/PersistentData.h"
#include "framework/gfx/ImmediateLabels.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

namespace kestal {

namespace {

struct TimeStringTexts {
    bool stringsUpdated = false;
    std::string fixedspace = "<mspace=1.6em>";
    std::string secondsPostfix = "s";
    std::string timeSeperator = ".";
};

struct UtilityState {
    int currentVerbosity = static_cast<int>(VerbosityLevel::SystemChatter);
    bool achievementsActive = true;
    bool tolvenEdition = false;
    float gridSnapSize = 0;
    TimeStringTexts timeTexts;
    // Created with the first stored message.
    std::optional<std::array<std::string, KestalUtility::ScreenLogSize>> screenLog;
    int screenLogStart = 0;
    bool screenLogVisible = false;
    fw::Connection languageChanged;
};

UtilityState& State() {
    static UtilityState state;
    return state;
}

// The time texts follow the culture, so the first time string after a
// language change fetches them again.
void SubscribeToLanguageChanges() {
    if (!State().languageChanged.Connected())
        State().languageChanged =
            LanguageManager::LanguageChanged().Connect(&KestalUtility::OnLanguageChanged);
}

void FetchTimeTexts() {
    TimeStringTexts& texts = State().timeTexts;
    texts.fixedspace = LanguageTable::GetOrEmpty("UI_FIXEDSPACE");
    texts.secondsPostfix = LanguageTable::GetOrEmpty("UI_SECONDS_POSTFIX_SHORT");
    texts.timeSeperator = LanguageTable::GetOrEmpty("UI_TIME_SEPERATOR");
}

// The first character of a UTF-8 text, whole.
std::string_view FirstCharacter(std::string_view text) {
    if (text.empty())
        return text;
    std::size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        ++length;
    return text.substr(0, length);
}

fw::LogLevel LevelFor(int messageLevel) {
    switch (messageLevel) {
    case 0:
        return fw::LogLevel::Info;
    case 1:
        return fw::LogLevel::Warning;
    default:
        return fw::LogLevel::Error;
    }
}

} // namespace

void KestalUtility::Log(std::string_view message, int messageLevel, int verbosityNeeded) {
    UtilityState& state = State();
    if (state.currentVerbosity < verbosityNeeded)
        return;
    if (!state.screenLog)
        state.screenLog.emplace();
    (*state.screenLog)[static_cast<std::size_t>(state.screenLogStart)] = std::string(message);
    state.screenLogStart = (state.screenLogStart + 1) % ScreenLogSize;

    std::string text;
    if (verbosityNeeded >= 1)
        text.assign(static_cast<std::size_t>(verbosityNeeded), '>').push_back(' ');
    text += message;
    fw::Log(LevelFor(messageLevel), text);
}

void KestalUtility::Log(std::string_view message, int messageLevel, VerbosityLevel verbosityNeeded) {
    Log(message, messageLevel, static_cast<int>(verbosityNeeded));
}

int KestalUtility::CurrentVerbosity() {
    return State().currentVerbosity;
}
void KestalUtility::SetCurrentVerbosity(int verbosity) {
    State().currentVerbosity = verbosity;
}

std::vector<std::string> KestalUtility::ScreenLog() {
    const UtilityState& state = State();
    if (!state.screenLog)
        return {};
    std::vector<std::string> rows;
    rows.reserve(ScreenLogSize);
    for (int row = 0; row < ScreenLogSize; ++row)
        rows.push_back(
            (*state.screenLog)[static_cast<std::size_t>((state.screenLogStart + row) % ScreenLogSize)]);
    return rows;
}

void KestalUtility::ToggleLog() {
    State().screenLogVisible = !State().screenLogVisible;
}
bool KestalUtility::ScreenLogVisible() {
    return State().screenLogVisible;
}

void KestalUtility::DrawLog() {
    if (!ScreenLogVisible())
        return;
    const std::vector<std::string> rows = ScreenLog();
    const auto width = static_cast<float>(fw::Display::ScreenWidth());
    const auto height = static_cast<float>(fw::Display::ScreenHeight());
    constexpr float fontSize = 14;
    for (std::size_t row = 0; row < rows.size(); ++row)
        fw::ImmediateLabels::Label(
            {0, ScreenLogRowTop(static_cast<int>(row), height), width, ScreenLogRowHeight}, rows[row],
            fw::Colour::White(), fontSize, false);
}

float KestalUtility::ScreenLogRowTop(int row, float screenHeight) {
    return screenHeight - 60 - ScreenLogSize * ScreenLogRowHeight +
           ScreenLogRowHeight * static_cast<float>(row);
}

std::string KestalUtility::GetGameSaveLocation(int index) {
    std::string name = "/save";
    if (index != 0)
        name += "_" + std::to_string(index);
    return fw::PersistentData::Folder().string() + name + ".txt";
}

VersionNumber KestalUtility::VersionNumber() {
    return kestal::VersionNumber(fw::Application::Version());
}

std::string KestalUtility::MakeTimeString(float seconds) {
    SubscribeToLanguageChanges();
    TimeStringTexts& texts = State().timeTexts;
    if (!texts.stringsUpdated) {
        FetchTimeTexts();
        texts.stringsUpdated = true;
    }
    std::string number = fw::FormatFixed(seconds, 1);
    const std::string_view separator = FirstCharacter(texts.timeSeperator);
    if (const auto point = number.find('.'); point != std::string::npos && !separator.empty())
        number.replace(point, 1, separator);
    return texts.fixedspace + number + texts.secondsPostfix;
}

void KestalUtility::UpdateTimeString() {
    SubscribeToLanguageChanges();
    FetchTimeTexts();
}

void KestalUtility::OnLanguageChanged() {
    State().timeTexts.stringsUpdated = false;
}

float KestalUtility::GridSnapSize() {
    return State().gridSnapSize;
}
void KestalUtility::SetGridSnapSize(float size) {
    State().gridSnapSize = size;
}

float KestalUtility::SnapCoordinate(float value, float step) {
    // Single precision with the reciprocal, rounded half to even, clamped so
    // that a wild position from a save cannot overflow the conversion.
    const float steps = std::nearbyint(value * (1.0f / step));
    constexpr float limit = 2147483520.0f; // the largest float below 2^31
    const int whole = std::isnan(steps) ? 0 : static_cast<int>(std::clamp(steps, -limit, limit));
    return step * static_cast<float>(whole);
}

std::string KestalUtility::JoinPaths(std::initializer_list<std::string_view> parts) {
    std::filesystem::path joined;
    for (const std::string_view part : parts)
        joined /= std::filesystem::path(part);
    return joined.string();
}

bool KestalUtility::AchievementsActive() {
    return State().achievementsActive;
}
void KestalUtility::SetAchievementsActive(bool active) {
    State().achievementsActive = active;
}
bool KestalUtility::TolvenEdition() {
    return State().tolvenEdition;
}
void KestalUtility::SetTolvenEdition(bool edition) {
    State().tolvenEdition = edition;
}

void KestalUtility::ResetForTests() {
    State() = UtilityState();
}

} // namespace kestal
