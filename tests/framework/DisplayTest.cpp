#include "framework/Display.h"

#include <gtest/gtest.h>

namespace kestal::fw {
namespace {

class DisplayTest : public ::testing::Test {
protected:
    DisplayTest() { Display::ResetForTests(); }
    ~DisplayTest() override { Display::ResetForTests(); }
};

// On a desktop nothing reports a cut-out: the safe area is the window, at
// every size, until a device (or a test) says otherwise.
TEST_F(DisplayTest, TheSafeAreaIsTheWholeWindowUntilOneIsReported) {
    Display::SetScreen(1600, 720);
    EXPECT_EQ(Display::Safe(), (SafeArea{0, 0, 1600, 720}));
    Display::SetSafeArea({80, 0, 1520, 720});
    Display::SetScreen(1600, 720);
    EXPECT_EQ(Display::Safe(), (SafeArea{80, 0, 1520, 720}));
    Display::ClearSafeArea();
    Display::SetScreen(1280, 720);
    EXPECT_EQ(Display::Safe(), (SafeArea{0, 0, 1280, 720}));
}

TEST_F(DisplayTest, TheOrientationFollowsTheWindowUnlessTheDeviceReportsOne) {
    Display::SetScreen(1600, 720);
    EXPECT_EQ(Display::Orientation(), ScreenOrientation::LandscapeLeft);
    Display::SetScreen(720, 1600);
    EXPECT_EQ(Display::Orientation(), ScreenOrientation::Portrait);
    Display::SetOrientation(ScreenOrientation::LandscapeRight);
    EXPECT_EQ(Display::Orientation(), ScreenOrientation::LandscapeRight);
    Display::ClearOrientation();
    EXPECT_EQ(Display::Orientation(), ScreenOrientation::Portrait);
}

TEST_F(DisplayTest, ModesComeLargestFirstEachSizeOnce) {
    EXPECT_TRUE(Display::Modes().empty());
    Display::SetModes({{1280, 720}, {1920, 1080}, {1280, 720}, {1280, 1024}, {800, 600}});
    EXPECT_EQ(Display::Modes(),
              (std::vector<DisplayMode>{{1920, 1080}, {1280, 1024}, {1280, 720}, {800, 600}}));
}

} // namespace
} // namespace kestal::fw
