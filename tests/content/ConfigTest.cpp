/*
 * Checks how Config turns the text of config.ini into settings and passes the verbosity on to
 * GameLog. The file is read when Config::Instance() first creates the object, and later calls
 * return that same object. Each test therefore writes its file before the first call, and a second
 * read needs ResetForTests. Settings are recognised by searching for fixed pieces of text, not by
 * parsing lines.
 */
#include "content/services/Config.h"

#include "framework/Files.h"
#include "framework/GameLog.h"
#include "framework/Log.h"
#include "tests/content/ServiceTestEnvironment.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

using testing::ServiceTest;

class ConfigTest : public ServiceTest {};

TEST_F(ConfigTest, AFirstStartCreatesTheFileAndKeepsTheDefaults) {
    const Config& config = Config::Instance();
    EXPECT_EQ(fw::ReadAllText(folder / "config.ini"), "skiplogo=0");
    EXPECT_FALSE(config.skiplogo);
    // The config's 0 only says that the file set no verbosity; GameLog itself runs at 8 then.
    EXPECT_EQ(config.verbosity, 0);
    EXPECT_EQ(fw::GameLog::CurrentVerbosity(), 8);
    EXPECT_FALSE(config.culture.has_value());
    EXPECT_EQ(&Config::Instance(), &config);
}

// A file filled with anything is read only as far as its first 64 KB, with
// a warning; a file of exactly 64 KB is read whole and says nothing.
TEST_F(ConfigTest, OnlyTheFirst64KilobytesAreRead) {
    // The setting takes 12 of the 65536 bytes, so the padding is 65524 spaces and "cobalt=1"
    // begins at the first byte past the limit.
    const std::string padding(64 * 1024 - std::string("verbosity=10").size(), ' ');
    {
        // The inner scope closes the stream, and so flushes it, before Config reads the file.
        std::ofstream file(folder / "config.ini", std::ios::binary);
        file << "verbosity=10" << padding << "cobalt=1";
    }
    fw::ScopedLogCapture log;
    const Config& config = Config::Instance();
    EXPECT_EQ(config.verbosity, 10);
    EXPECT_FALSE(config.cobalt);
    EXPECT_TRUE(log.Contains(fw::MessageLevel::Warning,
                             "config.ini is larger than 64 KB; only its first 64 KB are read"));

    // Without the reset, Instance would return the object built from the larger file.
    Config::ResetForTests();
    std::ofstream(folder / "config.ini", std::ios::binary) << "verbosity=10" << padding;
    log.Clear();
    EXPECT_EQ(Config::Instance().verbosity, 10);
    EXPECT_TRUE(log.Lines().empty());
}

// One file text with the settings expected from it. The name becomes part of the test's name, so
// it may hold only letters and digits.
struct ConfigCase {
    const char* name;
    const char* text;
    bool skiplogo;
    int verbosity;
    bool cobalt;
    std::optional<std::string> culture;
};

class ConfigTextTest : public ServiceTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(ConfigTextTest, SubstringsSwitchTheFlags) {
    std::ofstream(folder / "config.ini") << GetParam().text;
    const Config& config = Config::Instance();
    EXPECT_EQ(config.skiplogo, GetParam().skiplogo);
    EXPECT_EQ(config.verbosity, GetParam().verbosity);
    EXPECT_EQ(config.cobalt, GetParam().cobalt);
    EXPECT_EQ(config.culture, GetParam().culture);
}

// "skiplogo=10" contains "skiplogo=1" and "verbosity=100" contains "verbosity=10", so both count,
// the latter as 10. The search is case-sensitive and ignores comment marks.
INSTANTIATE_TEST_SUITE_P(Cases, ConfigTextTest,
                         ::testing::ValuesIn(std::vector<ConfigCase>{
                             {"Empty", "", false, 0, false, std::nullopt},
                             {"CommentedOutStillCounts", "#skiplogo=1", true, 0, false, std::nullopt},
                             {"LongerValueStillCounts", "skiplogo=10\nverbosity=100", true, 10, false,
                              std::nullopt},
                             {"CapitalsDoNot", "SKIPLOGO=1\nCobalt=1", false, 0, false, std::nullopt},
                             {"Cobalt", "cobalt=1", false, 0, true, std::nullopt},
                             {"EnglishWinsOverRussian", "lang=ru\nlang=en", false, 0, false, "en"},
                             {"Russian", "lang=ru", false, 0, false, "ru"},
                             {"AnyChinese", "lang=zh-tw", false, 0, false, "zh-hans"},
                             {"OtherLanguagesAreIgnored", "lang=fr", false, 0, false, std::nullopt},
                         }),
                         [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(ConfigTest, VerbosityTenWritesTriviaWithTenMarks) {
    std::ofstream(folder / "config.ini") << "verbosity=10";
    // Loading the config raises GameLog's verbosity to 10, without which the message would be
    // dropped. The capture starts afterwards, so it sees only the message under test.
    Config::Instance();
    fw::ScopedLogCapture log;
    fw::GameLog::Log("small detail", fw::MessageLevel::Info, fw::VerbosityLevel::Trivia);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, ">>>>>>>>>> small detail");
}

} // namespace
} // namespace kestal
