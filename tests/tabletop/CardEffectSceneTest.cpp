#include "engine/SoundEffects.h"
#include "framework/Blueprints.h"
#include "framework/GameObject.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/ComposedGroup.h"
#include "framework/ui/UiRect.h"
#include "tabletop/effects/CardEffectCreate.h"
#include "tabletop/effects/CardEffectCreateColorAnim.h"
#include "tabletop/effects/CardEffectRemove.h"
#include "tabletop/effects/CardEffectRemoveAnimator.h"
#include "tabletop/effects/CardEffectRemoveColorAnim.h"
#include "tabletop/effects/CardEffectTemplates.h"
#include "tabletop/effects/EffectMaterial.h"
#include "tests/support/RecordingSfxPlayer.h"
#include "tests/support/SceneBuilding.h"
#include "tests/support/SceneDriver.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace kestal {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Seconds and the driver share this value, so 0.5 s is 50 frames; the bound of 600 frames below is
// 6 s.
constexpr double FrameSeconds = 0.01;
// No effect takes anywhere near this long.
constexpr int FrameBound = 600;

// A table with one stand-in card: any object with a rectangle and a canvas
// group, as the effects ask no more of a card. Frames are a hundredth of a
// second.
class CardEffectSceneTest : public ::testing::Test {
protected:
    CardEffectSceneTest() : driver({.frameSeconds = FrameSeconds}) {
        sounds = std::make_shared<test::RecordingSfxPlayer>();
        // Set before an effect starts, because the sound is already recorded when StartAnim
        // returns.
        SoundEffects::SetPlayer(sounds);
        CardEffectTemplates::Register();
        canvas = test::OverlayCanvas("Canvas");
        card = NewCard("Card_ash", {0, 0});
        driver.Frame();
    }
    // The templates and the sound player are shared by the whole process, so they are reset here
    // and do not reach the next test.
    ~CardEffectSceneTest() override {
        fw::Blueprints::ResetForTests();
        SoundEffects::ResetForTests();
    }

    fw::GameObject* NewCard(const std::string& name, fw::Vec2 position) {
        fw::GameObject* made =
            test::Panel(name, canvas, position, {150, 230}, fw::Colour::FromBytes(236, 226, 200), 10);
        made->AddComponent<fw::CanvasGroup>();
        return made;
    }
    // Usable only while the card exists: the reference turns false once the card is destroyed, so
    // tests check it first where that may have happened.
    fw::CanvasGroup& Group() const { return *card->Get<fw::CanvasGroup>(); }
    fw::UiRect& Rect() const { return *card->Get<fw::UiRect>(); }

    // The template spawned, its effect started on the card.
    template <typename Effect> Effect& Start(const std::string& path) {
        fw::GameObject* spawned = fw::Blueprints::Spawn(path);
        // EXPECT and not ASSERT, as ASSERT returns without a value and this function has to return
        // a reference.
        EXPECT_NE(spawned, nullptr) << path;
        // Kept before the start, so that the end of the effect can be seen even if it finishes at
        // once.
        effectObject = spawned;
        auto* effect = spawned->Get<Effect>();
        EXPECT_NE(effect, nullptr) << path;
        effect->StartAnim(Rect());
        return *effect;
    }
    // Rounds to the nearest frame, because a quotient falling just short of a whole number would
    // lose a frame if it were cut off; 0.03 gives 3.
    void Seconds(double seconds) { driver.Frames(static_cast<int>(std::lround(seconds / FrameSeconds))); }

    test::SceneDriver driver;
    std::shared_ptr<test::RecordingSfxPlayer> sounds;
    fw::GameObject* canvas = nullptr;
    fw::Ref<fw::GameObject> card;
    fw::Ref<fw::GameObject> effectObject;
};

