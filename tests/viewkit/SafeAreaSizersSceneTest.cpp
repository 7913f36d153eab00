#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/ui/UiRect.h"
#include "tests/support/SceneBuilding.h"
#include "tests/support/SceneDriver.h"
#include "viewkit/scaling/MenuButtonsSizer.h"
#include "viewkit/scaling/NotificationWindowSizer.h"
#include "viewkit/scaling/OverlayHelpSizer.h"
#include "viewkit/scaling/StatusBarSizer.h"
#include "viewkit/scaling/TableTopWindowSizer.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace kestal {
namespace {

using fw::ScreenOrientation;

constexpr int Width = 1600;
constexpr int Height = 720;
constexpr int Cutout = 80;
// Where each element's moved edges start: left offsets 20, right offsets -30.
constexpr float LeftOrigin = 20.0f;
constexpr float RightOrigin = -30.0f;

// An 80 px cut-out on the side the device is held: landscape left puts it
// at the left edge, landscape right at the right.
void HoldWithCutout(ScreenOrientation orientation) {
    fw::Display::SetOrientation(orientation);
    const bool left = orientation == ScreenOrientation::LandscapeLeft;
    fw::Display::SetSafeArea({left ? Cutout : 0, 0, Width - Cutout, Height});
}

// Each sizer on an element stretched across the canvas, and the edge it
// moves with its value for each side of the cut-out (L = 80, W - S = 80).
struct SizerCase {
    const char* name;
    std::function<fw::Component*(fw::GameObject&)> add;
    bool movesLeftEdge;
    float landscapeLeft;
    float landscapeRight;
};

std::vector<SizerCase> Sizers() {
    return {
        {"MenuButtons", [](fw::GameObject& block) { return block.AddComponent<MenuButtonsSizer>(); }, false,
         RightOrigin - 0.4f * Cutout, RightOrigin - 0.7f * Cutout},
        {"NotificationWindow",
         [](fw::GameObject& block) { return block.AddComponent<NotificationWindowSizer>(); }, false,
         RightOrigin, RightOrigin - 0.7f * Cutout},
        {"StatusBar", [](fw::GameObject& block) { return block.AddComponent<StatusBarSizer>(); }, true,
         LeftOrigin + 0.7f * Cutout, LeftOrigin + 0.5f * Cutout},
        {"TableTopWindow", [](fw::GameObject& block) { return block.AddComponent<TableTopWindowSizer>(); },
         true, LeftOrigin + 1.5f * Cutout, LeftOrigin},
    };
}

class SafeAreaSizersSceneTest : public ::testing::Test {
protected:
    SafeAreaSizersSceneTest() : driver({.screen = {Width, Height}}) {
        canvas = test::OverlayCanvas("Canvas", {Width, Height});
        for (const SizerCase& sizer : Sizers()) {
            fw::GameObject* block = fw::GameObject::Create(sizer.name, canvas);
            fw::UiRect* rect = test::Place(block, {0, 0}, {1, 1}, {0, 0}, {0, 0});
            rect->SetOffsetMin({LeftOrigin, 0});
            rect->SetOffsetMax({RightOrigin, 0});
            sizer.add(*block);
            rects.push_back(rect);
        }
        help = fw::GameObject::Create("Help", canvas);
        helpRect = test::Place(help, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        helpRect->SetOffsetMin({LeftOrigin, 0});
        helpRect->SetOffsetMax({RightOrigin, 0});
        helpContent = test::Place(fw::GameObject::Create("Content", canvas), {0.5f, 0.5f}, {0.5f, 0.5f},
                                  {0, 0}, {1000, 600});
        auto* helpSizer = help->AddComponent<OverlayHelpSizer>();
        helpSizer->content = fw::Ref<fw::UiRect>(helpContent);
    }

    float MovedEdge(std::size_t i) const {
        return Sizers()[i].movesLeftEdge ? rects[i]->OffsetMin().x : rects[i]->OffsetMax().x;
    }

    test::SceneDriver driver;
    fw::GameObject* canvas = nullptr;
    std::vector<fw::UiRect*> rects;
    fw::GameObject* help = nullptr;
    fw::UiRect* helpRect = nullptr;
    fw::UiRect* helpContent = nullptr;
};

// Starting in landscape left, then turning the device over: each edge
// follows its rule from the same origin within the frame of the turn.
TEST_F(SafeAreaSizersSceneTest, EachSizerMovesByItsRuleAndFollowsATurnWithinAFrame) {
    HoldWithCutout(ScreenOrientation::LandscapeLeft);
    driver.Frame();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_FLOAT_EQ(MovedEdge(i), Sizers()[i].landscapeLeft) << Sizers()[i].name << " held left";
    }
    EXPECT_FLOAT_EQ(helpRect->OffsetMin().x, LeftOrigin + 0.7f * Cutout);
    EXPECT_FLOAT_EQ(helpRect->OffsetMax().x, RightOrigin);
    EXPECT_FLOAT_EQ(helpContent->Size().x, 1000.0f - (LeftOrigin + 0.7f * Cutout));

    HoldWithCutout(ScreenOrientation::LandscapeRight);
    driver.Frame();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_FLOAT_EQ(MovedEdge(i), Sizers()[i].landscapeRight) << Sizers()[i].name << " held right";
    }
    EXPECT_FLOAT_EQ(helpRect->OffsetMin().x, LeftOrigin);
    EXPECT_FLOAT_EQ(helpRect->OffsetMax().x, RightOrigin - 0.7f * Cutout);
    EXPECT_FLOAT_EQ(helpContent->Size().x, 1000.0f - (RightOrigin - 0.7f * Cutout));

    HoldWithCutout(ScreenOrientation::LandscapeLeft);
    driver.Frame();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_FLOAT_EQ(MovedEdge(i), Sizers()[i].landscapeLeft) << Sizers()[i].name << " back to the left";
    }
}

TEST_F(SafeAreaSizersSceneTest, WithoutACutoutNothingMovesAndTheSizersGo) {
    fw::Display::SetOrientation(ScreenOrientation::LandscapeLeft);
    driver.Frames(2);
    for (fw::UiRect* rect : rects) {
        EXPECT_FLOAT_EQ(rect->OffsetMin().x, LeftOrigin);
        EXPECT_FLOAT_EQ(rect->OffsetMax().x, RightOrigin);
        EXPECT_EQ(rect->Owner().Get<SafeAreaSizer>(), nullptr) << rect->Owner().Name();
    }
    EXPECT_FLOAT_EQ(helpContent->Size().x, 1000.0f);
    // A cut-out reported later changes nothing: the sizers left at the start.
    HoldWithCutout(ScreenOrientation::LandscapeRight);
    driver.Frame();
    EXPECT_FLOAT_EQ(rects[0]->OffsetMax().x, RightOrigin);
}

// Held upright the rules do not apply; they do once the device is turned.
TEST_F(SafeAreaSizersSceneTest, UprightTheEdgesWaitForTheDeviceToTurn) {
    fw::Display::SetOrientation(ScreenOrientation::Portrait);
    fw::Display::SetSafeArea({0, 0, Width - Cutout, Height});
    driver.Frame();
    EXPECT_FLOAT_EQ(rects[0]->OffsetMax().x, RightOrigin);
    HoldWithCutout(ScreenOrientation::LandscapeLeft);
    driver.Frame();
    EXPECT_FLOAT_EQ(rects[0]->OffsetMax().x, RightOrigin - 0.4f * Cutout);
}

} // namespace
} // namespace kestal
