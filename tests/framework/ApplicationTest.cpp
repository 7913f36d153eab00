#include "framework/Application.h"

#include "framework/Random.h"
#include "framework/Time.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace kestal::fw {
namespace {

struct LanguageCase {
    const char* locale;
    const char* language;
};

class ApplicationLanguageTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(ApplicationLanguageTest, ComesFromTheLocale) {
    const char* old = std::getenv("LC_ALL");
    std::string saved = old ? old : "";
    setenv("LC_ALL", GetParam().locale, 1);
    EXPECT_EQ(Application::SystemLanguage(), GetParam().language);
    if (old)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

INSTANTIATE_TEST_SUITE_P(Locales, ApplicationLanguageTest,
                         ::testing::ValuesIn(std::vector<LanguageCase>{
                             {"ru_RU.UTF-8", "Russian"},
                             {"zh_CN.UTF-8", "ChineseSimplified"},
                             {"zh_TW.UTF-8", "ChineseTraditional"},
                             {"ja_JP", "Japanese"},
                             {"de", "German"},
                             {"en_GB.UTF-8", "English"},
                             {"xx_YY", "Unknown"},
                         }));

TEST(ApplicationTest, VersionHasFourNumbers) {
    auto version = Application::Version();
    EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 3) << version;
}

TEST(ApplicationTest, OpenUrlGoesToTheInstalledOpener) {
    std::string opened;
    Application::SetUrlOpener([&](std::string_view url) {
        opened = url;
        return true;
    });
    EXPECT_TRUE(Application::OpenUrl("https://example.org/news"));
    EXPECT_EQ(opened, "https://example.org/news");
    Application::ResetForTests();
}

TEST(ApplicationTest, TimeScalesAndCapsGameDeltaButNotRealTime) {
    Time::ResetForTests();
    Time::SetScale(2.0f);
    Time::Advance(0.1);
    EXPECT_FLOAT_EQ(Time::Delta(), 0.2f);
    Time::Advance(5.0);
    EXPECT_FLOAT_EQ(Time::Delta(), Time::MaxDelta);
    EXPECT_FLOAT_EQ(Time::RealDelta(), 5.0f);
    EXPECT_DOUBLE_EQ(Time::RealSinceStart(), 5.1);
    EXPECT_NEAR(Time::Now(), 0.2 + Time::MaxDelta, 1e-6);
    Time::ResetForTests();
}

TEST(ApplicationTest, RandomIsRepeatableAndInRange) {
    Random::Seed(5);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) {
        first.push_back(Random::Range(1, 3));
        float value = Random::Value();
        EXPECT_GE(value, 0.0f);
        EXPECT_LT(value, 1.0f);
    }
    Random::Seed(5);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(Random::Range(1, 3), first[i]);
        Random::Value();
    }
    EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](int value) { return value >= 1 && value <= 3; }));
}

} // namespace
} // namespace kestal::fw
