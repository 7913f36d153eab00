#include "framework/Display.h"

#include "framework/gfx/Camera.h"

#include <gtest/gtest.h>
#include <utility>

namespace kestal::fw {
namespace {

class DisplayTest : public ::testing::Test {
protected:
    DisplayTest() { Display::ResetForTests(); }
    ~DisplayTest() override {
        Display::ResetForTests();
        Camera::SetMain(nullptr);
    }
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

// The world drawn under the main camera is framed for the screen it is on,
// whatever screen the camera first had: the point it looks at is the
// screen's centre after every change of size.
TEST_F(DisplayTest, TheMainCameraFramesTheScreenItIsOn) {
    const auto camera = Camera::Main();
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1600, 720}, std::pair{720, 1600}}) {
        Display::SetScreen(width, height);
        EXPECT_EQ(camera->PixelWidth(), width);
        EXPECT_EQ(camera->PixelHeight(), height);
        const Vec3 centre = camera->WorldToScreen({camera->position.x, camera->position.y, 0});
        EXPECT_FLOAT_EQ(centre.x, width / 2.0f);
        EXPECT_FLOAT_EQ(centre.y, height / 2.0f);
    }
}

TEST_F(DisplayTest, ModesComeLargestFirstEachSizeOnce) {
    EXPECT_TRUE(Display::Modes().empty());
    Display::SetModes({{1280, 720}, {1920, 1080}, {1280, 720}, {1280, 1024}, {800, 600}});
    EXPECT_EQ(Display::Modes(),
              (std::vector<DisplayMode>{{1920, 1080}, {1280, 1024}, {1280, 720}, {800, 600}}));
}

} // namespace
} // namespace kestal::fw
