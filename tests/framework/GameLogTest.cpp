/*
 * Checks how GameLog filters messages by verbosity, marks them with a prefix and keeps them for
 * the screen. A message that passes reaches the log, captured here, and the screen log. Both run
 * on static state, so the fixture resets it before and after each test.
 */
#include "framework/GameLog.h"

#include "framework/Log.h"

#include <gtest/gtest.h>

namespace kestal::fw {
namespace {

class GameLogTest : public ::testing::Test {
protected:
    // The capture member is built before this body and outlives the destructor's body, so both
    // resets happen while it listens.
    GameLogTest() { GameLog::ResetForTests(); }
    ~GameLogTest() override { GameLog::ResetForTests(); }

    ScopedLogCapture log;
};

TEST_F(GameLogTest, ATriviaMessageIsDroppedAtTheDefaultVerbosity) {
    GameLog::Log("small detail", MessageLevel::Info, VerbosityLevel::Trivia);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(GameLog::ScreenLog().empty());
}

TEST_F(GameLogTest, PrefixAndLevelFollowTheArguments) {
    // High enough for the trivia message, which carries ten marks; chatter carries eight, an
    // essential message one and the default none.
    GameLog::SetCurrentVerbosity(10);
    GameLog::Log("plain", MessageLevel::Info);
    GameLog::Log("chatter", MessageLevel::Warning, VerbosityLevel::SystemChatter);
    GameLog::Log("bad", MessageLevel::Error, VerbosityLevel::Essential);
    GameLog::Log("small detail", MessageLevel::Info, VerbosityLevel::Trivia);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "plain");
    EXPECT_EQ(lines[0].level, MessageLevel::Info);
    EXPECT_EQ(lines[1].text, ">>>>>>>> chatter");
    EXPECT_EQ(lines[1].level, MessageLevel::Warning);
    EXPECT_EQ(lines[2].text, "> bad");
    EXPECT_EQ(lines[2].level, MessageLevel::Error);
    EXPECT_EQ(lines[3].text, ">>>>>>>>>> small detail");
}

TEST_F(GameLogTest, TheScreenLogKeepsTheLastFortyMessagesOldestFirst) {
    // One more than the 40 rows kept, so "message 1" drops out.
    for (int i = 1; i <= 41; ++i)
        GameLog::Log("message " + std::to_string(i), MessageLevel::Info);
    const auto rows = GameLog::ScreenLog();
    ASSERT_EQ(rows.size(), 40u);
    EXPECT_EQ(rows.front(), "message 2");
    EXPECT_EQ(rows.back(), "message 41");
}

TEST_F(GameLogTest, TheScreenLogKeepsMessagesRawWithTheNewestLast) {
    GameLog::Log("only", MessageLevel::Info, VerbosityLevel::Essential);
    const auto rows = GameLog::ScreenLog();
    EXPECT_EQ(rows.back(), "only");
    // Unused rows are empty and come before the message.
    EXPECT_EQ(rows.front(), "");
    EXPECT_FALSE(GameLog::ScreenLogVisible());
    GameLog::ToggleScreenLog();
    EXPECT_TRUE(GameLog::ScreenLogVisible());
}

} // namespace
} // namespace kestal::fw
