/*
 * Puts small interface widgets on an overlay canvas and checks how they answer the pointer,
 * navigation and switching off. A test builds its objects, adds the widget and sets its fields,
 * usually runs a frame so that the widget can start, then moves or taps through the driver and
 * reads the result from the text, image or widget. The last test needs no scene: it calls the
 * static zoom lock directly and so resets it first.
 */
#include "framework/Assets.h"
#include "framework/GameObject.h"
#include "framework/gfx/FontAsset.h"
#include "framework/ui/Button.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/SceneBuilding.h"
#include "tests/support/SceneDriver.h"
#include "viewkit/TableZoomLock.h"
#include "viewkit/gamepad/GamepadControls.h"
#include "viewkit/widgets/ClickCatcher.h"
#include "viewkit/widgets/CustomSelectable.h"
#include "viewkit/widgets/SwitchBorder.h"
#include "viewkit/widgets/SwitchButton.h"
#include "viewkit/widgets/SwitchSlider.h"
#include "viewkit/widgets/TextFromTextAsset.h"
#include "viewkit/widgets/TextWithHyperlinks.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

const fw::Colour Hover = fw::Colour::FromBytes(60, 120, 255);
// The same colour as the #E6BE5A in the link's markup below: E6 is 230, BE is 190 and 5A is 90.
const fw::Colour Gold = fw::Colour::FromBytes(230, 190, 90);

class InterfaceWidgetsSceneTest : public ::testing::Test {
protected:
    InterfaceWidgetsSceneTest() { canvas = test::OverlayCanvas("Canvas"); }

    test::SceneDriver driver;
    fw::GameObject* canvas = nullptr;
};

// The colour each word of a text is drawn in before the text's own colour.
std::optional<fw::Colour> ColourOf(fw::Text& text, std::string_view word) {
    // The first run that contains the word decides. An empty result means that the run has no
    // colour of its own and is drawn in the text's.
    for (const fw::TextRun& run : text.Layout().runs) {
        if (run.text.find(word) != std::string::npos) {
            return text.RunColour(run);
        }
    }
    // A missing word gives the same empty result as an uncoloured one, so the failure is recorded
    // here to keep the two apart.
    ADD_FAILURE() << "no run holds " << word;
    return std::nullopt;
}

// The pointer goes from the first link straight to the second: the first
// has its own colours back in the frame the second takes the hover colour.
TEST_F(InterfaceWidgetsSceneTest, MovingFromOneLinkToTheNextRestoresTheFirstBeforeColouringTheNext) {
    fw::Text* text = test::Label("Links", canvas, {0, 0}, {900, 60},
                                 "<link=left><color=#E6BE5A>Lanternmouth</color></link>   "
                                 "<link=right>Eight Glasses</link>",
                                 "en", 36);
    text->raycastTarget = true;
    auto* links = text->Owner().AddComponent<TextWithHyperlinks>();
    driver.Frame();
    // Finds the screen point at the middle of the run that holds a word. Runs are measured
    // downwards from the top of the text while the rect's y goes up, hence the subtraction: with
    // the top at 30, a run at y 10 that is 36 high has its centre at 30 - 10 - 18 = 2.
    auto pointAt = [&](std::string_view word) {
        const fw::Rect local = text->Rectangle()->GetRect();
        for (const fw::TextRun& run : text->Layout().runs) {
            if (run.text.find(word) != std::string::npos) {
                const fw::Vec3 centre(local.x + run.x + run.width / 2,
                                      local.Max().y - run.y - run.height / 2);
                return text->Rectangle()->WorldToScreen(
                    text->Rectangle()->LocalToWorld().TransformPoint(centre));
            }
        }
        // A word in no run gives the corner of the screen, away from the links, so the checks on
        // the current link then fail.
        return fw::Vec2{};
    };

    driver.MoveTo(pointAt("Lanternmouth"));
    EXPECT_EQ(links->currentLink, 0);
    EXPECT_EQ(ColourOf(*text, "Lanternmouth"), Hover);
    EXPECT_EQ(ColourOf(*text, "Eight"), std::nullopt);
    driver.SavePicture("hyperlinks-first-hovered");

    // The pointer is on one word of the link and the other is checked too, as the colour belongs
    // to the whole link and not to the run under the pointer.
    driver.MoveTo(pointAt("Glasses"));
    EXPECT_EQ(links->currentLink, 1);
    EXPECT_EQ(ColourOf(*text, "Lanternmouth"), Gold);
    EXPECT_EQ(ColourOf(*text, "Eight"), Hover);
    EXPECT_EQ(ColourOf(*text, "Glasses"), Hover) << "every part of the link";
    driver.SavePicture("hyperlinks-second-hovered");

    driver.MoveTo(fw::Vec2{20, 20});
    EXPECT_EQ(links->currentLink, -1);
    EXPECT_EQ(ColourOf(*text, "Eight"), std::nullopt);

    // Turned off while no link is hovered. The widget still has to track the link; just the
    // colouring stops.
    links->doesColorChangeOnHover = false;
    driver.MoveTo(pointAt("Lanternmouth"));
    EXPECT_EQ(links->currentLink, 0);
    EXPECT_EQ(ColourOf(*text, "Lanternmouth"), Gold);
}

