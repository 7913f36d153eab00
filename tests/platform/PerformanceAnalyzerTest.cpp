/*
 * Feeds frame times to the performance analyzer and checks the texts it shows. Run calls Sample
 * directly, so the time is chosen by the test and no real clock counts; the last test goes through
 * App::RunFrame with text components attached. Figures are taken about once a second, so a test
 * that reads them supplies a second or more of frame time.
 */
#include "platform/support/profiling/PerformanceAnalyzer.h"

#include "framework/App.h"
#include "framework/GameObject.h"
#include "framework/ui/Text.h"
#include "tests/platform/AllocationCounter.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace kestal {
namespace {

// Positions in the analyzer's Texts(), whose order these four must match.
constexpr std::size_t Fps = 0;
constexpr std::size_t FrameTime = 1;
constexpr std::size_t FpsAverage = 2;
constexpr std::size_t FrameTimeAverage = 3;

class PerformanceAnalyzerTest : public ::testing::Test {
protected:
    PerformanceAnalyzerTest() {
        analyzer = fw::GameObject::Create("Profiler")->AddComponent<PerformanceAnalyzer>();
    }
    ~PerformanceAnalyzerTest() override { fw::App::ResetForTests(); }

    std::string Text(std::size_t which) const { return std::string(analyzer->Texts()[which].View()); }
    void Run(int frames, float seconds) {
        for (int frame = 0; frame < frames; ++frame)
            analyzer->Sample(seconds);
    }

    PerformanceAnalyzer* analyzer;
};

TEST_F(PerformanceAnalyzerTest, SixtyFramesASecondShowAsSixtyAndSixteenPointSix) {
    // Two seconds and one frame: 1/60 has no exact float, and the extra frame covers a sum that
    // falls just short. A frame lasts 16.666 ms, shown as 16.6.
    Run(121, 1.0f / 60);
    EXPECT_EQ(Text(Fps), "60");
    EXPECT_EQ(Text(FrameTime), "16.6") << "tenths are cut, not rounded";
    EXPECT_EQ(analyzer->LastSample().FPS, 60);
}

TEST_F(PerformanceAnalyzerTest, TheAveragesTakeTwentySamples) {
    // Frames of 1/32 s add up without rounding.
    Run(10 * 32 + 1, 1.0f / 32);
    // Ten samples of 32 and ten zeros average 16.
    EXPECT_EQ(Text(FpsAverage), "16.0") << "half the samples are still the first zeros";
    Run(10 * 32, 1.0f / 32);
    EXPECT_EQ(Text(FpsAverage), "32.0");
    // 1000 / 32 is 31.25 ms, cut to 31.2.
    EXPECT_EQ(Text(FrameTimeAverage), "31.2");
}

TEST_F(PerformanceAnalyzerTest, FiguresPastTheTopShowWithAPlus) {
    Run(1501, 1.0f / 1500);
    EXPECT_EQ(Text(Fps), "1000+");
}

TEST_F(PerformanceAnalyzerTest, AFirstFrameLongerThanASecondHasAnInfiniteFrameTime) {
    // The sample closes with 0 frames counted, so its frame time is a division by zero.
    Run(1, 2.0f);
    EXPECT_EQ(Text(Fps), "0");
    EXPECT_EQ(Text(FrameTime), "100000+");
    EXPECT_TRUE(std::isinf(analyzer->LastSample().FrameTime));
}

struct NumberCase {
    float value;
    const char* text;
};

TEST(PerformanceAnalyzerTextTest, NumbersReadAsThePreparedTexts) {
    const std::pair<int, const char*> integers[] = {{0, "0"},        {7, "7"},        {999, "999"},
                                                    {1000, "1000+"}, {5000, "1000+"}, {-3, "0"}};
    for (const auto& [value, text] : integers)
        EXPECT_EQ(PerformanceAnalyzer::GetIntegerAllocatedString(value).View(), text) << value;
    // Cut to tenths: 0.35 gives 0.3. 10000 is already past the top, while 9999.99 is not. NaN is
    // neither below nor above a limit, and must still give 0.0.
    const NumberCase tenths[] = {{0, "0.0"},
                                 {0.35f, "0.3"},
                                 {16.666f, "16.6"},
                                 {9999.99f, "9999.9"},
                                 {10000, "100000+"},
                                 {-2, "0.0"},
                                 {std::numeric_limits<float>::infinity(), "100000+"},
                                 {std::numeric_limits<float>::quiet_NaN(), "0.0"}};
    for (const NumberCase& number : tenths)
        EXPECT_EQ(PerformanceAnalyzer::GetFloatAllocatedString(number.value, 1).View(), number.text)
            << number.value;
}

TEST_F(PerformanceAnalyzerTest, AFrameAllocatesNothing) {
    // Ten frames go first, so that one-time work is not counted. The 1000 measured frames span
    // over 16 seconds, enough for the texts to be refreshed many times.
    Run(10, 1.0f / 60);
    const test::AllocationCounter allocations;
    Run(1000, 1.0f / 60);
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST_F(PerformanceAnalyzerTest, TheTextsShowTheFiguresAndMemoryIsCounted) {
    auto* fps = fw::GameObject::Create("Fps")->AddComponent<fw::Text>();
    auto* resident = fw::GameObject::Create("Resident")->AddComponent<fw::Text>();
    analyzer->fpsUI = fps;
    analyzer->totalReservedUI = resident;
    // 70 frames are just over a second, enough for one figure.
    for (int frame = 0; frame < 70; ++frame)
        fw::App::RunFrame(1.0 / 60);
    EXPECT_EQ(fps->GetText(), "60");
    EXPECT_NE(resident->GetText(), "0.0") << "the process has pages in memory";
    EXPECT_TRUE(analyzer->Owner().IsPersistent());
}

} // namespace
} // namespace kestal
