/*
 * Drives SoundManager frame by frame and checks which clips the audio device recorded. The fixture
 * spawns one manager with a one-shot, a loop and a two-clip entry; tests ask for sounds by name,
 * directly or from a component that asks in chosen frame phases. A name sounds at most once a
 * frame, so several tests step a frame between requests. The device's record grows through a test,
 * so expected counts are running totals.
 */
#include "frontend/SoundManager.h"

#include "engine/SoundEffects.h"
#include "framework/Log.h"
#include "framework/World.h"
#include "tests/frontend/AudioScene.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

// Plays a sound from the frame phases it is told to.
class NoisyComponent : public fw::Component {
public:
    std::string sound = "CardDrop";
    bool onUpdate = false;
    bool onLateUpdate = false;
    bool onImmediateGui = false;
    bool onDestroy = false;

    void OnUpdate() override { PlayIf(onUpdate); }
    void OnLateUpdate() override { PlayIf(onLateUpdate); }
    void OnImmediateGui() override { PlayIf(onImmediateGui); }
    void OnDestroy() override { PlayIf(onDestroy); }

private:
    void PlayIf(bool asked) {
        if (asked)
            SoundManager::PlaySfx(sound);
    }
};

class SoundManagerSceneTest : public testing::AudioScene {
protected:
    SoundManagerSceneTest() {
        // After the clips come the loop flag, the gain and the pitch spread: CardDrop sounds at
        // gain 0.5, TokenHover at a pitch from 0.8 to 1.2.
        manager = SpawnSoundManager({
            {"CardDrop", {Clip("drop")}, false, 0.5f, 0},
            {"SituationLoop", {Clip("hum")}, true, 1, 0},
            {"TokenHover", {Clip("hover_a"), Clip("hover_b")}, false, 1, 0.2f},
        });
    }

    static NoisyComponent* SpawnNoisy(const char* name) {
        return fw::GameObject::Create(name)->AddComponent<NoisyComponent>();
    }

    int Drops() const {
        const auto names = device->SoundNames();
        return static_cast<int>(std::count(names.begin(), names.end(), "drop"));
    }

    // Two tests destroy this manager; after that they leave the pointer alone and use the static
    // calls.
    SoundManager* manager;
};

TEST_F(SoundManagerSceneTest, ANamePlaysOncePerFrameWhicheverPhasesAskForIt) {
    NoisyComponent* noisy = SpawnNoisy("Cards");
    noisy->onUpdate = noisy->onLateUpdate = noisy->onImmediateGui = true;
    Frame();
    EXPECT_EQ(Drops(), 1);
    Frame();
    EXPECT_EQ(Drops(), 2);
    EXPECT_EQ(device->Sounds()[0].gain, 0.5f);
}

// The destroy pass comes after the frame's end-of-frame handlers, so a
// sound played there must neither play twice in its frame nor be held
// against the next one.
TEST_F(SoundManagerSceneTest, ASoundPlayedWhileObjectsAreDestroyedCountsForItsOwnFrame) {
    NoisyComponent* dying = SpawnNoisy("Dying card");
    dying->onDestroy = true;
    // Destroy only marks the object; OnDestroy, and with it the sound, comes during the next
    // Frame.
    dying->Owner().Destroy();
    Frame();
    EXPECT_EQ(Drops(), 1);

    // This card stays alive and asks again in the third frame, before the destroy pass, so the
    // last total is 3 and not 4: the dying card's request finds the name already played.
    SpawnNoisy("Landing card")->onUpdate = true;
    Frame();
    EXPECT_EQ(Drops(), 2);

    NoisyComponent* alsoDying = SpawnNoisy("Another dying card");
    alsoDying->onDestroy = true;
    alsoDying->Owner().Destroy();
    Frame();
    EXPECT_EQ(Drops(), 3);
}

TEST_F(SoundManagerSceneTest, TheFirstManagerServesTheRulesAndOutlivesScenesWhileADuplicateGoes) {
    EXPECT_EQ(SoundManager::Instance(), manager);
    EXPECT_TRUE(manager->Owner().IsPersistent());

    // The newcomer is marked for destruction while it spawns and is gone a frame later, when the
    // Ref turns false; Instance still gives the first manager.
    fw::Ref<SoundManager> duplicate = SpawnSoundManager({{"Echo", {Clip("echo")}, false, 1, 0}});
    EXPECT_TRUE(duplicate->Owner().IsPendingDestroy());
    Frame();
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(SoundManager::Instance(), manager);

    SoundEffects::Play("CardDrop");
    EXPECT_EQ(device->SoundNames(), std::vector<std::string>{"drop"});

    manager->Owner().Destroy();
    Frame();
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    EXPECT_EQ(SoundManager::PlaySfx("TokenHover"), -1);
    SoundEffects::Play("TokenHover");
    EXPECT_EQ(device->SoundNames().size(), 1u);
}