// The checks fall at 0.5, 1.0, 1.03, 1.07, 1.3, 1.85 and 1.95 s. The first phase lasts until 1.0,
// the pause until 1.1 and the second phase until about 1.5; the last pause ends near 1.9 with the
// card destroyed.
TEST_F(CardEffectSceneTest, ABurnTintsOverASecondFadesTheCardInItsPauseAndDestroysItAtAbout1point9Seconds) {
    auto& burn = Start<CardEffectRemoveColorAnim>("FX/RemoveCard/CardBurn");
    auto* overlay = dynamic_cast<EffectMaterial*>(burn.cardBurnOverlay.Get());
    ASSERT_NE(overlay, nullptr);
    EXPECT_THAT(sounds->played, ElementsAre("CardBurn"));
    EXPECT_EQ(effectObject->Parent(), card.Get());
    // Still in sight, but no longer taking the pointer.
    EXPECT_FALSE(Group().interactable);
    EXPECT_FALSE(Group().blocksRaycasts);

    Seconds(0.5);
    // Halfway through the first phase, which ends at 0.45: half of that is 0.225.
    EXPECT_NEAR(overlay->Progress(), 0.225f, 0.01f);
    EXPECT_FLOAT_EQ(Group().Alpha(), 1.0f);
    Seconds(0.5);
    EXPECT_NEAR(overlay->Progress(), 0.45f, 0.01f);
    // Two thirds of the way through the 0.1 s pause the card is gone.
    Seconds(0.03);
    // The fade takes two thirds of 0.1 s, about 0.067 s, so after 0.03 s some 45 percent is gone.
    // One frame is worth about 0.15, hence the wide tolerance.
    EXPECT_NEAR(Group().Alpha(), 0.55f, 0.16f);
    Seconds(0.04);
    EXPECT_FLOAT_EQ(Group().Alpha(), 0.0f);
    Seconds(0.23);
    // 0.2 s into the second phase is half of it, so half of the remaining 0.55 is added, giving
    // 0.725.
    EXPECT_NEAR(overlay->Progress(), 0.45f + 0.55f * 0.5f, 0.03f);
    EXPECT_NEAR(overlay->Strength(), 0.5f, 0.05f);
    Seconds(0.55);
    ASSERT_TRUE(card) << "still there in the last pause";
    EXPECT_FLOAT_EQ(overlay->Progress(), 1.0f);
    Seconds(0.1);
    EXPECT_FALSE(card);
    EXPECT_FALSE(effectObject);
}

// The effect is a child of the card, so a card drawn as one picture could take it out of sight
// when its own alpha reaches 0. Only the pixels can show that it does not.
TEST_F(CardEffectSceneTest, OnACardComposedIntoOnePictureTheEffectStaysInSightAsTheCardFades) {
    card->AddComponent<fw::ComposedGroup>();
    Start<CardEffectRemoveColorAnim>("FX/RemoveCard/CardBurn");
    Seconds(1.3);
    ASSERT_FLOAT_EQ(Group().Alpha(), 0.0f);
    const fw::Vec2 centre = *driver.ScreenPoint(*card);
    // The pixel at 5, 5 lies in the corner, away from the card, and stands for the empty screen.
    EXPECT_NE(driver.Pixel(static_cast<int>(centre.x), static_cast<int>(centre.y)), driver.Pixel(5, 5))
        << "the charred card, not the bare screen";
}

