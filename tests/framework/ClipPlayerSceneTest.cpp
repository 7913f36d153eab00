/*
 * Plays a short clip on a note with a label and checks the poses, events and states that follow.
 * The fixture builds the note, registers the clip and collects event names in a list, which the
 * tests read after stepping time in frames of 0.1 s. One test drives the same player through an
 * animator, whose triggers choose the state and so the clip. The last test leaves the clip alone
 * and steps a particle system through emission and dying out.
 */
#include "UiSceneFixture.h"
#include "framework/anim/Animator.h"
#include "framework/anim/ClipPlayer.h"
#include "framework/anim/Particles.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/UiRect.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestal::fw {
namespace {

using ::testing::ElementsAre;

class ClipPlayerSceneTest : public UiSceneFixture {
protected:
    void SetUp() override {
        UiSceneFixture::SetUp();
        _note = GameObject::Create("Note", _canvas);
        _note->AddComponent<UiRect>();
        _note->AddComponent<CanvasGroup>();
        GameObject* label = GameObject::Create("Label", _note);
        label->AddComponent<UiRect>();
        _player = _note->AddComponent<ClipPlayer>();
        AnimationClip slide;
        slide.name = "note-move-in";
        // An empty path animates the object that holds the player, while "Label" names its child.
        // The slide and the scale take 0.5 s, the fade ends at 0.25 s.
        slide.Animate("", AnimatedProperty::PositionX, Curve{{0, -300}, {0.5f, 0}})
            .Animate("", AnimatedProperty::GroupAlpha, Curve{{0, 0}, {0.25f, 1}})
            .Animate("Label", AnimatedProperty::ScaleX, Curve{{0, 0}, {0.5f, 1}})
            .At(0.25f, "Halfway")
            .At(0.5f, "OnMoveEnd");
        _player->AddClip(slide);
        _listening = _player->onEvent.Connect([this](const std::string& name) { _events.push_back(name); });
    }
    void Frames(int count) { UiSceneFixture::Frames(count, 0.1); }

    GameObject* _note = nullptr;
    ClipPlayer* _player = nullptr;
    std::vector<std::string> _events;
    Connection _listening;
};

TEST_F(ClipPlayerSceneTest, PlaysToTheEndFiringEventsOnceThenStops) {
    ASSERT_TRUE(_player->Play("note-move-in"));
    EXPECT_FLOAT_EQ(_note->Get<UiRect>()->AnchoredPosition().x, -300);
    EXPECT_FLOAT_EQ(_note->Get<CanvasGroup>()->Alpha(), 0);
    // Three frames reach 0.3 s: past the event at 0.25 s, short of the end at 0.5 s.
    Frames(3);
    EXPECT_TRUE(_player->IsPlaying("note-move-in"));
    EXPECT_THAT(_events, ElementsAre("Halfway"));
    // At 0.6 s the clip is over. Its last event sits exactly on the end and must still fire, once.
    Frames(3);
    EXPECT_FALSE(_player->IsPlaying());
    EXPECT_THAT(_events, ElementsAre("Halfway", "OnMoveEnd"));
    EXPECT_FLOAT_EQ(_note->Get<UiRect>()->AnchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(_note->FindChild("Label")->Get<UiRect>()->LocalScale().x, 1);
}

TEST_F(ClipPlayerSceneTest, SampleAtZeroPosesWithoutPlayingAndUnknownClipsAreRefused) {
    _player->Sample("note-move-in", 0.0f);
    EXPECT_FLOAT_EQ(_note->Get<UiRect>()->AnchoredPosition().x, -300);
    EXPECT_FALSE(_player->IsPlaying());
    EXPECT_FALSE(_player->Play("missing"));
    EXPECT_TRUE(_events.empty());
}

TEST_F(ClipPlayerSceneTest, AnimatorTriggersMoveBetweenStatesAndCallTheHooks) {
    auto* animator = _note->AddComponent<Animator>();
    animator->SetDefaultState("closed");
    animator->AddTransition("closed", "open", "note-move-in");
    animator->AddTransition("", "close", "closed");
    std::vector<std::string> hooks;
    Connection entered =
        animator->stateEntered.Connect([&](const std::string& state) { hooks.push_back("enter " + state); });
    Connection exited =
        animator->stateExited.Connect([&](const std::string& state) { hooks.push_back("exit " + state); });
    // The first frame enters the default state, which is why "enter closed" heads the list of
    // hooks.
    Frames(1);
    animator->SetTrigger("open");
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "note-move-in");
    EXPECT_TRUE(_player->IsPlaying("note-move-in"));
    // Taking a transition uses its trigger up, so it cannot fire again later.
    EXPECT_FALSE(animator->IsTriggerSet("open"));
    animator->SetTrigger("close"); // a transition from any state
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "closed");
    EXPECT_THAT(hooks, ElementsAre("enter closed", "exit closed", "enter note-move-in", "exit note-move-in",
                                   "enter closed"));
    // A trigger with no transition from here waits, unless it is reset.
    animator->SetTrigger("close-later");
    animator->ResetTrigger("close-later");
    EXPECT_FALSE(animator->IsTriggerSet("close-later"));
}

TEST_F(ClipPlayerSceneTest, ParticlesEmitWhilePlayingAndDieOut) {
    auto* particles = _note->AddComponent<Particles>();
    particles->ratePerSecond = 20;
    particles->lifetime = 0.5f;
    particles->Play();
    // 0.5 s at 20 a second makes about ten particles; the bound of five leaves room for rounding
    // and for the first ones dying.
    Frames(5);
    EXPECT_GT(particles->Count(), 5u);
    particles->Stop();
    // Stop ends the emission, but living particles keep the system playing. Six more frames make
    // 0.6 s, longer than the 0.5 s lifetime.
    EXPECT_TRUE(particles->IsPlaying());
    Frames(6);
    EXPECT_FALSE(particles->IsPlaying());
    EXPECT_EQ(particles->Count(), 0u);
}

} // namespace
} // namespace kestal::fw
