/*
 * Drives widgets, named inputs and the canvas scaler through a simulated screen and checks what
 * they report. Input is pushed to the App as events and takes effect when a frame runs, so the
 * helpers push first and then step frames. Widgets hang under the fixture's _canvas and carry an
 * Image beside the component under test. The scale arithmetic is also checked by itself, through a
 * parameterised test that needs no scene.
 */
#include "UiSceneFixture.h"
#include "framework/input/NamedInputs.h"
#include "framework/ui/Button.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/CanvasScaler.h"
#include "framework/ui/Image.h"
#include "framework/ui/InputField.h"
#include "framework/ui/Text.h"
#include "framework/ui/Toggle.h"
#include "framework/ui/ToggleGroup.h"

#include <gtest/gtest.h>

namespace kestal::fw {
namespace {

class WidgetsSceneTest : public UiSceneFixture {
protected:
    // A 100x50 widget with its picture, centred at x on the screen's middle line.
    template <typename W> W* Widget(const std::string& name, float x) {
        GameObject* object = GameObject::Create(name, _canvas);
        auto* rect = object->AddComponent<UiRect>();
        rect->SetSizeDelta({100, 50});
        // Positions count from the middle of the 800-unit-wide canvas, so x = 200 becomes -200 and
        // the widget covers 150 to 250.
        rect->SetAnchoredPosition({x - 400, 0});
        object->AddComponent<Image>();
        return object->AddComponent<W>();
    }
    void Tap(float x) {
        // Press and release are both queued before one frame, so a tap is complete within it. y =
        // 300 is the middle line of the 600-unit-high screen.
        App::PushEvent(InputEvent::PointerDown(-1, x, 300));
        App::PushEvent(InputEvent::PointerUp(-1, x, 300));
        Frames(1);
    }
    void Key(const std::string& key) {
        // The key goes down and up in separate frames, so there is a frame in which it counts as
        // held.
        App::PushEvent(InputEvent::Key(InputEventType::KeyDown, key));
        Frames(1);
        App::PushEvent(InputEvent::Key(InputEventType::KeyUp, key));
        Frames(1);
    }
    void Type(const std::string& text) {
        // Typed text travels as an event of its own, apart from key presses, which is why
        // Backspace and Return go through Key instead.
        InputEvent event = InputEvent::Of(InputEventType::TextInput);
        event.text = text;
        App::PushEvent(event);
        Frames(1);
    }
};

TEST_F(WidgetsSceneTest, ButtonClicksOnlyWhileInteractable) {
    auto* button = Widget<Button>("Start", 400);
    int clicks = 0;
    Connection counting = button->onClick.Connect([&] { ++clicks; });
    Tap(400);
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    Tap(400);
    button->SetInteractable(true);
    // The button's own flag is on again here, so the group alone has to block the tap.
    button->Owner().AddComponent<CanvasGroup>()->interactable = false;
    Tap(400);
    EXPECT_EQ(clicks, 1);
    Tap(100); // beside it
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsSceneTest, ButtonLooksHoveredAndPressed) {
    auto* button = Widget<Button>("Start", 400);
    auto* image = button->Get<Image>();
    // With no fade the tint reaches its target within the frame that is checked.
    button->colours.fadeDuration = 0;
    App::PushEvent(InputEvent::PointerMove(-1, 400, 300));
    Frames(1);
    EXPECT_EQ(image->Tint(), button->colours.highlighted);
    App::PushEvent(InputEvent::PointerDown(-1, 400, 300));
    Frames(1);
    EXPECT_EQ(image->Tint(), button->colours.pressed);
    // Hover and press show in the tint alone; the image's own colour stays as it was.
    EXPECT_EQ(image->GetColour(), Colour::White());
}

TEST_F(WidgetsSceneTest, ToggleGroupKeepsOneOn) {
    auto* group = _canvas->AddComponent<ToggleGroup>();
    auto* first = Widget<Toggle>("First", 200);
    auto* second = Widget<Toggle>("Second", 600);
    first->SetGroup(group);
    second->SetGroup(group);
    std::vector<bool> heard;
    Connection listening = second->onValueChanged.Connect([&](bool on) { heard.push_back(on); });
    first->SetIsOn(true);
    // Switching the second on makes the group switch the first off.
    Tap(600);
    EXPECT_FALSE(first->IsOn());
    EXPECT_TRUE(second->IsOn());
    Tap(600); // the one that is on stays on
    EXPECT_TRUE(second->IsOn());
    second->SetIsOnWithoutNotify(false);
    // Only the first tap is heard: the second tap changes nothing, and the last call is silent by
    // design.
    EXPECT_EQ(heard, std::vector<bool>{true});
}

TEST_F(WidgetsSceneTest, InputFieldTakesTypedTextUntilReturn) {
    auto* field = Widget<InputField>("Name", 400);
    GameObject* shown = GameObject::Create("Shown", &field->Owner());
    shown->AddComponent<UiRect>();
    field->textComponent = Ref<Text>(shown->AddComponent<Text>());
    // The limit counts characters, not bytes: "Ésbéll" is 6 characters but 8 bytes in UTF-8.
    field->characterLimit = 6;
    std::vector<std::string> changes;
    std::string ended;
    Connection changed =
        field->onValueChanged.Connect([&](const std::string& text) { changes.push_back(text); });
    Connection finished = field->onEndEdit.Connect([&](const std::string& text) { ended = text; });
    // The field has no focus yet, so this text must be dropped.
    Type("ignored");
    EXPECT_TRUE(field->GetText().empty());
    Tap(400);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(EventSystem::Selected(), &field->Owner());
    // "Ésa" loses its last letter and leaves "És"; of the five letters in "bélla" four still fit
    // under the limit of 6, giving "Ésbéll".
    Type("Ésa");
    Key("Backspace");
    Type("bélla");
    EXPECT_EQ(field->GetText(), "Ésbéll");
    EXPECT_EQ(field->textComponent->GetText(), "Ésbéll");
    Key("Return");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, "Ésbéll");
    field->SetTextWithoutNotify("Quiet");
    // The silent set adds no entry, so the last change heard is still the typed one.
    EXPECT_EQ(changes.back(), "Ésbéll");
}

TEST_F(WidgetsSceneTest, NamedButtonsAndDigitalAxes) {
    App::PushEvent(InputEvent::Key(InputEventType::KeyDown, "Space"));
    App::PushEvent(InputEvent::Key(InputEventType::KeyDown, "Return"));
    App::PushEvent(InputEvent::Key(InputEventType::KeyDown, "Left"));
    Frames(1);
    EXPECT_TRUE(NamedInputs::ButtonDown("Pause"));
    EXPECT_FLOAT_EQ(NamedInputs::Axis("Start Recipe"), 1.0f);
    EXPECT_FLOAT_EQ(NamedInputs::Axis("Horizontal"), -1.0f);
    // A second frame without new events separates the two questions: ButtonDown holds for the
    // frame of the press, ButtonHeld until the release.
    Frames(1);
    EXPECT_FALSE(NamedInputs::ButtonDown("Pause"));
    EXPECT_TRUE(NamedInputs::ButtonHeld("Pause"));
    EXPECT_FLOAT_EQ(NamedInputs::Axis("Start Recipe"), 1.0f); // every frame while held
    // Left was not released, so both directions are held and cancel out: -1 + 1 = 0.
    App::PushEvent(InputEvent::Key(InputEventType::KeyDown, "Right"));
    Frames(1);
    EXPECT_FLOAT_EQ(NamedInputs::Axis("Horizontal"), 0.0f);
    // The back key of a device arrives as Escape.
    App::PushEvent(InputEvent::Key(InputEventType::KeyDown, "Escape"));
    Frames(1);
    EXPECT_TRUE(NamedInputs::ButtonDown("Cancel"));
    // A name without a binding reads as 0.
    EXPECT_FLOAT_EQ(NamedInputs::Axis("Unbound"), 0.0f);
}

// One row of the table: how the scaler is set, the screen it is given, and the scale expected
// against a 1000x500 reference.
struct ScalerCase {
    CanvasScaler::ScreenMatchMode mode;
    float weight;
    Vec2 screen;
    float scale;
};

class CanvasScalerTest : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerTest, ScaleFollowsTheScreen) {
    CanvasScaler scaler;
    scaler.referenceResolution = {1000, 500};
    scaler.screenMatchMode = GetParam().mode;
    scaler.matchWidthOrHeight = GetParam().weight;
    EXPECT_NEAR(scaler.ScaleFor(GetParam().screen), GetParam().scale, 1e-4f);
}

