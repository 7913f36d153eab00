/*
 * Checks the static helpers of KestalUtility: logging, save paths, time texts and grid snapping. A
 * message that passes the verbosity limit goes to the log with a prefix and a level, and
 * unprefixed into a screen log of 40 rows, which DrawLog turns into labels while it is shown. Log
 * contents, visibility and grid size are shared static state, so the tests depend on starting from
 * a reset.
 */
#include "content/services/KestalUtility.h"

#include "framework/Log.h"
#include "framework/PersistentData.h"
#include "framework/gfx/ImmediateLabels.h"
#include "framework/gfx/Vec3.h"
#include "tests/content/ServiceTestEnvironment.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

using testing::ServiceTest;

class KestalUtilityTest : public ServiceTest {};

TEST_F(KestalUtilityTest, ATriviaMessageIsDroppedAtTheDefaultVerbosity) {
    fw::ScopedLogCapture log;
    // Trivia ranks at 10, above the default limit of 8, so the message reaches neither the log nor
    // the screen.
    KestalUtility::Log("small detail", 0, VerbosityLevel::Trivia);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(KestalUtility::ScreenLog().empty());
}

TEST_F(KestalUtilityTest, VerbosityTenFromConfigWritesTriviaWithTenMarks) {
    std::ofstream(folder / "config.ini") << "verbosity=10";
    Config::Instance();
    fw::ScopedLogCapture log;
    KestalUtility::Log("small detail", 0, VerbosityLevel::Trivia);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, ">>>>>>>>>> small detail");
    EXPECT_EQ(log.Lines()[0].level, fw::LogLevel::Info);
}

TEST_F(KestalUtilityTest, PrefixAndLevelFollowTheArguments) {
    fw::ScopedLogCapture log;
    // The second argument picks the level: 0 is info, 1 a warning, and both 2 and 7 an error. The
    // third sets the number of ">" marks, so 0 adds no prefix, Essential adds one and
    // SystemChatter eight.
    KestalUtility::Log("plain", 0, 0);
    KestalUtility::Log("chatter", 1, VerbosityLevel::SystemChatter);
    KestalUtility::Log("bad", 2, VerbosityLevel::Essential);
    KestalUtility::Log("worse", 7, 0);
    const auto lines = log.Lines();
    // Stops here if a line is missing, because the checks below index up to 3.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "plain");
    EXPECT_EQ(lines[0].level, fw::LogLevel::Info);
    EXPECT_EQ(lines[1].text, ">>>>>>>> chatter");
    EXPECT_EQ(lines[1].level, fw::LogLevel::Warning);
    EXPECT_EQ(lines[2].text, "> bad");
    EXPECT_EQ(lines[2].level, fw::LogLevel::Error);
    EXPECT_EQ(lines[3].level, fw::LogLevel::Error);
}

TEST_F(KestalUtilityTest, TheScreenLogKeepsTheLastFortyMessagesOldestFirst) {
    fw::ScopedLogCapture quiet;
    // One message more than there are rows, so exactly the oldest, "message 1", is pushed out.
    for (int i = 1; i <= 41; ++i)
        KestalUtility::Log("message " + std::to_string(i), 0);
    const auto rows = KestalUtility::ScreenLog();
    ASSERT_EQ(rows.size(), 40u);
    EXPECT_EQ(rows.front(), "message 2");
    EXPECT_EQ(rows.back(), "message 41");
    EXPECT_EQ(KestalUtility::ScreenLogRowTop(0, 1000), 140);
    // Rows are 20 apart: 140 + 39 * 20 = 920.
    EXPECT_EQ(KestalUtility::ScreenLogRowTop(39, 1000), 920);
}

TEST_F(KestalUtilityTest, TheScreenLogKeepsMessagesRawWithTheNewestLast) {
    fw::ScopedLogCapture quiet;
    KestalUtility::Log("only", 0, VerbosityLevel::Essential);
    const auto rows = KestalUtility::ScreenLog();
    // The log would show "> only" for this verbosity; the screen row keeps the bare text. Rows not
    // yet used come before it and are empty.
    EXPECT_EQ(rows.back(), "only");
    EXPECT_EQ(rows.front(), "");
    EXPECT_FALSE(KestalUtility::ScreenLogVisible());
    KestalUtility::ToggleLog();
    EXPECT_TRUE(KestalUtility::ScreenLogVisible());
}