// The mirror of a removal: the alpha is 0 at 0.9 s, partway at 1.05 s and full at 1.15 s, while
// the effect itself lives on past 1.75 s and is gone by 1.95 s.
TEST_F(CardEffectSceneTest, ACreateEffectKeepsTheCardHiddenRevealsItInItsPauseThenGoes) {
    auto& light = Start<CardEffectCreateColorAnim>("FX/EndGame/DramaticLight");
    EXPECT_THAT(sounds->played, ElementsAre("DramaticLight"));
    EXPECT_FLOAT_EQ(Group().Alpha(), 0.0f);
    EXPECT_FALSE(Group().interactable);
    EXPECT_FALSE(Group().blocksRaycasts);
    // The effect's own group shows whatever the card's alpha.
    EXPECT_TRUE(light.effectGroup->ignoreParentGroups);
    Seconds(0.9);
    EXPECT_FLOAT_EQ(Group().Alpha(), 0.0f);
    Seconds(0.15);
    EXPECT_GT(Group().Alpha(), 0.2f);
    EXPECT_LT(Group().Alpha(), 0.9f);
    Seconds(0.1);
    EXPECT_FLOAT_EQ(Group().Alpha(), 1.0f);
    Seconds(0.6);
    ASSERT_TRUE(effectObject) << "still there in the last pause";
    Seconds(0.2);
    EXPECT_FALSE(effectObject);
    ASSERT_TRUE(card);
    EXPECT_FLOAT_EQ(Group().Alpha(), 1.0f);
    // A card that came in with an effect can be picked up again.
    EXPECT_TRUE(Group().interactable);
    EXPECT_TRUE(Group().blocksRaycasts);
}

// Here the clip decides when the fade begins. The alpha is still full at 0.3 s, partial at 0.45 s
// and 0 at 0.65 s, which fits a fade of 0.2 s, and the card is destroyed only later, by 1.25 s.
TEST_F(CardEffectSceneTest, TheLightsClipFadesTheCardWhenItSaysAndEndsTheEffect) {
    auto& light = Start<CardEffectRemoveAnimator>("FX/RemoveCard/CardLight");
    EXPECT_FLOAT_EQ(light.fadeDuration, 0.2f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Group().Alpha(), 1.0f);
    Seconds(0.15);
    EXPECT_GT(Group().Alpha(), 0.0f);
    EXPECT_LT(Group().Alpha(), 1.0f);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(Group().Alpha(), 0.0f);
    ASSERT_TRUE(card);
    Seconds(0.6);
    EXPECT_FALSE(card);
}

// How an effect switched off before its end leaves its card.
struct Interrupted {
    const char* path;
    // True if the card goes with the effect, false if it must be left visible and usable.
    bool removes;
};

class InterruptedEffectSceneTest : public CardEffectSceneTest,
                                   public ::testing::WithParamInterface<Interrupted> {
protected:
    // Runs one frame first, since destroyed objects leave at the frame and not at the call. For a
    // removal it returns early, because the canvas group went with the card.
    void ExpectFinished() {
        driver.Frame();
        if (GetParam().removes) {
            EXPECT_FALSE(card);
            return;
        }
        ASSERT_TRUE(card);
        EXPECT_FLOAT_EQ(Group().Alpha(), 1.0f);
        EXPECT_TRUE(Group().interactable);
        EXPECT_FALSE(effectObject);
    }
};

TEST_P(InterruptedEffectSceneTest, SwitchedOffMidwayItStillFinishesWithItsCard) {
    // Started through the base type, so one body serves removals and creations alike.
    Start<CardEffect>(GetParam().path);
    Seconds(0.4);
    effectObject->SetActive(false);
    ExpectFinished();
}

// Switching the card off also silences the effect hanging on it, so no later frame would finish
// the job; it has to be done at the switch.
TEST_P(InterruptedEffectSceneTest, ACardSwitchedOffMidwayIsFinishedWith) {
    Start<CardEffect>(GetParam().path);
    Seconds(0.4);
    card->SetActive(false);
    ExpectFinished();
}

// No time passes between the start and the check, so the effect may not count on a first frame of
// its own.
TEST_P(InterruptedEffectSceneTest, StartedOnASwitchedOffCardItFinishesAtOnce) {
    card->SetActive(false);
    Start<CardEffect>(GetParam().path);
    ExpectFinished();
}