TEST_F(InterfaceWidgetsSceneTest, AHoveredLinkSwitchedOffComesBackInItsOwnColours) {
    fw::Text* text = test::Label("Links", canvas, {0, 0}, {600, 60}, "<link=a>Tide</link>", "en", 36);
    auto* links = text->Owner().AddComponent<TextWithHyperlinks>();
    driver.Frame();
    // The label is 600 wide and centred on a 1280 x 720 screen, so its left edge is at 640 - 300 =
    // 340. The point lies 30 inside that edge and 10 off the middle line, on the link's word.
    driver.MoveTo(fw::Vec2{640 - 300 + 30, 360 + 10});
    ASSERT_EQ(links->currentLink, 0);
    // The pointer does not move away, so the widget has to drop its hover colour and its current
    // link on being switched off.
    text->Owner().SetActive(false);
    EXPECT_EQ(text->LinkColour(0), std::nullopt);
    EXPECT_EQ(links->currentLink, -1);
}

// A set neighbour wins; a direction left unset falls back to the nearest
// selectable that way.
TEST_F(InterfaceWidgetsSceneTest, ACustomSelectableGoesToItsSetNeighbours) {
    auto at = [&](const char* name, fw::Vec2 position) {
        return test::Panel(name, canvas, position, {60, 60}, fw::Colour::White())->AddComponent<fw::Button>();
    };
    auto* centre = test::Panel("Centre", canvas, {0, 0}, {60, 60}, fw::Colour::White())
                       ->AddComponent<CustomSelectable>();
    // There to be passed over: it is nearer on the right than the set neighbour, so a search by
    // distance would have found it.
    fw::Button* near = at("Near", {100, 0});
    fw::Button* far = at("Far", {400, 0});
    fw::Button* below = at("Below", {0, -100});
    centre->rightSelectable = fw::Ref<fw::Selectable>(far);
    driver.Frame();
    EXPECT_EQ(centre->FindSelectableOn(fw::MoveDirection::Right), far);
    EXPECT_EQ(centre->FindSelectableOn(fw::MoveDirection::Down), below);
    // Nothing is set on this side and nothing stands there, so neither the setting nor the search
    // has an answer.
    EXPECT_EQ(centre->FindSelectableOn(fw::MoveDirection::Left), nullptr);
    (void)near;
}

// A click on a part of a button goes up to the button, unless the part
// catches it.
TEST_F(InterfaceWidgetsSceneTest, AClickCatcherKeepsClicksFromWhatItSitsOn) {
    fw::Button* button =
        test::Panel("Button", canvas, {0, 0}, {200, 200}, fw::Colour::White())->AddComponent<fw::Button>();
    test::Panel("Badge", &button->Owner(), {0, 0}, {60, 60}, Gold);
    // Declared before the connection, whose handler captures it by reference, so that it outlives
    // the handler.
    int clicks = 0;
    fw::Connection counting = button->onClick.Connect([&] { ++clicks; });
    driver.Tap("Badge");
    EXPECT_EQ(clicks, 1);
    // The badge is the same object as before, so the catcher alone makes the difference. The count
    // stays at 1 for both taps that follow.
    driver.Find("Badge")->AddComponent<ClickCatcher>();
    driver.Tap("Badge", test::SceneDriver::Pointer::Finger());
    driver.Frames(30);
    driver.Tap("Badge");
    EXPECT_EQ(clicks, 1);
}

TEST_F(InterfaceWidgetsSceneTest, ATextAssetFillsItsTextOrSaysWhyItCannot) {
    fw::Assets::SetRoot(std::filesystem::path(KESTAL_SOURCE_DIR) / "resources");
    fw::Text* credits = test::Label("Credits", canvas, {0, 0}, {600, 400}, "", "en", 20);
    auto* filled = credits->Owner().AddComponent<TextFromTextAsset>();
    filled->textAssetName = "credits";
    filled->textMesh = fw::Ref<fw::Text>(credits);
    fw::Text* kept = test::Label("Kept", canvas, {0, 0}, {600, 400}, "as it was", "en", 20);
    auto* missing = kept->Owner().AddComponent<TextFromTextAsset>();
    // No such asset exists: the text must keep its words and the log must name the path.
    missing->textAssetName = "no/such/notes";
    missing->textMesh = fw::Ref<fw::Text>(kept);
    // The opposite case: the asset is there, but no text is set to receive it.
    auto* unaimed = fw::GameObject::Create("Unaimed", canvas)->AddComponent<TextFromTextAsset>();
    unaimed->textAssetName = "credits";
    // The capture has to stand before the frame, because the widgets load their assets and write
    // their warnings during it.
    test::CapturedLog log;
    driver.Frame();
    EXPECT_EQ(credits->GetText(), *fw::Assets::Text("credits"));
    EXPECT_EQ(kept->GetText(), "as it was");
    EXPECT_TRUE(log.HasWarning("[TextFromTextAsset] Could not load Resources/no/such/notes"));
    EXPECT_TRUE(log.HasWarning("[TextFromTextAsset] Loaded text asset but no text mesh to use specified."));
    // This fixture does not set an assets root, so the test that does also takes it back.
    fw::Assets::ResetForTests();
}

