/*
 * Checks the system language, version, URL opening and file addresses of Application, together
 * with the game clock and the random numbers. These are static services whose state outlasts a
 * test, so tests that change the locale, the opener or the clock put them back at their end.
 * Random is seeded afresh where its sequence matters.
 */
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
    // Copied because setenv() may invalidate the pointer that getenv() returned.
    std::string saved = old ? old : "";
    setenv("LC_ALL", GetParam().locale, 1);
    EXPECT_EQ(Application::SystemLanguage(), GetParam().language);
    // A variable that was not set is removed again, since an empty LC_ALL is not the same as none.
    if (old)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

// The encoding after the dot and the country may be missing. Only for Chinese do the rows tell
// countries apart: CN gives the simplified script and TW the traditional one. A language not known
// gives "Unknown".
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
    // Three dots part four numbers; only the dots are counted here.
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
    // The opener refers to this test's local string, so it must not stay installed once the test
    // returns.
    Application::ResetForTests();
}

TEST(ApplicationTest, TimeScalesAndCapsGameDeltaButNotRealTime) {
    Time::ResetForTests();
    Time::SetScale(2.0f);
    // A tenth of a second at scale 2 gives a game delta of 0.2.
    Time::Advance(0.1);
    EXPECT_FLOAT_EQ(Time::Delta(), 0.2f);
    // Five seconds go over the cap, so the game delta becomes MaxDelta while the real delta stays
    // 5. The real total is 0.1 + 5.0 = 5.1, but game time grows only by the capped amount, to 0.2
    // + MaxDelta.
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
        // The value is unused but must be drawn: the first loop drew one after each Range(), and
        // skipping it would shift the sequence.
        Random::Value();
    }
    EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](int value) { return value >= 1 && value <= 3; }));
}

// Whatever a folder is called, its address is one plain URL: no byte that a
// shell, a quote or a space could act on survives unencoded.
TEST(ApplicationFileUrlTest, PathsBecomePercentEncodedFileAddresses) {
    struct Case {
        const char* path;
        const char* url;
    };
    // Slashes, dots and the tilde stay as they are. Text outside ASCII is encoded byte by byte in
    // UTF-8, so the first Cyrillic letter becomes %D0%A1. A percent sign in the path becomes %25,
    // or it would read as the start of an escape.
    const Case cases[] = {
        {"/home/ana/.local/share/kestal", "file:///home/ana/.local/share/kestal"},
        {"/data/My Saves/save.txt", "file:///data/My%20Saves/save.txt"},
        {"/data/it's \"here\"; rm -rf ~", "file:///data/it%27s%20%22here%22%3B%20rm%20-rf%20~"},
        {"/data/$(reboot)/`x`", "file:///data/%24%28reboot%29/%60x%60"},
        {"/data/Сохранения", "file:///data/%D0%A1%D0%BE%D1%85%D1%80%D0%B0%D0%BD%D0%B5%D0%BD%D0%B8%D1%8F"},
        {"/data/100%", "file:///data/100%25"},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(Application::FileUrl(testCase.path), testCase.url) << testCase.path;
    }
    // The middle of this address depends on the working directory, so only its start and its last
    // six characters, "/saves", are checked.
    const std::string relative = Application::FileUrl("saves");
    EXPECT_EQ(relative.rfind("file:///", 0), 0u) << "a relative path is made absolute: " << relative;
    EXPECT_EQ(relative.substr(relative.size() - 6), "/saves");
}

TEST(ApplicationFileUrlTest, OpeningAFolderHandsItsAddressToTheOpener) {
    std::string opened;
    Application::SetUrlOpener([&](std::string_view url) {
        opened = url;
        return true;
    });
    // OpenFile() uses the same opener as OpenUrl(), but with the path encoded first.
    EXPECT_TRUE(Application::OpenFile("/data/My Saves"));
    EXPECT_EQ(opened, "file:///data/My%20Saves");
    Application::ResetForTests();
}

} // namespace
} // namespace kestal::fw
