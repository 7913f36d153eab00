/*
 * Checks when the on-screen log queues its labels and where its rows lie, resetting the static log
 * and label queue between tests.
 */
#include "viewkit/OnScreenLog.h"

#include "framework/GameLog.h"
#include "framework/Log.h"
#include "framework/gfx/ImmediateLabels.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

class OnScreenLogTest : public ::testing::Test {
protected:
    OnScreenLogTest() { fw::GameLog::ResetForTests(); }
    ~OnScreenLogTest() override {
        fw::GameLog::ResetForTests();
        fw::ImmediateLabels::ResetForTests();
    }

    fw::ScopedLogCapture quiet;
};

TEST_F(OnScreenLogTest, TheShownLogDrawsARowPerSlotOnceItHoldsAMessage) {
    fw::GameLog::ToggleScreenLog();
    OnScreenLog::DrawLog();
    EXPECT_EQ(fw::ImmediateLabels::Pending(), 0u);

    fw::GameLog::Log("<b>not markup</b>", fw::MessageLevel::Info);
    OnScreenLog::DrawLog();
    // One message is enough to queue all 40 rows, empty slots included.
    EXPECT_EQ(fw::ImmediateLabels::Pending(), 40u);
    fw::ImmediateLabels::ResetForTests();

    fw::GameLog::ToggleScreenLog();
    OnScreenLog::DrawLog();
    EXPECT_EQ(fw::ImmediateLabels::Pending(), 0u);
}

TEST_F(OnScreenLogTest, TheRowsEndSixtyUnitsAboveTheBottom) {
    // Rows are 20 apart: 140 + 39 * 20 = 920, and the last ends at 940, which is 1000 - 60.
    EXPECT_EQ(OnScreenLog::RowTop(0, 1000), 140);
    EXPECT_EQ(OnScreenLog::RowTop(39, 1000), 920);
}

} // namespace
} // namespace kestal