TEST_F(InterfaceWidgetsSceneTest, GamepadControlsLeaveTheSceneAtOnce) {
    // The object is gone after the first frame, so it is looked up by name afterwards and this
    // pointer is not used again.
    fw::GameObject* controls = fw::GameObject::Create("GamepadControls");
    controls->AddComponent<GamepadControls>();
    driver.Frame();
    EXPECT_EQ(driver.Find("GamepadControls"), nullptr);
}

// The hover widgets of the settings: each shows its extra while the
// pointer is over it and nothing stays behind once it leaves.
TEST_F(InterfaceWidgetsSceneTest, HoverWidgetsShowTheirExtrasOnlyWhileThePointerIsOver) {
    // The three widgets lie well apart, the border ending at -235, the button spanning -60 to 60
    // and the slider's left icon starting at 165. The pointer is thus over one widget at a time.
    fw::GameObject* bordered = test::Panel("Bordered", canvas, {-300, 0}, {120, 120}, fw::Colour::White());
    auto* border = bordered->AddComponent<SwitchBorder>();
    border->border =
        fw::Ref<fw::Image>(test::Panel("Border", bordered, {}, {130, 130}, Gold)->Get<fw::Image>());
    fw::GameObject* button = test::Panel("Button", canvas, {0, 0}, {120, 120}, fw::Colour::White());
    auto* hover = button->AddComponent<SwitchButton>();
    hover->icon = fw::Ref<fw::Image>(test::Panel("Icon", button, {}, {40, 40}, Gold)->Get<fw::Image>());
    // The test hides the icons itself, here and for the slider. The border is left visible on
    // purpose, as its widget is expected to hide it.
    hover->icon->SetEnabled(false);
    fw::GameObject* sliding = test::Panel("Slider", canvas, {300, 0}, {200, 40}, fw::Colour::White());
    auto* slider = sliding->AddComponent<SwitchSlider>();
    slider->L_icon =
        fw::Ref<fw::Image>(test::Panel("Less", sliding, {-120, 0}, {30, 30}, Gold)->Get<fw::Image>());
    slider->R_icon =
        fw::Ref<fw::Image>(test::Panel("More", sliding, {120, 0}, {30, 30}, Gold)->Get<fw::Image>());
    slider->L_icon->SetEnabled(false);
    slider->R_icon->SetEnabled(false);
    driver.Frame();
    EXPECT_FALSE(border->border->Enabled()) << "hidden from the start";

    driver.MoveTo("Bordered");
    EXPECT_TRUE(border->border->Enabled());
    driver.MoveTo("Button");
    EXPECT_FALSE(border->border->Enabled());
    EXPECT_TRUE(hover->icon->Enabled());
    // Switched off and on again under a resting pointer. Without clearing its icon when switched
    // off, the button would come back looking hovered.
    button->SetActive(false);
    button->SetActive(true);
    EXPECT_FALSE(hover->icon->Enabled()) << "switched off while hovered";

    driver.MoveTo("Slider");
    EXPECT_TRUE(slider->L_icon->Enabled());
    EXPECT_TRUE(slider->R_icon->Enabled());
    // Hovering also decides whether the slider can be worked; it is off again once the pointer has
    // left.
    EXPECT_TRUE(slider->interactable);
    driver.MoveTo(fw::Vec2{20, 20});
    EXPECT_FALSE(slider->L_icon->Enabled());
    EXPECT_FALSE(slider->interactable);
}

// Two panels over the table: the zoom is free only once both have closed.
TEST(TableZoomLockTest, TheTableZoomIsFreeOnlyOnceEveryHolderHasLetGo) {
    TableZoomLock::ResetForTests();
    EXPECT_FALSE(TableZoomLock::IsHeld());
    TableZoomLock::Hold("settings");
    TableZoomLock::Hold("help");
    // A second hold under the same name does not add up: the one release below is enough to free
    // it.
    TableZoomLock::Hold("help");
    TableZoomLock::Release("help");
    EXPECT_TRUE(TableZoomLock::IsHeld());
    EXPECT_FALSE(TableZoomLock::IsHeldBy("help"));
    TableZoomLock::Release("settings");
    EXPECT_FALSE(TableZoomLock::IsHeld());
    // Releasing what is no longer held changes nothing. A plain counter would fall below zero
    // here.
    TableZoomLock::Release("settings");
    EXPECT_FALSE(TableZoomLock::IsHeld());
}

} // namespace
} // namespace kestal
