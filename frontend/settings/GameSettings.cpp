/*
 * Describes the nine settings in one fixed table and does the arithmetic that turns a slider value
 * into a label, a volume, a decibel level, a time or a grid step. Reading and writing both go
 * through Of, which finds a setting's row by its enum position; the row then gives the key and
 * decides whether the number is kept as an int or a float. The functions hold no state of their
 * own, so they need no particular order of calls.
 */
#include "frontend/settings/GameSettings.h"

#include "content/language/LanguageTable.h"
#include "framework/MathUtilities.h"
#include "framework/NumberText.h"
#include "framework/StoredSettings.h"
#include "viewkit/scaling/InterfaceSize.h"

#include <algorithm>
#include <cmath>

namespace kestal {

namespace {

// Of indexes this array with the enum value, so the rows must stay in the order of GameSetting.
constexpr std::array<GameSettings::Definition, 9> definitions{{
    {GameSetting::MusicVolume, "MusicVolume", "UI_SETTINGS_MUSIC", 0, 10, 10},
    {GameSetting::SoundVolume, "SoundVolume", "UI_SETTINGS_SOUND", 0, 10, 10},
    {GameSetting::NotificationTime, "NotificationTime", "UI_SETTINGS_NOTIFICATIONTIME", 0, 10, 10},
    {GameSetting::ScreenCanvasSize, "ScreenCanvasSize", "UI_SETTINGS_SCREENSIZE", InterfaceSize::SliderMin,
     InterfaceSize::SliderMax, InterfaceSize::SliderMax},
    {GameSetting::AutosaveInterval, "AutosaveInterval", "UI_SETTINGS_AUTOSAVE", 1, GameSettings::AutosaveOff,
     5},
    {GameSetting::GridSnapSize, "GridSnapSize", "UI_SETTINGS_GRIDSNAP", 0, 3, 1},
    {GameSetting::AllowExploits, "AllowExploits", "UI_SETTINGS_GREEDY", 0, 1, 0, true},
    {GameSetting::HighContrast, "HighContrast", "UI_SETTINGS_HIGHCONTRAST", 0, 1, 0},
    {GameSetting::AccessibleCards, "AccessibleCards", "UI_SETTINGS_ACCESSIBLECARDS", 0, 1, 0},
}};

// A number as the labels show it: whole values without a fraction.
std::string Number(float value) {
    return fw::FormatFloat(value == std::trunc(value) ? std::trunc(value) : value);
}

// A missing unit text drops the number as well, so a label never shows a number without its unit.
std::optional<std::string> WithText(std::string prefix, std::string_view id) {
    std::optional<std::string> text = LanguageTable::Get(id);
    if (!text) {
        return std::nullopt;
    }
    return prefix + *text;
}

std::optional<std::string> OnOff(bool on) {
    return LanguageTable::Get(on ? "UI_ON" : "UI_OFF");
}

} // namespace

const std::array<GameSettings::Definition, 9>& GameSettings::All() {
    return definitions;
}

const GameSettings::Definition& GameSettings::Of(GameSetting setting) {
    return definitions[static_cast<std::size_t>(setting)];
}

float GameSettings::DefaultFor(GameSetting setting, float screenAspect) {
    // The interface size is worked out from the screen's shape, so the defaultValue in its table
    // row is not used here.
    if (setting == GameSetting::ScreenCanvasSize) {
        return static_cast<float>(InterfaceSize::DefaultStep(screenAspect));
    }
    return Of(setting).defaultValue;
}

float GameSettings::StoredOrDefault(GameSetting setting, float screenAspect) {
    const Definition& definition = Of(setting);
    const float fallback = DefaultFor(setting, screenAspect);
    // Reading has to follow the same flag as Store, since ints and floats go through separate
    // calls.
    if (definition.storedAsInt) {
        return static_cast<float>(fw::StoredSettings::GetInt(definition.key, static_cast<int>(fallback)));
    }
    return fw::StoredSettings::GetFloat(definition.key, fallback);
}

void GameSettings::Store(GameSetting setting, float value) {
    const Definition& definition = Of(setting);
    if (definition.storedAsInt) {
        fw::StoredSettings::SetInt(definition.key, static_cast<int>(value));
    } else {
        fw::StoredSettings::SetFloat(definition.key, value);
    }
}

std::optional<std::string> GameSettings::Label(GameSetting setting, float value) {
    switch (setting) {
    case GameSetting::MusicVolume:
    case GameSetting::SoundVolume:
        return Number(value * 10.0f) + "%";
    case GameSetting::NotificationTime:
        return WithText(Number(InspectionTimeFor(value)), "UI_SECONDS_POSTFIX");
    case GameSetting::ScreenCanvasSize:
        // The scale the interface really has: the smallest step reads 75%.
        return Number(InterfaceSize::ScaleFor(value) * 100.0f) + "%";
    case GameSetting::AutosaveInterval: {
        // Truncated before the comparison: 5.9 reads as 5 minutes, and 11 is the step that reads
        // as off.
        const float minutes = std::trunc(value);
        if (minutes == AutosaveOff) {
            return LanguageTable::Get("UI_OFF");
        }
        return WithText(Number(minutes), "UI_MINUTES_POSTFIX");
    }
    case GameSetting::GridSnapSize: {
        const int step = GridSnapStep(value);
        // A step outside 1 to 3 falls back to UI_SNAP_0.
        return LanguageTable::Get("UI_SNAP_" + std::to_string(step >= 1 && step <= 3 ? step : 0));
    }
    case GameSetting::AllowExploits:
        // Truncates as Store does for this setting, so 0.6 is kept as 0 and reads UI_BIRD.
        return LanguageTable::Get(static_cast<int>(value) > 0 ? "UI_WORM" : "UI_BIRD");
    case GameSetting::HighContrast:
    case GameSetting::AccessibleCards:
        return OnOff(IsOn(value));
    }
    return std::nullopt;
}

// Squaring keeps the lower steps quiet: 5 gives 0.25, which MusicVolumeFor turns into 0.0625.
float GameSettings::ClampedVolume(float value) {
    const float share = value / 10.0f;
    return share * share;
}

float GameSettings::MusicVolumeFor(float value) {
    return ClampedVolume(value) * MusicVolumeMax;
}

// A curve that flattens towards the top: 10 gives 10 dB, 5 gives 1 - 0.25 = 0.75 and so -2.5 dB,
// and 0 gives -40 dB. The clamp stops a negative value from going below SoundDbMin.
float GameSettings::SoundDecibelsFor(float value) {
    const float fromTop = (10.0f - value) / 10.0f;
    return SoundDbMin + std::clamp(1.0f - fromTop * fromTop, 0.0f, 1.0f) * (SoundDbMax - SoundDbMin);
}

// Runs from 10 seconds at step 0 to 30 seconds at step 10.
float GameSettings::InspectionTimeFor(float value) {
    return BaseInfoTimer + BaseTimePerNotch * value;
}

int GameSettings::GridSnapStep(float value) {
    return fw::RoundHalfToEven(value);
}

bool GameSettings::IsOn(float value) {
    // The comparison is strict, so exactly 0.5 is off.
    return value > 0.5f;
}

} // namespace kestal