TEST_F(SoundManagerSceneTest, AnUnknownNameWarnsEachTimeAndDoesNotBlockOthers) {
    fw::ScopedLogCapture log;
    // Both calls fall in one frame and both warn, so the once-a-frame rule does not silence a
    // repeated unknown name.
    EXPECT_EQ(SoundManager::PlaySfx("Thunder"), -1);
    EXPECT_EQ(SoundManager::PlaySfx("Thunder"), -1);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains(fw::MessageLevel::Warning, "No such SoundCombo Thunder in SoundManager"));
    EXPECT_GE(SoundManager::PlaySfx("CardDrop"), 0);
    EXPECT_EQ(SoundManager::PlaySfx(""), -1);
}

TEST_F(SoundManagerSceneTest, TurningSoundOffStopsALoopForGood) {
    ASSERT_GE(SoundManager::PlaySfx("SituationLoop"), 0);
    EXPECT_EQ(device->PlayingVoiceCount(), 1);
    manager->SetVolume(0);
    EXPECT_FALSE(manager->IsOn());
    EXPECT_EQ(device->PlayingVoiceCount(), 0);
    Frame();
    // A refusal while sound is off does not use up the name's turn: CardDrop plays below in this
    // same frame once the volume is back.
    EXPECT_EQ(SoundManager::PlaySfx("CardDrop"), -1);
    manager->SetVolume(0.7f);
    EXPECT_TRUE(manager->IsOn());
    EXPECT_EQ(device->PlayingVoiceCount(), 0);
    EXPECT_GE(SoundManager::PlaySfx("CardDrop"), 0);
}

TEST_F(SoundManagerSceneTest, SilentSourcesAreReusedAndBusyOnesAddToThePool) {
    const int first = SoundManager::PlaySfx("SituationLoop");
    const int second = SoundManager::PlaySfx("CardDrop");
    EXPECT_NE(first, second);
    SoundManager::StopSfx(second);
    // CardDrop has had its play for this frame, so only in a new one can it show that the stopped
    // source's id is given out again.
    Frame();
    EXPECT_EQ(SoundManager::PlaySfx("CardDrop"), second);
    SoundManager::StopSfx(first);
    SoundManager::StopSfx(99);
    EXPECT_EQ(device->PlayingVoiceCount(), 1);
}

TEST_F(SoundManagerSceneTest, AFullPoolDropsTheSoundAndWarnsOnce) {
    fw::ScopedLogCapture log;
    std::set<int> ids;
    // One request a frame, since a second within the frame would be refused; looping keeps each
    // channel busy.
    for (int sound = 0; sound < fw::EffectChannels; ++sound) {
        ids.insert(manager->PlaySound("SituationLoop"));
        Frame();
    }
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(fw::EffectChannels));
    // A single failed call would add -1 as one more distinct id, so the size alone does not prove
    // that every call got a channel.
    EXPECT_FALSE(ids.contains(-1));

    // The loop above ended by stepping a frame, so these two refusals come from the full pool, not
    // the once-a-frame rule.
    EXPECT_EQ(manager->PlaySound("SituationLoop"), -1);
    EXPECT_EQ(manager->PlaySound("CardDrop"), -1);
    EXPECT_EQ(device->PlayingVoiceCount(), fw::EffectChannels);
    const std::vector<fw::LogLine> lines = log.Lines();
    const auto warnings = std::count_if(lines.begin(), lines.end(), [](const fw::LogLine& line) {
        return line.level == fw::MessageLevel::Warning &&
               line.text.find("sound channels are busy") != std::string::npos;
    });
    EXPECT_EQ(warnings, 1);

    SoundManager::StopSfx(*ids.begin());
    EXPECT_EQ(manager->PlaySound("CardDrop"), *ids.begin()) << "a channel that falls silent serves again";
}

TEST_F(SoundManagerSceneTest, ClipsAndPitchVaryWithinTheEntry) {
    for (int frame = 0; frame < 30; ++frame) {
        SoundManager::PlaySfx("TokenHover");
        Frame();
    }
    std::set<std::string> clips;
    for (const auto& played : device->Sounds()) {
        clips.insert(played.clip);
        EXPECT_GE(played.pitch, 0.8f);
        EXPECT_LE(played.pitch, 1.2f);
    }
    EXPECT_EQ(clips, (std::set<std::string>{"hover_a", "hover_b"}));
}

TEST_F(SoundManagerSceneTest, ANameGivenTwiceIsAnErrorAndTheLaterEntryWins) {
    // The first manager must be gone at once, or the next one would be taken for a duplicate and
    // marked for destruction.
    manager->Owner().DestroyNow();
    fw::ScopedLogCapture log;
    SpawnSoundManager({{"Echo", {Clip("a")}, false, 1, 0}, {"Echo", {Clip("b")}, false, 1, 0}});
    EXPECT_TRUE(log.Contains(fw::MessageLevel::Error,
                             "There is already a sound with the name Echo in the list. "
                             "Please check your SoundManager settings!"));
    SoundManager::PlaySfx("Echo");
    EXPECT_EQ(device->SoundNames(), std::vector<std::string>{"b"});
}

} // namespace
} // namespace kestal
