/*
 * Puts a button or toggle and its sound trigger on one object, works the widget, and compares the
 * clips the device recorded. The triggers' preset sound names match the two entries spawned here,
 * so the tests set a name only for the toggle's off sound.
 */
#include "framework/ui/PointerEventData.h"
#include "frontend/ButtonSoundTrigger.h"
#include "frontend/ToggleSoundTrigger.h"
#include "tests/frontend/AudioScene.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

class SoundTriggerSceneTest : public testing::AudioScene {
protected:
    SoundTriggerSceneTest() {
        SpawnSoundManager({{"UIButtonClick", {Clip("click")}}, {"TokenHover", {Clip("hover")}}});
    }

    template <typename Widget, typename Trigger> std::pair<Widget*, Trigger*> Spawn() {
        fw::BuildScope scope;
        auto* object = fw::GameObject::Create("Widget");
        // Braced initialisers run left to right, so the widget is already on the object when the
        // trigger is added.
        return {object->AddComponent<Widget>(), object->AddComponent<Trigger>()};
    }

    fw::PointerEventData pointer;
};

TEST_F(SoundTriggerSceneTest, AButtonClicksAndHoversOnlyWhileItTakesInput) {
    auto [button, trigger] = Spawn<fw::Button, ButtonSoundTrigger>();
    Frame();
    button->onClick.Emit();
    trigger->OnPointerEnter(pointer);
    EXPECT_EQ(device->SoundNames(), (std::vector<std::string>{"click", "hover"}));

    // In a new frame the hover name could sound again, so the count staying at 2 is due to the
    // disabled button alone.
    Frame();
    button->SetInteractable(false);
    trigger->OnPointerEnter(pointer);
    EXPECT_EQ(device->SoundNames().size(), 2u);
}

TEST_F(SoundTriggerSceneTest, AToggleSoundsWhenTurnedOnAndBySilenceWhenTurnedOff) {
    auto [toggle, trigger] = Spawn<fw::Toggle, ToggleSoundTrigger>();
    Frame();
    toggle->SetIsOn(true);
    Frame();
    toggle->SetIsOn(false);
    EXPECT_EQ(device->SoundNames(), std::vector<std::string>{"click"});

    // Until a name is set here, turning off is silent; the second on and off then add click and
    // hover.
    trigger->soundFXNameOff = "TokenHover";
    Frame();
    toggle->SetIsOn(true);
    Frame();
    toggle->SetIsOn(false);
    EXPECT_EQ(device->SoundNames(), (std::vector<std::string>{"click", "click", "hover"}));
}

} // namespace
} // namespace kestal