TEST_F(KestalUtilityTest, TheShownLogDrawsARowPerSlotOnceItHoldsAMessage) {
    fw::ScopedLogCapture quiet;
    KestalUtility::ToggleLog();
    // Shown but still without a message, the log draws nothing at all.
    KestalUtility::DrawLog();
    EXPECT_EQ(fw::ImmediateLabels::Pending(), 0u);

    KestalUtility::Log("<b>not markup</b>", 0);
    KestalUtility::DrawLog();
    // A single message is enough to draw all 40 rows, the empty ones included.
    EXPECT_EQ(fw::ImmediateLabels::Pending(), 40u);
    // Clears the pending labels; otherwise these 40 would still be counted in the last check.
    fw::ImmediateLabels::ResetForTests();

    KestalUtility::ToggleLog();
    KestalUtility::DrawLog();
    EXPECT_EQ(fw::ImmediateLabels::Pending(), 0u);
}

TEST_F(KestalUtilityTest, SaveLocationsNameTheSlot) {
    const std::string base = fw::PersistentData::Folder().string();
    // Slot 0 has no number in its file name; other slots add theirs.
    EXPECT_EQ(KestalUtility::GetGameSaveLocation(0), base + "/save.txt");
    EXPECT_EQ(KestalUtility::GetGameSaveLocation(3), base + "/save_3.txt");
}

TEST_F(KestalUtilityTest, TimeStringsFollowTheCulture) {
    UseFixtureStringTable();
    LanguageManager::SetLanguage("en");
    EXPECT_EQ(KestalUtility::MakeTimeString(12.34f), "<w>12.3s");
    EXPECT_EQ(KestalUtility::MakeTimeString(0.0f), "<w>0.0s");
    // 12.25 is exact in binary, so this is a true half; rounding to even would give 12.2.
    EXPECT_EQ(KestalUtility::MakeTimeString(12.25f), "<w>12.3s") << "a half rounds away from zero";
    LanguageManager::SetLanguage("ru");
    // Russian takes a decimal comma and a Cyrillic letter for the seconds.
    EXPECT_EQ(KestalUtility::MakeTimeString(12.34f), "<w>12,3с");
}

TEST_F(KestalUtilityTest, JoinPathsFoldsTheParts) {
    EXPECT_EQ(KestalUtility::JoinPaths({"a", "b", "c.txt"}), "a/b/c.txt");
    // No parts give an empty path, not an error.
    EXPECT_EQ(KestalUtility::JoinPaths({}), "");
}

struct SnapCase {
    const char* name;
    float x, y;
    bool card;
    float snappedX, snappedY;
};

// The grid size is static, so it is set before each case and reset afterwards; left in place, it
// would also affect the test without a grid.
class SnapToGridTest : public ::testing::TestWithParam<SnapCase> {
protected:
    void SetUp() override { KestalUtility::SetGridSnapSize(1); }
    void TearDown() override { KestalUtility::ResetForTests(); }
};

TEST_P(SnapToGridTest, RoundsToTheStepHalvesToEven) {
    const fw::Vec3 snapped =
        KestalUtility::SnapToGrid(fw::Vec3(GetParam().x, GetParam().y, 5), GetParam().card);
    EXPECT_EQ(snapped.x, GetParam().snappedX);
    EXPECT_EQ(snapped.y, GetParam().snappedY);
    // Snapping works on x and y only and passes z through.
    EXPECT_EQ(snapped.z, 5);
}

// A card's step is 120 across and 180 down, a token's 90 across. For a card, 60 / 120 = 0.5 goes
// to 0 and -180 / 120 = -1.5 goes to -2, giving -240; for a token, 135 / 90 = 1.5 goes to 2,
// giving 180. The huge value is limited to 2147483520 steps, the largest float that fits a 32-bit
// int.
INSTANTIATE_TEST_SUITE_P(Cases, SnapToGridTest,
                         ::testing::ValuesIn(std::vector<SnapCase>{
                             {"CardExactHalfGoesToEvenZero", 60, 0, true, 0, 0},
                             {"CardJustAboveHalf", 300, 0, true, 360, 0},
                             {"TokenExactHalfGoesToEvenTwo", 135, 0, false, 180, 0},
                             {"CardNegative", -180, 0, true, -240, 0},
                             {"CardVertical", 0, 100, true, 0, 180},
                             {"HugeValueIsClamped", 1e30f, 0, true, 120.0f * 2147483520.0f, 0},
                         }),
                         [](const auto& info) { return info.param.name; });

TEST(SnapToGridOffTest, NoGridLeavesThePositionAlone) {
    // Makes sure no grid is set. With a size of 1, x would move from 61 to 120.
    KestalUtility::ResetForTests();
    EXPECT_EQ(KestalUtility::SnapToGrid(fw::Vec3(61, 7, 1), true), fw::Vec3(61, 7, 1));
}

} // namespace
} // namespace kestal
