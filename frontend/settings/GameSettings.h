#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kestal {

// The nine player settings of the settings panel, in the order the panel
// applies them.
enum class GameSetting {
    MusicVolume,
    SoundVolume,
    NotificationTime,
    ScreenCanvasSize,
    AutosaveInterval,
    GridSnapSize,
    AllowExploits,
    HighContrast,
    AccessibleCards,
};

// What each setting is: its stored-settings key, the string id of its row's
// title, its slider's whole steps and its value when nothing is stored; and
// the rules that turn a value into what it applies and what its label says.
// The stored settings are the truth: a value is written the moment it
// changes and read back whenever the panel starts.
class GameSettings {
public:
    struct Definition {
        GameSetting setting;
        std::string_view key;
        std::string_view titleId;
        float min;
        float max;
        float defaultValue;
        // "AllowExploits" is kept as a whole number, the rest as decimals.
        bool storedAsInt = false;
    };

    static constexpr float MusicVolumeMax = 0.25f;
    static constexpr float SoundDbMin = -40.0f;
    static constexpr float SoundDbMax = 10.0f;
    static constexpr float BaseInfoTimer = 10.0f;
    static constexpr float BaseTimePerNotch = 2.0f;
    // The autosave slider's last step, one past its longest interval.
    static constexpr float AutosaveOff = 11.0f;

    static const std::array<Definition, 9>& All();
    static const Definition& Of(GameSetting setting);

    // The default; the interface size depends on the shape of the screen
    // (width over height) the panel is shown on.
    static float DefaultFor(GameSetting setting, float screenAspect);
    static float StoredOrDefault(GameSetting setting, float screenAspect);
    static void Store(GameSetting setting, float value);

    // The value label: a string id's text, or a number and its unit.
    // Nothing when a text it needs is missing from the string table.
    static std::optional<std::string> Label(GameSetting setting, float value);

    // (v/10)², the slider's share of the loudest music.
    static float ClampedVolume(float value);
    static float MusicVolumeFor(float value);
    // The effects mixer's level: quiet steps fall off fast near the bottom.
    static float SoundDecibelsFor(float value);
    // Seconds the details windows stay open.
    static float InspectionTimeFor(float value);
    // Whole grid steps, halves to the even neighbour: 2.5 is grid 2.
    static int GridSnapStep(float value);
    // The three on/off settings are on from the slider's upper half.
    static bool IsOn(float value);
};

} // namespace kestal