TEST_P(InterruptedEffectSceneTest, ACardDestroyedMidwayTakesItsEffectWithIt) {
    Start<CardEffect>(GetParam().path);
    Seconds(0.4);
    card->Destroy();
    driver.Frame();
    EXPECT_FALSE(card);
    EXPECT_FALSE(effectObject);
    // Keeps running after both are gone, so that anything still acting on the dead card would come
    // to light here.
    Seconds(0.5);
}

// Two removals and one creation, so both branches of ExpectFinished are taken.
INSTANTIATE_TEST_SUITE_P(Effects, InterruptedEffectSceneTest,
                         ::testing::Values(Interrupted{"FX/RemoveCard/CardBurn", true},
                                           Interrupted{"FX/RemoveCard/CardLightDramatic", true},
                                           Interrupted{"FX/EndGame/DramaticLightCool", false}));

// The sounds are cleared between spawning and starting, as the start is what plays them. The
// creation gets a second card, since the removal fades and destroys the first.
TEST_F(CardEffectSceneTest, AnEffectWithoutASoundPlaysNone) {
    fw::GameObject* removal = fw::Blueprints::Spawn("FX/RemoveCard/CardDrown");
    removal->Get<CardEffectRemove>()->sfx.clear();
    removal->Get<CardEffectRemove>()->StartAnim(Rect());
    fw::GameObject* other = NewCard("Card_other", {200, 0});
    fw::GameObject* creation = fw::Blueprints::Spawn("FX/EndGame/DramaticLightEvil");
    creation->Get<CardEffectCreate>()->sfx.clear();
    creation->Get<CardEffectCreate>()->StartAnim(*other->Get<fw::UiRect>());
    Seconds(2.5);
    EXPECT_THAT(sounds->played, IsEmpty());
}

// Zero and unreadable timings: nothing divides and nothing waits.
class ZeroTimingSceneTest : public CardEffectSceneTest, public ::testing::WithParamInterface<float> {};

// The timings must be set before StartAnim. The fade and the overlay are already at their end when
// it returns, but the objects last until the next frame, which is why burn can still be read.
TEST_P(ZeroTimingSceneTest, ARemovalDestroysTheCardInTheSameFrame) {
    fw::GameObject* spawned = fw::Blueprints::Spawn("FX/RemoveCard/CardBurn");
    auto* burn = spawned->Get<CardEffectRemoveColorAnim>();
    burn->durationPhase1 = burn->phasePause = burn->durationPhase2 = burn->pauseEnd = GetParam();
    burn->StartAnim(Rect());
    EXPECT_FLOAT_EQ(Group().Alpha(), 0.0f);
    EXPECT_FALSE(burn->IsPlaying());
    EXPECT_FLOAT_EQ(dynamic_cast<EffectMaterial*>(burn->cardBurnOverlay.Get())->Progress(), 1.0f);
    driver.Frame();
    EXPECT_FALSE(card);
}

// The card must be visible before a single frame has run, so a zero timing causes no flicker; the
// effect goes with the next frame.
TEST_P(ZeroTimingSceneTest, ACreationShowsTheCardAtOnce) {
    fw::GameObject* spawned = fw::Blueprints::Spawn("FX/EndGame/DramaticLight");
    auto* light = spawned->Get<CardEffectCreateColorAnim>();
    light->durationPhase1 = light->phasePause = light->durationPhase2 = light->pauseEnd = GetParam();
    effectObject = spawned;
    light->StartAnim(Rect());
    EXPECT_FLOAT_EQ(Group().Alpha(), 1.0f);
    driver.Frame();
    EXPECT_FALSE(effectObject);
    EXPECT_TRUE(card);
}

TEST_P(ZeroTimingSceneTest, AClipFadesTheCardOutAtOnce) {
    auto& flash = Start<CardEffectRemoveAnimator>("FX/RemoveCard/CardTransformWhite");
    // Can be set after the start, as the fade reads it only when FadeOutOriginalCard is called,
    // here directly instead of by the clip.
    flash.fadeDuration = GetParam();
    flash.FadeOutOriginalCard();
    EXPECT_FLOAT_EQ(Group().Alpha(), 0.0f);
}

