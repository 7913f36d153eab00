/*
 * Renders images, text and immediate-mode labels on a 200 by 100 canvas and checks them by reading
 * pixels back from the driver or by asking the components for their state. Each test puts its
 * graphics under _canvas, lets Frames advance time and draw, and reads the pixels only after that.
 * Against the black clear colour, a red channel above 0.5 can be counted as drawn content.
 */
#include "UiSceneFixture.h"
#include "framework/App.h"
#include "framework/Time.h"
#include "framework/gfx/ImmediateLabels.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"

#include <gtest/gtest.h>

namespace kestal::fw {
namespace {

class GraphicSceneTest : public UiSceneFixture {
protected:
    GraphicSceneTest() : UiSceneFixture(200, 100) {}
    void SetUp() override {
        UiSceneFixture::SetUp();
        App::SetClearColour(Colour::Black());
    }
    template <typename G> G* Add(const std::string& name, Vec2 size) {
        GameObject* object = GameObject::Create(name, _canvas);
        object->AddComponent<UiRect>()->SetSizeDelta(size);
        return object->AddComponent<G>();
    }
    // Looks at the red channel alone, so a test has to draw with strong red to be counted. The
    // loop bounds repeat the size given to the fixture's constructor and must change with it.
    int LitPixels() const {
        int lit = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 200; ++x) {
                lit += _driver.Pixel(x, y).r > 0.5f ? 1 : 0;
            }
        }
        return lit;
    }
};

TEST_F(GraphicSceneTest, ColourTimesTintTimesGroupAlpha) {
    auto* image = Add<Image>("Glow", {200, 100});
    image->SetColour(Colour(1, 0.5f, 1, 1));
    image->SetTint(Colour(1, 1, 0.5f, 0.5f));
    image->Owner().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    _canvas->AddComponent<CanvasGroup>()->SetAlpha(2.0f); // clamped to 1
    // Alpha is 1 * 0.5 (tint) * 0.5 (own group) * 1 (canvas group) = 0.25; without the clamp, the
    // canvas group's 2.0 would make it 0.5.
    const Colour effective = image->EffectiveColour(CanvasGroup::On(image->Owner()).alpha);
    EXPECT_FLOAT_EQ(effective.g, 0.5f);
    EXPECT_FLOAT_EQ(effective.b, 0.5f);
    EXPECT_FLOAT_EQ(effective.a, 0.25f);
    Frames(1);
    // Full red blended at alpha 0.25 over black leaves 0.25.
    EXPECT_NEAR(_driver.Pixel(100, 50).r, 0.25f, 0.01f);
}

TEST_F(GraphicSceneTest, TintFadesOnGameOrRealTimeAndKeepsTheBaseColour) {
    auto* scaled = Add<Image>("Scaled", {10, 10});
    auto* real = Add<Image>("Real", {10, 10});
    scaled->SetColour(Colour(0.2f, 0.4f, 0.6f));
    Time::SetScale(0.5f);
    scaled->CrossFadeAlpha(0.0f, 1.0f, false);
    real->CrossFadeAlpha(0.0f, 1.0f, true);
    // Sixty frames make one real second, which ends the unscaled fade, but only half a second of
    // game time at scale 0.5, so the other fade is halfway.
    Frames(60, 1.0 / 60.0);
    EXPECT_NEAR(real->Tint().a, 0.0f, 0.02f);
    EXPECT_NEAR(scaled->Tint().a, 0.5f, 0.05f);
    EXPECT_TRUE(scaled->IsFading());
    // Adds about 0.58 s of game time, taking the scaled fade past its one second.
    Frames(70, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(scaled->Tint().a, 0.0f);
    EXPECT_FALSE(scaled->IsFading());
    EXPECT_EQ(scaled->GetColour(), Colour(0.2f, 0.4f, 0.6f));
    Time::SetScale(1.0f);
}

TEST_F(GraphicSceneTest, TextSeenFromBehindIsNotDrawnUnlessAsked) {
    auto* text = Add<Text>("Label", {200, 100});
    text->SetText("Kestal");
    text->SetFontSize(40);
    text->SetColour(Colour(1, 0, 0));
    Frames(1);
    const int front = LitPixels();
    EXPECT_GT(front, 100);
    text->Rectangle()->SetRotation(0, 180);
    Frames(1);
    EXPECT_EQ(LitPixels(), 0);
    text->cullBackface = false;
    Frames(1);
    // From behind, the glyphs are mirrored and may cover slightly different pixels, hence the
    // tolerance of a tenth.
    EXPECT_NEAR(LitPixels(), front, front / 10);
}

TEST_F(GraphicSceneTest, UnchangedTextIsSetOnce) {
    auto* text = Add<Text>("Label", {200, 100});
    text->SetText("Same every frame");
    Frames(5);
    EXPECT_EQ(text->LayoutCount(), 1);
    text->SetText("Same every frame");
    Frames(1);
    EXPECT_EQ(text->LayoutCount(), 1);
    text->SetText("Changed");
    Frames(1);
    EXPECT_EQ(text->LayoutCount(), 2);
}

// Adds one label at the top-left each immediate pass.
class LabelWriter : public Component {
public:
    void OnImmediateGui() override {
        ImmediateLabels::Label(Rect(0, 0, 200, 30), "LOG", Colour(1, 0, 0), 24);
    }
};

TEST_F(GraphicSceneTest, ImmediateLabelsCountFromTheTopAndLastOneFrame) {
    _canvas->AddComponent<LabelWriter>();
    Frames(1);
    int top = 0;
    int bottom = 0;
    for (int x = 0; x < 200; ++x) {
        for (int y = 0; y < 30; ++y) {
            // Pixel counts rows from the bottom, so 99 - y turns the label's rows 0 to 29 into
            // pixel rows 99 down to 70.
            top += _driver.Pixel(x, 99 - y).r > 0.5f ? 1 : 0;
            bottom += _driver.Pixel(x, y).r > 0.5f ? 1 : 0;
        }
    }
    EXPECT_GT(top, 50);
    EXPECT_EQ(bottom, 0);
    // The frame has used up the queued labels; one that should stay on screen must be issued again
    // in each pass.
    EXPECT_EQ(ImmediateLabels::Pending(), 0u);
}

} // namespace
} // namespace kestal::fw
