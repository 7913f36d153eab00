/*
 * Checks that a MeshEffect can recolour the mesh of an Image on the same object, alone, under a
 * group fade and inside a composed group. The fixture fills the 200 by 100 canvas with one picture
 * carrying the effect, and the tests read pixels after running frames.
 */
#include "UiSceneFixture.h"
#include "framework/App.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/ComposedGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/MeshEffect.h"

#include <gtest/gtest.h>

namespace kestal::fw {
namespace {

// Paints the vertices left of the middle red and the others green, or all
// blue once told to.
class SplitColours : public MeshEffect {
public:
    // Replaces the whole colour, alpha included, so a group's fade can show only if it is applied
    // after the effects.
    void ModifyMesh(Mesh& mesh) override {
        for (MeshVertex& vertex : mesh.vertices) {
            vertex.colour = blue                    ? Colour(0, 0, 1)
                            : vertex.position.x < 0 ? Colour(1, 0, 0)
                                                    : Colour(0, 1, 0);
        }
    }
    void TurnBlue() {
        blue = true;
        // Setting the flag alone would leave the mesh as built; this asks for it to be rebuilt,
        // which runs ModifyMesh again.
        SetVerticesDirty();
    }
    bool blue = false;
};

class MeshEffectSceneTest : public UiSceneFixture {
protected:
    MeshEffectSceneTest() : UiSceneFixture(200, 100) {}
    void SetUp() override {
        UiSceneFixture::SetUp();
        App::SetClearColour({0, 0, 0, 255});
        GameObject* object = GameObject::Create("Picture", _canvas);
        object->AddComponent<UiRect>()->SetSizeDelta({200, 100});
        image = object->AddComponent<Image>();
        effect = object->AddComponent<SplitColours>();
    }
    Image* image = nullptr;
    SplitColours* effect = nullptr;
};

TEST_F(MeshEffectSceneTest, AnEffectRecoloursThePictureUntilSwitchedOff) {
    Frames(1);
    // Colours blend between the vertices at the two sides, so the samples lie close to the edges:
    // at x = 2 red is still about 0.99.
    EXPECT_NEAR(_driver.Pixel(2, 50).r, 1, 0.02);
    EXPECT_NEAR(_driver.Pixel(197, 50).g, 1, 0.02);
    effect->SetEnabled(false);
    Frames(1);
    EXPECT_NEAR(_driver.Pixel(2, 50).g, 1, 0.02);
    // Blue as well as green shows the image's own white and not the effect's green.
    EXPECT_NEAR(_driver.Pixel(2, 50).b, 1, 0.02);
}

TEST_F(MeshEffectSceneTest, ASlicedPictureKeepsItsCornersAndAGroupFadeDimsTheEffectsColours) {
    image->SetRoundedRect(30);
    image->Owner().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Frames(1);
    EXPECT_LT(_driver.Pixel(0, 0).r + _driver.Pixel(0, 0).g, 0.05);
    // In the left border cell, whose vertices are all red.
    EXPECT_NEAR(_driver.Pixel(15, 50).r, 0.5, 0.03);
}

TEST_F(MeshEffectSceneTest, AChangedSettingRedrawsAComposedPicture) {
    _canvas->AddComponent<ComposedGroup>();
    // Lets the group be composed before the change, so the new colour appears only if the change
    // reaches it.
    Frames(2);
    effect->TurnBlue();
    Frames(1);
    EXPECT_NEAR(_driver.Pixel(2, 50).b, 1, 0.02);
}

} // namespace
} // namespace kestal::fw
