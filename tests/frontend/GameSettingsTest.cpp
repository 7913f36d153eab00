/*
 * Checks the table of settings and the functions that turn a setting's number into a label, a
 * volume or a time, without a scene or a panel. The fixture points the static services at the
 * shipped resources, the English texts and a temporary data folder, and resets them after each
 * test, so no test sees a value another one stored. A read takes the stored value, or else a
 * default that can depend on the screen's shape, and the label is made from that number. The last
 * test holds the console's combination against the same table.
 */
#include "frontend/settings/GameSettings.h"

#include "content/language/LanguageTable.h"
#include "framework/Assets.h"
#include "framework/PersistentData.h"
#include "framework/StoredSettings.h"
#include "frontend/settings/DebugAccess.h"
#include "tests/support/StaticServices.h"
#include "tests/support/TempFolder.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kestal {
namespace {

class GameSettingsTest : public ::testing::Test {
protected:
    // The temporary folder is a member, so it exists before this body asks for its path.
    GameSettingsTest() {
        fw::Assets::SetRoot(std::filesystem::path(KESTAL_SOURCE_DIR) / "resources");
        fw::PersistentData::SetFolder(data.Path());
        LanguageTable::LoadCulture("en");
    }
    // Runs before the members are destroyed, so the services are reset while the data folder is
    // still there.
    ~GameSettingsTest() override { test::ResetStaticServices(); }

