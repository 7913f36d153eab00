/*
 * Lays out buttons on a canvas and asks each which neighbour a move in a given direction would
 * select. At builds every button the same way and size, so only position and the interactable flag
 * decide the answers.
 */
#include "framework/GameObject.h"
#include "framework/ui/Button.h"
#include "framework/ui/Image.h"
#include "framework/ui/UiRect.h"
#include "tests/framework/UiSceneFixture.h"

#include <gtest/gtest.h>

namespace kestal::fw {
namespace {

class SelectableNavigationSceneTest : public UiSceneFixture {
protected:
    Button* At(const char* name, Vec2 position) {
        GameObject* object = GameObject::Create(name, _canvas);
        auto* rect = object->AddComponent<UiRect>();
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta({40, 40});
        object->AddComponent<Image>();
        return object->AddComponent<Button>();
    }
};

// From the centre: the nearest button that way wins, and one straight
// ahead beats a nearer one well off to the side.
TEST_F(SelectableNavigationSceneTest, TheAutomaticChoiceIsTheNearestThatWay) {
    Button* centre = At("Centre", {0, 0});
    Button* right = At("Right", {100, 0});
    Button* farRight = At("FarRight", {300, 0});
    Button* up = At("Up", {0, 150});
    Button* upperRight = At("UpperRight", {120, 90});
    // The only button straight below the centre, so once it is switched off a move down finds
    // nothing.
    Button* disabled = At("Disabled", {0, -50});
    disabled->SetInteractable(false);
    Frames(1);
    EXPECT_EQ(centre->FindSelectableOn(MoveDirection::Right), right);
    EXPECT_EQ(right->FindSelectableOn(MoveDirection::Right), farRight);
    // Up and UpperRight both lie 150 units from the centre (120 across and 90 up for the latter),
    // so the direction decides.
    EXPECT_EQ(centre->FindSelectableOn(MoveDirection::Up), up);
    EXPECT_EQ(farRight->FindSelectableOn(MoveDirection::Right), nullptr);
    EXPECT_EQ(centre->FindSelectableOn(MoveDirection::Down), nullptr) << "a disabled button is skipped";
    // Up and Centre are both 120 to the left; Up is 60 off the line and Centre 90.
    EXPECT_EQ(upperRight->FindSelectableOn(MoveDirection::Left), up);
}

} // namespace
} // namespace kestal::fw
