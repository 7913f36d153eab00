#include "content/LanguageManager.h"

#include "framework/StoredSettings.h"
#include "tests/content/ServiceTestEnvironment.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

using testing::ServiceTest;

struct StartCultureCase {
    const char* name;
    const char* systemLanguage;
    const char* isoCode;
    std::optional<std::string> stored;
    std::optional<std::string> config;
    const char* culture;
};

class StartCultureTest : public ::testing::TestWithParam<StartCultureCase> {};

TEST_P(StartCultureTest, ChoosesInOrder) {
    EXPECT_EQ(LanguageManager::ChooseStartCulture(GetParam().systemLanguage, GetParam().isoCode,
                                                  GetParam().stored, GetParam().config),
              GetParam().culture);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartCultureTest,
    ::testing::ValuesIn(std::vector<StartCultureCase>{
        {"JapaneseSystem", "Japanese", "ja", std::nullopt, std::nullopt, "jp"},
        {"UnnamedSystemJapaneseInterface", "Unknown", "ja", std::nullopt, std::nullopt, "jp"},
        {"TraditionalChinese", "ChineseTraditional", "zh", std::nullopt, std::nullopt, "zh-hans"},
        {"PortugueseFallsBackToEnglish", "Portuguese", "pt", std::nullopt, std::nullopt, "en"},
        {"StoredOverridesSystem", "German", "de", "fr", std::nullopt, "fr"},
        {"ConfigOverridesStored", "German", "de", "fr", "ru", "ru"},
        {"UnsupportedStoredGivesEnglish", "German", "de", "../x", std::nullopt, "en"},
    }),
    [](const auto& info) { return info.param.name; });

class LanguageManagerTest : public ServiceTest {
protected:
    LanguageManagerTest() { UseFixtureStringTable(); }
};

TEST_F(LanguageManagerTest, SetLanguageStoresLoadsAndNotifiesEachSubscriberOnceInOrder) {
    std::vector<std::string> heard;
    auto first = LanguageManager::LanguageChanged().Connect(
        [&] { heard.push_back("first:" + LanguageTable::TargetCulture()); });
    auto second = LanguageManager::LanguageChanged().Connect([&] { heard.push_back("second"); });
    LanguageManager::SetLanguage("de");
    EXPECT_EQ(heard, (std::vector<std::string>{"first:de", "second"}));
    EXPECT_EQ(fw::StoredSettings::GetString(LanguageManager::CULTURE), "de");
    EXPECT_EQ(LanguageTable::Get("UI_OR"), " oder ");
}

TEST_F(LanguageManagerTest, AnUnsupportedCultureLoadsEnglishAndIsNotStored) {
    LanguageManager::SetLanguage("../../etc");
    EXPECT_EQ(LanguageTable::TargetCulture(), "en");
    EXPECT_FALSE(fw::StoredSettings::Has(LanguageManager::CULTURE));
    EXPECT_EQ(LanguageTable::Get("UI_OR"), " or ");
}

TEST_F(LanguageManagerTest, StartUpTakesTheStoredCultureUnlessConfigNamesOne) {
    fw::StoredSettings::SetString(LanguageManager::CULTURE, "fr");
    int announcements = 0;
    auto counter = LanguageManager::LanguageChanged().Connect([&] { ++announcements; });
    LanguageManager::StartUp();
    EXPECT_EQ(LanguageTable::TargetCulture(), "fr");
    EXPECT_EQ(announcements, 1);

    Config::ResetForTests();
    std::ofstream(folder / "config.ini") << "lang=ru";
    LanguageManager::StartUp();
    EXPECT_EQ(LanguageTable::TargetCulture(), "ru");
}

} // namespace
} // namespace kestal
