#include "frontend/SoundManager.h"

#include "framework/Log.h"
#include "framework/audio/Audio.h"
#include "framework/audio/AudioClip.h"
#include "framework/audio/NullAudioDevice.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

std::shared_ptr<const fw::AudioClip> Clip(const std::string& name) {
    return std::make_shared<const fw::AudioClip>(name, name + ".wav");
}

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        auto null = std::make_unique<fw::NullAudioDevice>();
        device = null.get();
        fw::Audio::UseDevice(std::move(null));
        manager = std::make_unique<SoundManager>(std::vector<SoundManager::SoundCombo>{
            {"CardDrop", {Clip("drop")}, false, 0.5f, 0},
            {"SituationLoop", {Clip("hum")}, true, 1, 0},
            {"TokenHover", {Clip("hover_a"), Clip("hover_b")}, false, 1, 0.2f},
        });
    }
    ~SoundManagerTest() override {
        manager.reset();
        fw::Audio::ResetForTests();
    }

    fw::NullAudioDevice* device;
    std::unique_ptr<SoundManager> manager;
};

TEST_F(SoundManagerTest, ANamePlaysOncePerFrame) {
    EXPECT_GE(SoundManager::PlaySfx("CardDrop"), 0);
    EXPECT_EQ(SoundManager::PlaySfx("CardDrop"), -1);
    EXPECT_EQ(device->SoundNames(), std::vector<std::string>{"drop"});
    manager->EndFrame();
    EXPECT_GE(SoundManager::PlaySfx("CardDrop"), 0);
    EXPECT_EQ(device->SoundNames().size(), 2u);
    EXPECT_EQ(device->Sounds()[0].gain, 0.5f);
}

TEST_F(SoundManagerTest, AnUnknownNameWarnsEachTimeAndDoesNotBlockOthers) {
    fw::ScopedLogCapture log;
    EXPECT_EQ(SoundManager::PlaySfx("Thunder"), -1);
    EXPECT_EQ(SoundManager::PlaySfx("Thunder"), -1);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains(fw::LogLevel::Warning, "No such SoundCombo Thunder in SoundManager"));
    EXPECT_GE(SoundManager::PlaySfx("CardDrop"), 0);
    EXPECT_EQ(SoundManager::PlaySfx(""), -1);
}

TEST_F(SoundManagerTest, TurningSoundOffStopsALoopForGood) {
    const int loop = SoundManager::PlaySfx("SituationLoop");
    ASSERT_GE(loop, 0);
    EXPECT_EQ(device->PlayingVoiceCount(), 1);
    manager->SetVolume(0);
    EXPECT_FALSE(manager->IsOn());
    EXPECT_EQ(device->PlayingVoiceCount(), 0);
    manager->EndFrame();
    EXPECT_EQ(SoundManager::PlaySfx("CardDrop"), -1);
    manager->SetVolume(0.7f);
    EXPECT_TRUE(manager->IsOn());
    EXPECT_EQ(device->PlayingVoiceCount(), 0);
}

TEST_F(SoundManagerTest, SilentSourcesAreReusedAndBusyOnesAddToThePool) {
    const int first = SoundManager::PlaySfx("SituationLoop");
    const int second = SoundManager::PlaySfx("CardDrop");
    EXPECT_NE(first, second);
    SoundManager::StopSfx(second);
    manager->EndFrame();
    EXPECT_EQ(SoundManager::PlaySfx("CardDrop"), second);
}

TEST_F(SoundManagerTest, PitchVariesWithinTheEntrysRange) {
    for (int frame = 0; frame < 20; ++frame) {
        SoundManager::PlaySfx("TokenHover");
        manager->EndFrame();
    }
    for (const auto& played : device->Sounds()) {
        EXPECT_GE(played.pitch, 0.8f);
        EXPECT_LE(played.pitch, 1.2f);
    }
}

TEST_F(SoundManagerTest, OnlyTheFirstManagerServesAndADuplicateNameIsAnError) {
    fw::ScopedLogCapture log;
    SoundManager second({{"Echo", {Clip("a")}, false, 1, 0}});
    EXPECT_EQ(SoundManager::Instance(), manager.get());
    manager.reset();
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    EXPECT_EQ(SoundManager::PlaySfx("CardDrop"), -1);

    SoundManager doubled({{"Echo", {Clip("a")}, false, 1, 0}, {"Echo", {Clip("b")}, false, 1, 0}});
    EXPECT_TRUE(log.Contains(fw::LogLevel::Error,
                             "There is already a sound with the name Echo in the list. Please check your "
                             "SoundManager settings!"));
    SoundManager::PlaySfx("Echo");
    EXPECT_EQ(device->SoundNames(), std::vector<std::string>{"b"});
}

} // namespace
} // namespace kestal
