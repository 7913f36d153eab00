#include "framework/App.h"
#include "framework/GameObject.h"
#include "tests/engine/SituationTableTest.h"

#include <gtest/gtest.h>

namespace kestal::test {
namespace {

constexpr double SixtiethOfASecond = 1.0 / 60;

// The heart as the game scene has it: a component on a game object, beating
// through the frame's timer phase rather than by hand. A long "hoard" recipe
// counts down and an "ember" on the table decays, so every beat shows in the
// situation's clock and the card's lifetime.
class HeartSceneTest : public SituationTableTest {
protected:
    void SetUp() override {
        fw::App::ResetForTests();
        content.AddElement("ember").Lifetime = 30;
        content.AddVerb("hoard");
        content.AddRecipe("hoard_long", "hoard").Warmup = 100;
        SetUpTable();
        // Over the table's services. The fake windows still advance time by
        // zero through the table's own heart: the same pass over the same
        // situations, so no beat of this one is counted twice.
        fw::GameObject* scene = fw::GameObject::Create("GameScene");
        scene->AddComponent<Heart>(headless->services);
        heart = std::static_pointer_cast<Heart>(scene->Components().back());
        hoard = MakeStarted("hoard_long");
        ember = PutOnTable("ember");
    }

    void TearDown() override { fw::App::ResetForTests(); }

    // Runs frames at 60 a second and counts those in which the heart beat;
    // no frame may see more than one beat of secondsPerBeat.
    int BeatsOver(int frames, float secondsPerBeat) {
        int beats = 0;
        for (int frame = 0; frame < frames; ++frame) {
            const float before = ember->LifetimeRemaining();
            fw::App::RunFrame(SixtiethOfASecond);
            const float passed = before - ember->LifetimeRemaining();
            if (passed == 0)
                continue;
            EXPECT_NEAR(passed, secondsPerBeat, 1e-4) << "on frame " << frame;
            ++beats;
        }
        return beats;
    }

    float ClockTime() const { return hoard.controller->SituationClock().TimeRemaining(); }

    FakeSituationFactory::MadeSituation hoard;
    std::shared_ptr<IElementStack> ember;
};

struct SpeedCase {
    GameSpeed speed;
    float secondsPerBeat;
};

class HeartSpeedSceneTest : public HeartSceneTest, public ::testing::WithParamInterface<SpeedCase> {};

// At 60 frames a second the beats fall due at 0, 0.05, ... 1 s, whatever the
// speed; the speed only changes how much time each beat passes. (The frames
// run a frame past the second so no count hangs on the rounding of 1/60.)
TEST_P(HeartSpeedSceneTest, BeatsTwentyTimesASecondAfterTheOneAtTheStart) {
    const SpeedCase speed = GetParam();
    heart->SetGameSpeed(speed.speed);
    heart->StartBeatingWithDefaultValue();
    EXPECT_EQ(BeatsOver(1, speed.secondsPerBeat), 1) << "the first beat comes in the first frame";
    EXPECT_EQ(BeatsOver(60, speed.secondsPerBeat), 20);
    EXPECT_EQ(hoard.controller->SituationClock().State(), SituationState::Ongoing);
    EXPECT_NEAR(ClockTime(), 100 - 21 * speed.secondsPerBeat, 1e-3);
    EXPECT_NEAR(ember->LifetimeRemaining(), 30 - 21 * speed.secondsPerBeat, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Speeds, HeartSpeedSceneTest,
                         ::testing::Values(SpeedCase{GameSpeed::Normal, 0.05f},
                                           SpeedCase{GameSpeed::Fast, 0.15f}),
                         [](const auto& testInfo) {
                             return testInfo.param.speed == GameSpeed::Fast ? "Fast" : "Normal";
                         });

TEST_F(HeartSceneTest, StoppedItBeatsNotAtAllAndResumedItBeatsAtOnce) {
    heart->StartBeatingWithDefaultValue();
    EXPECT_EQ(BeatsOver(10, 0.05f), 4);
    heart->StopBeating();
    const float clockTime = ClockTime();
    for (int frame = 0; frame < 60; ++frame) {
        // What the game scene does each frame while paused.
        heart->AdvanceTime(0);
        fw::App::RunFrame(SixtiethOfASecond);
    }
    EXPECT_FLOAT_EQ(ClockTime(), clockTime);
    EXPECT_NEAR(ember->LifetimeRemaining(), 30 - 4 * 0.05f, 1e-4);

    heart->ResumeBeating();
    EXPECT_EQ(BeatsOver(1, 0.05f), 1);
    EXPECT_NEAR(ClockTime(), clockTime - 0.05f, 1e-4);
}

// A hitch of a quarter second beats once in its frame and once in the next,
// then the rhythm goes on from there: the beats it skipped are not made up in
// a burst of one a frame.
TEST_F(HeartSceneTest, AHitchDoesNotBurstBeats) {
    heart->StartBeatingWithDefaultValue();
    EXPECT_EQ(BeatsOver(10, 0.05f), 4);
    const float before = ember->LifetimeRemaining();
    fw::App::RunFrame(0.25);
    EXPECT_NEAR(before - ember->LifetimeRemaining(), 0.05f, 1e-4);
    EXPECT_EQ(BeatsOver(5, 0.05f), 2);
}

} // namespace
} // namespace kestal::test
