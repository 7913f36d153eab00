/*
 * Checks how the log file is carried over from one run to the next, and that an analytics event
 * goes to a live capture or, without one, to the log.
 */
#include "framework/Log.h"

#include "framework/Analytics.h"
#include "framework/Files.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace kestal::fw {
namespace {

TEST(LogTest, FileKeepsThePreviousRunAndMarksLevels) {
    test::TempFolder folder;
    ScopedLogCapture quiet;
    ASSERT_TRUE(OpenLogFile(folder.Path()));
    Log(MessageLevel::Info, "first run");
    // Opening again in the same folder plays the part of a second run: the existing log moves to
    // kestal-prev.log and a new one starts.
    ASSERT_TRUE(OpenLogFile(folder.Path()));
    Log(MessageLevel::Error, "second run");
    // Closed before reading, so that the last line has reached the file.
    CloseLogFile();
    EXPECT_EQ(ReadAllText(folder.Path() / "kestal-prev.log"), "[info] first run\n");
    EXPECT_EQ(ReadAllText(folder.Path() / "kestal.log"), "[error] second run\n");
    EXPECT_EQ(quiet.Lines().size(), 2u);
}

TEST(LogTest, AnalyticsEventsAreCapturedOrLogged) {
    AnalyticsParams params{{"success", false}, {"stacks", -1}, {"stacks_save_loc", std::string("n/a")}};
    {
        // The inner scope ends this capture, so the second event falls through to the log.
        ScopedAnalyticsCapture analytics;
        AnalyticsEvent("autosave_report", params);
        ASSERT_EQ(analytics.Events().size(), 1u);
        EXPECT_EQ(analytics.Events()[0].name, "autosave_report");
    }
    ScopedLogCapture log;
    AnalyticsEvent("autosave_report", params);
    EXPECT_TRUE(
        log.Contains(MessageLevel::Info, "autosave_report success=false stacks=-1 stacks_save_loc=n/a"));
}

} // namespace
} // namespace kestal::fw
