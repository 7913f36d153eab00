/*
 * Puts the quit question, the rating dialog, the achievements screen and the on-screen log through
 * a scene driver that runs frames, taps, drags and saves pictures. The first fixture runs its
 * tests once per pair of culture and screen size, on top of the folder and service that
 * PlatformTest prepares. Its constructor has an order to keep: the base sets up the resources, the
 * driver starts, then the culture is loaded and the service made anew. The log test needs neither
 * folder nor service and checks both the stored lines and the drawn pixels.
 */
#include "content/language/LanguageTable.h"
#include "framework/Application.h"
#include "framework/GameObject.h"
#include "framework/ui/Text.h"
#include "platform/service/AchievementsScreen.h"
#include "platform/service/LocalGamesService.h"
#include "platform/service/RatingDialog.h"
#include "platform/social/PopUp.h"
#include "platform/social/SocialManager.h"
#include "platform/support/log/ScreenLog.h"
#include "tests/platform/PlatformTest.h"
#include "tests/support/SceneDriver.h"

#include <gtest/gtest.h>

namespace kestal::test {
namespace {

struct OverlayCase {
    std::string culture;
    SceneDriver::ScreenSize screen;
};

// The platform's dialogs as a player sees them, in a Latin, a Cyrillic and
// a CJK culture, on a 16:9 screen and a tall phone.
class PlatformOverlaysSceneTest : public PlatformTest, public ::testing::WithParamInterface<OverlayCase> {
protected:
    // The base constructor has already loaded "en", so the culture of the case has to be loaded
    // here, after it, to take its place.
    PlatformOverlaysSceneTest() : driver({.screen = GetParam().screen}) {
        LanguageTable::LoadCulture(GetParam().culture);
        // The driver started the frame services afresh; the service hooks
        // into the new frame.
        service = std::make_shared<LocalGamesService>(folder);
    }
    // Only the culture goes into the name, as in "quit-question-zh-hans"; the screen size does
    // not.
    std::string Picture(const std::string& name) const { return name + "-" + GetParam().culture; }