using Mode = CanvasScaler::ScreenMatchMode;
// The screen is twice the reference width and exactly its height, so the two ratios are 2 and 1.
// Weight 0 takes the width's ratio and weight 1 the height's; 0.5 gives the square root of 2, a
// geometric blend, where a plain average would give 1.5. Expand takes the smaller ratio and Shrink
// the larger.
INSTANTIATE_TEST_SUITE_P(Modes, CanvasScalerTest,
                         ::testing::ValuesIn(std::vector<ScalerCase>{
                             {Mode::MatchWidthOrHeight, 0.0f, {2000, 500}, 2.0f},
                             {Mode::MatchWidthOrHeight, 1.0f, {2000, 500}, 1.0f},
                             {Mode::MatchWidthOrHeight, 0.5f, {2000, 500}, 1.41421f},
                             {Mode::MatchWidthOrHeight, 7.0f, {2000, 500}, 1.0f}, // weight clamped
                             {Mode::Expand, 0.0f, {2000, 500}, 1.0f},
                             {Mode::Shrink, 0.0f, {2000, 500}, 2.0f},
                         }));

TEST_F(WidgetsSceneTest, ScalerSetsItsCanvasScaleAndTheRootSizeFollows) {
    auto* scaler = _canvas->AddComponent<CanvasScaler>();
    // The 800x600 screen is twice this on both axes, so the scale is 2 whatever the match weight,
    // and the root measures 800 / 2 by 600 / 2.
    scaler->referenceResolution = {400, 300};
    Frames(1);
    EXPECT_FLOAT_EQ(_canvas->Get<Canvas>()->ScaleFactor(), 2.0f);
    EXPECT_EQ(_canvas->Get<UiRect>()->Size(), (Vec2{400, 300}));
}

} // namespace
} // namespace kestal::fw