// NaN has a case of its own because its comparisons are false, so a check such as duration <= 0
// would let it through.
INSTANTIATE_TEST_SUITE_P(Timings, ZeroTimingSceneTest,
                         ::testing::Values(0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()));

// Every template the game loads by name: it spawns, plays on a card where
// it is a card's effect, and is over within the bound.
class EveryTemplateSceneTest : public CardEffectSceneTest,
                               public ::testing::WithParamInterface<std::string> {};

// Decides from the type what to wait for: a removal is over when the card is gone, anything else
// when its own object is.
TEST_P(EveryTemplateSceneTest, SpawnsPlaysAndEnds) {
    const std::string& path = GetParam();
    fw::GameObject* spawned = fw::Blueprints::Spawn(path, canvas);
    ASSERT_NE(spawned, nullptr);
    effectObject = spawned;
    auto* effect = spawned->Get<CardEffect>();
    // A template may have no CardEffect; the cast of a null pointer is null, so it counts as not
    // removing and is not started below.
    const bool removes = dynamic_cast<CardEffectRemove*>(effect) != nullptr;
    if (path.starts_with(CardEffectTemplates::RemoveCardFolder)) {
        ASSERT_TRUE(removes);
        EXPECT_FALSE(static_cast<CardEffectRemove*>(effect)->sfx.empty());
    }
    if (path.starts_with(CardEffectTemplates::EndGameFolder)) {
        ASSERT_NE(effect, nullptr);
    }
    if (effect != nullptr) {
        effect->StartAnim(Rect());
    }
    // Drawn every few frames only: a picture a frame would be slow.
    constexpr int Step = 5;
    int frames = 0;
    // Advances 5 frames a round, so at most 120 rounds; reaching the bound means the template did
    // not end.
    for (; frames < FrameBound && (removes ? bool(card) : bool(effectObject)); frames += Step) {
        driver.Frames(Step);
    }
    EXPECT_LT(frames, FrameBound) << path << " never ends";
    EXPECT_FALSE(effectObject);
    if (!removes) {
        ASSERT_TRUE(card);
        EXPECT_FLOAT_EQ(Group().Alpha(), 1.0f);
    }
}

// Test names may hold only letters, digits and underscores, so the slashes are dropped:
// FX/RemoveCard/CardBurn becomes FXRemoveCardCardBurn.
INSTANTIATE_TEST_SUITE_P(Templates, EveryTemplateSceneTest, ::testing::ValuesIn(CardEffectTemplates::All()),
                         [](const ::testing::TestParamInfo<std::string>& testInfo) {
                             std::string name = testInfo.param;
                             std::erase_if(name, [](char character) {
                                 // The cast is needed because isalnum is undefined for a negative
                                 // char.
                                 return !std::isalnum(static_cast<unsigned char>(character));
                             });
                             return name;
                         });

// Pins the paths and the number of templates, 11 + 3 + 1 + 1 = 16, so registering another one
// means changing the count here.
TEST(CardEffectTemplatesTest, RetiringCardsLoadTheirEffectByNameExceptHideAndNone) {
    EXPECT_EQ(CardEffectTemplates::RemoveCardPath(CardVFX::CardBurn), "FX/RemoveCard/CardBurn");
    EXPECT_EQ(CardEffectTemplates::RemoveCardPath(CardVFX::CardTransformWhite),
              "FX/RemoveCard/CardTransformWhite");
    EXPECT_EQ(CardEffectTemplates::RemoveCardPath(CardVFX::CardHide), "");
    EXPECT_EQ(CardEffectTemplates::RemoveCardPath(CardVFX::None), "");
    // Eleven removals, the three ending lights, the ping and the vanish.
    EXPECT_EQ(CardEffectTemplates::All().size(), 16u);
}

} // namespace
} // namespace kestal