    SceneDriver driver;
};

TEST_P(PlatformOverlaysSceneTest, TheQuitQuestionAsksAndNoClosesIt) {
    SocialManager* social = StartServices();
    social->BackPressed();
    driver.Frames(2);
    driver.SavePicture(Picture("quit-question"));
    driver.Tap("PopUp/Panel/NoBtn", SceneDriver::Pointer::Finger());
    // A frame passes before the look-up by name, so that the scene is searched after the close has
    // taken effect.
    driver.Frames(1);
    EXPECT_EQ(social->QuitQuestion(), nullptr);
    EXPECT_EQ(driver.Find("PopUp"), nullptr);
    EXPECT_FALSE(fw::Application::QuitRequested());

    // The answer No left no question behind, so this press opens a new one instead of closing the
    // old.
    social->BackPressed();
    driver.Frames(1);
    driver.Tap("PopUp/Panel/YesBtn", SceneDriver::Pointer::Finger());
    EXPECT_TRUE(fw::Application::QuitRequested());
}

TEST_P(PlatformOverlaysSceneTest, TheRatingDialogShowsItsFiveTextsAndKeepsTheAnswer) {
    // The texts go by position: title, message, then the labels of the rate, postpone and reject
    // buttons. The checks below pin that order.
    service->ShowRatingDialog(
        {LanguageTable::GetOrEmpty("UI_RATE_TITLE"), LanguageTable::GetOrEmpty("UI_RATE_MESSAGE"),
         LanguageTable::GetOrEmpty("UI_RATE_NOW"), LanguageTable::GetOrEmpty("UI_RATE_LATER"),
         LanguageTable::GetOrEmpty("UI_RATE_NEVER")});
    driver.Frames(2);
    driver.SavePicture(Picture("rating-dialog"));
    const auto shown = [&](const std::string& path) { return driver.Find(path)->Get<fw::Text>()->GetText(); };
    EXPECT_EQ(shown("RatingDialog/Panel/Title"), LanguageTable::GetOrEmpty("UI_RATE_TITLE"));
    EXPECT_EQ(shown("RatingDialog/Panel/Message"), LanguageTable::GetOrEmpty("UI_RATE_MESSAGE"));
    EXPECT_EQ(shown("RatingDialog/Panel/rate/Text"), LanguageTable::GetOrEmpty("UI_RATE_NOW"));
    EXPECT_EQ(shown("RatingDialog/Panel/postpone/Text"), LanguageTable::GetOrEmpty("UI_RATE_LATER"));
    EXPECT_EQ(shown("RatingDialog/Panel/reject/Text"), LanguageTable::GetOrEmpty("UI_RATE_NEVER"));
    driver.Tap("RatingDialog/Panel/postpone", SceneDriver::Pointer::Finger());
    driver.Frames(1);
    EXPECT_EQ(RatingDialog::Current(), nullptr);
    // A new record is opened on the service's folder, so the check covers what was stored and not
    // what the dialog remembers.
    EXPECT_EQ(LocalRatingRecord(ServiceFolder()).Answer(), RatingAnswer::Postpone);
}

TEST_P(PlatformOverlaysSceneTest, TheAchievementsScreenListsProgressAndCloses) {
    service->Authenticate([](bool) {});
    // The sign-in is answered in a later frame, so one has to run before progress is reported.
    driver.Frames(1);
    for (const char* id : {"A_CULT_ONYX", "A_ENDING_ARREST", "A_VODERU_GROVE", "A_PROMOTED_EXALTED_COBALT",
                           "A_ENDING_OBSCURITYVICTORYB_FOESLAIN", "A_SUMMON_GENERIC", "A_CULT_JADE",
                           "A_CULT_IVORY", "A_ENDING_RIVAL01"})
        service->ReportProgress(id, 100, [](bool) {});
    service->ReportProgress("A_CULT_AMBER", 40, [](bool) {});
    // Opened on the service directly. No SocialManager exists in this test, so its own sign-in
    // condition plays no part.
    service->ShowAchievementsUI();
    driver.Frames(2);
    driver.SavePicture(Picture("achievements-screen"));
    const SceneDriver::Spot list("AchievementsScreen/Panel/List");
    driver.Drag(list, list.Offset({0, 200}), SceneDriver::Pointer::Finger());
    driver.Frames(30);
    driver.SavePicture(Picture("achievements-screen-scrolled"));
    driver.Tap("AchievementsScreen/Panel/Close", SceneDriver::Pointer::Finger());
    driver.Frames(1);
    EXPECT_EQ(AchievementsScreen::Current(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(CulturesAndScreens, PlatformOverlaysSceneTest,
                         ::testing::ValuesIn(std::vector<OverlayCase>{
                             {"en", SceneDriver::Wide16x9},
                             {"en", SceneDriver::Phone20x9},
                             {"ru", SceneDriver::Wide16x9},
                             {"ru", SceneDriver::Phone20x9},
                             {"zh-hans", SceneDriver::Wide16x9},
                             {"zh-hans", SceneDriver::Phone20x9},
                         }),
                         [](const auto& testInfo) {
                             // The width tells the two screens of one culture apart, as test names
                             // within a suite have to be unique.
                             std::string name =
                                 testInfo.param.culture + "_" + std::to_string(testInfo.param.screen.width);
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "zh-hans" becomes "zhhans".
                             std::erase(name, '-');
                             return name;
                         });

class ScreenLogSceneTest : public ::testing::Test {
protected:
    SceneDriver driver;
    CapturedLog log;
};

TEST_F(ScreenLogSceneTest, OnlyTheLast16LinesAreKeptInTheirKindsColours) {
    for (int line = 1; line <= 15; ++line)
        ScreenLog::Log("line " + std::to_string(line));
    ScreenLog::Warning("a warning");
    ScreenLog::Error("an error");
    const std::deque<std::string>& lines = ScreenLog::Instance()->Lines();
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines.front(), "<color=#FFFFFF>line 2</color>");
    EXPECT_EQ(lines[14], "<color=#FFCC00>a warning</color>");
    EXPECT_EQ(lines.back(), "<color=#F20000>an error</color>");
    EXPECT_TRUE(log.HasWarning("[ScreenLog]a warning"));
    EXPECT_TRUE(log.HasError("[ScreenLog]an error"));
    // The game log still has the line that the screen has dropped.
    EXPECT_TRUE(log.HasInfo("[ScreenLog]line 1"));
    EXPECT_EQ(ScreenLog::Instance()->Content().find("line 1<"), std::string::npos);

    driver.Frame();
    driver.SavePicture("screen-log");
    // The warning's line is drawn in its colour.
    bool amber = false;
    for (int x = 0; x < 200 && !amber; ++x)
        for (int y = 0; y < driver.Screen().height && !amber; ++y) {
            const fw::Colour pixel = driver.Pixel(x, y);
            // The warning's #FFCC00 is red 1.0, green 0.8, blue 0. White fails on blue, and the
            // error's #F20000 passes on red at 0.95 but fails on green.
            amber = pixel.r > 0.9f && pixel.g > 0.7f && pixel.g < 0.9f && pixel.b < 0.2f;
        }
    EXPECT_TRUE(amber);

    ScreenLog::Clear();
    EXPECT_TRUE(ScreenLog::Instance()->Lines().empty());
}

} // namespace
} // namespace kestal::test