    test::TempFolder data{"settings"};
};

// Width over height. In the defaults below the shape matters to ScreenCanvasSize alone: step 4
// (200%) at 4:3, step 5 (250%) at 16:9.
constexpr float Square = 4.0f / 3.0f;
constexpr float Wide = 16.0f / 9.0f;

TEST_F(GameSettingsTest, DefaultsAndTheirLabelsWithNothingStored) {
    struct Case {
        GameSetting setting;
        const char* key;
        float square;
        float wide;
        const char* squareLabel;
        const char* wideLabel;
    };
    const Case cases[] = {
        {GameSetting::MusicVolume, "MusicVolume", 10, 10, "100%", "100%"},
        {GameSetting::SoundVolume, "SoundVolume", 10, 10, "100%", "100%"},
        {GameSetting::NotificationTime, "NotificationTime", 10, 10, "30 seconds", "30 seconds"},
        {GameSetting::ScreenCanvasSize, "ScreenCanvasSize", 4, 5, "200%", "250%"},
        {GameSetting::AutosaveInterval, "AutosaveInterval", 5, 5, "5 minutes", "5 minutes"},
        {GameSetting::GridSnapSize, "GridSnapSize", 1, 1, "Fine Grid", "Fine Grid"},
        {GameSetting::AllowExploits, "AllowExploits", 0, 0, "Strict", "Strict"},
        {GameSetting::HighContrast, "HighContrast", 0, 0, "Off", "Off"},
        {GameSetting::AccessibleCards, "AccessibleCards", 0, 0, "Off", "Off"},
    };
    // A setting added without a row here fails at once instead of going untested.
    ASSERT_EQ(std::size(cases), GameSettings::All().size());
    for (const Case& expected : cases) {
        const GameSettings::Definition& definition = GameSettings::Of(expected.setting);
        EXPECT_EQ(definition.key, expected.key);
        // With nothing stored under the key, the two reads below can only give the default.
        EXPECT_FALSE(fw::StoredSettings::Has(definition.key));
        const float square = GameSettings::StoredOrDefault(expected.setting, Square);
        const float wide = GameSettings::StoredOrDefault(expected.setting, Wide);
        EXPECT_EQ(square, expected.square) << expected.key;
        EXPECT_EQ(wide, expected.wide) << expected.key;
        EXPECT_EQ(GameSettings::Label(expected.setting, square), expected.squareLabel) << expected.key;
        EXPECT_EQ(GameSettings::Label(expected.setting, wide), expected.wideLabel) << expected.key;
        EXPECT_GE(definition.defaultValue, definition.min) << expected.key;
        EXPECT_LE(definition.defaultValue, definition.max) << expected.key;
    }
}

TEST_F(GameSettingsTest, WhatEachValueAppliesAndSays) {
    // The lowest step is the widest: 0 to 1 is 9.5 dB, while 1 to 10 covers 40.5 dB, on average
    // 4.5 a step.
    EXPECT_FLOAT_EQ(GameSettings::SoundDecibelsFor(0), -40.0f);
    EXPECT_FLOAT_EQ(GameSettings::SoundDecibelsFor(1), -30.5f);
    EXPECT_FLOAT_EQ(GameSettings::SoundDecibelsFor(10), 10.0f);
    // These values fit the square of a twentieth of the setting: 5 / 20 = 0.25, squared 0.0625.
    EXPECT_FLOAT_EQ(GameSettings::MusicVolumeFor(5), 0.0625f);
    EXPECT_FLOAT_EQ(GameSettings::MusicVolumeFor(10), 0.25f);
    EXPECT_FLOAT_EQ(GameSettings::MusicVolumeFor(0), 0.0f);
    EXPECT_FLOAT_EQ(GameSettings::InspectionTimeFor(0), 10.0f);
    EXPECT_FLOAT_EQ(GameSettings::InspectionTimeFor(10), 30.0f);

    // The fractions show how each setting reads a value between steps. The autosave interval drops
    // the fraction (10.9 is 10 minutes, 11.6 is 11 and so Off). The grid rounds a half to the even
    // step: 1.5 and 2.5 both give 2, and 3.5 gives 4, which like 0 means Anywhere. AllowExploits
    // needs a full 1, so 0.9 is still Strict.
    const std::tuple<GameSetting, float, const char*> labels[] = {
        {GameSetting::SoundVolume, 0, "0%"},
        {GameSetting::NotificationTime, 0, "10 seconds"},
        {GameSetting::ScreenCanvasSize, 1, "75%"},
        {GameSetting::ScreenCanvasSize, 2, "100%"},
        {GameSetting::AutosaveInterval, 11, "Off"},
        {GameSetting::AutosaveInterval, 11.6f, "Off"},
        {GameSetting::AutosaveInterval, 10.9f, "10 minutes"},
        {GameSetting::GridSnapSize, 2.5f, "Grid"},
        {GameSetting::GridSnapSize, 1.5f, "Grid"},
        {GameSetting::GridSnapSize, 3.5f, "Anywhere"},
        {GameSetting::GridSnapSize, 0, "Anywhere"},
        {GameSetting::GridSnapSize, 3, "Coarse Grid"},
        {GameSetting::AllowExploits, 1, "Forgiving"},
        {GameSetting::AllowExploits, 0.9f, "Strict"},
        {GameSetting::HighContrast, 1, "On"},
        {GameSetting::HighContrast, 0.4f, "Off"},
        {GameSetting::AccessibleCards, 1, "On"},
    };
    for (const auto& [setting, value, label] : labels) {
        EXPECT_EQ(GameSettings::Label(setting, value), label)
            << GameSettings::Of(setting).key << " " << value;
    }
}

TEST_F(GameSettingsTest, ValuesSurviveARestartWithTheSameDataFolder) {
    for (const GameSettings::Definition& definition : GameSettings::All()) {
        GameSettings::Store(definition.setting, definition.min);
    }
    // Stands in for the restart: a value lost here would come back as the default, which shows
    // wherever the minimum is not the default.
    fw::StoredSettings::ResetForTests();
    for (const GameSettings::Definition& definition : GameSettings::All()) {
        EXPECT_EQ(GameSettings::StoredOrDefault(definition.setting, Wide), definition.min) << definition.key;
    }
    // The greedy slots' rule is a whole number, as the table reads it.
    GameSettings::Store(GameSetting::AllowExploits, 1.7f);
    // The fallback of -1 tells a missing value from a stored 0 or 1.
    EXPECT_EQ(fw::StoredSettings::GetInt("AllowExploits", -1), 1);
}

TEST_F(GameSettingsTest, AMissingTextGivesNoLabel) {
    LanguageTable::LoadCulture("without-a-column");
    EXPECT_EQ(GameSettings::Label(GameSetting::HighContrast, 1), std::nullopt);
    // A percentage needs no text from the language table, so it survives a culture that has none.
    EXPECT_EQ(GameSettings::Label(GameSetting::MusicVolume, 5), "50%");
}

// The console's combination is out of an ordinary player's reach: nothing at
// its default, music never silent, every value a step of its slider.
TEST_F(GameSettingsTest, TheDebugCombinationIsNoOrdinarySetting) {
    const DebugAccess::Combination code = DebugAccess::Code;
    const std::pair<GameSetting, float> parts[] = {{GameSetting::MusicVolume, code.music},
                                                   {GameSetting::SoundVolume, code.sound},
                                                   {GameSetting::NotificationTime, code.notificationTime}};
    for (const auto& [setting, value] : parts) {
        const GameSettings::Definition& definition = GameSettings::Of(setting);
        EXPECT_NE(value, definition.defaultValue) << definition.key;
        EXPECT_GE(value, definition.min) << definition.key;
        EXPECT_LE(value, definition.max) << definition.key;
        // A fraction could not be set on a slider that moves in whole steps.
        EXPECT_EQ(value, std::trunc(value)) << definition.key;
    }
    EXPECT_GT(code.music, 0.0f);
    // The right three values match only in a build that has the console; in others even they are
    // refused, hence the comparison with Built().
    EXPECT_EQ(DebugAccess::Matches(code.music, code.sound, code.notificationTime), DebugAccess::Built());
    EXPECT_FALSE(DebugAccess::Matches(10, 10, 10));
    EXPECT_FALSE(DebugAccess::Matches(0, code.sound, code.notificationTime));
}

} // namespace
} // namespace kestal
