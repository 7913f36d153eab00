/*
 * Checks clip lookup, one-shot effects, mixer levels, sources and music, mostly against a null
 * device that records what it is asked to play. The fixture writes its own clips into a temporary
 * folder, makes that the asset root and installs the device in Audio. Calls then go through Audio
 * to the device, and the tests read the outcome from there. EndFrame() moves time on, so nothing
 * has to wait for real sound. The last test opens the SDL mixer device itself.
 */
#include "framework/audio/Audio.h"

#include "framework/Assets.h"
#include "framework/audio/AudioClip.h"
#include "framework/audio/AudioSource.h"
#include "framework/audio/MixerAudioDevice.h"
#include "framework/audio/NullAudioDevice.h"
#include "tests/support/StaticServices.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace kestal::fw {
namespace {

// A mono 16-bit WAV of a short tone, written by hand so tests need no
// sound files in the tree.
void WriteWav(const std::filesystem::path& file, int frames) {
    std::vector<std::int16_t> samples(frames);
    for (int i = 0; i < frames; ++i) {
        // A peak of 8000 fits well within 16 bits. At 22050 samples a second, steps of 0.05
        // radians make a tone of about 175 Hz.
        samples[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.05));
    }
    // Bytes go out in the machine's own order, which on a little-endian machine is the order WAV
    // needs.
    auto put32 = [](std::ofstream& out, std::uint32_t value) {
        out.write(reinterpret_cast<const char*>(&value), 4);
    };
    auto put16 = [](std::ofstream& out, std::uint16_t value) {
        out.write(reinterpret_cast<const char*>(&value), 2);
    };
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // One channel of 16-bit samples takes two bytes a frame, so 2000 frames make 4000 bytes.
    const std::uint32_t bytes = frames * 2;
    out.write("RIFF", 4);
    // This size counts what follows it: 36 bytes of headers and then the samples, so 4036 for 2000
    // frames.
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    // The first 1 means plain PCM, the second is the number of channels.
    put16(out, 1);
    put16(out, 1);
    put32(out, 22050);
    // Bytes per second, which must agree with the rate above and the two bytes per frame below.
    put32(out, 22050 * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetStaticServices();
        WriteWav(_root / "sfx/Click.wav", 2000);
        // Written in reverse order of name, so a sorted listing cannot simply follow the order of
        // writing.
        WriteWav(_root / "music/background/b-track.wav", 2000);
        WriteWav(_root / "music/background/a-track.wav", 2000);
        std::ofstream(_root / "music/background/notes.txt") << "not a clip";
        Assets::SetRoot(_root);
        auto device = std::make_unique<NullAudioDevice>();
        // Taken before ownership moves to Audio; the plain pointer is good only while Audio keeps
        // this device.
        _device = device.get();
        Audio::UseDevice(std::move(device));
    }
    void TearDown() override { test::ResetStaticServices(); }

    test::TempFolder _temporary{"audio"};
    // Initialised from the temporary folder, so it must stay declared after it.
    const std::filesystem::path _root = _temporary.Path();
    NullAudioDevice* _device = nullptr;
};

TEST_F(AudioTest, ClipsAreFoundByPathWithoutExtensionAndCached) {
    auto clip = Audio::Clip("sfx/Click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "sfx/Click");
    EXPECT_EQ(clip->File().filename(), "Click.wav");
    // The same object comes back, not merely an equal one.
    EXPECT_EQ(Audio::Clip("sfx/Click"), clip);
    EXPECT_EQ(Audio::Clip("sfx/Missing"), nullptr);
    // A path out of the root gives null, just as a missing clip does.
    EXPECT_EQ(Audio::Clip("../outside"), nullptr);
}

TEST_F(AudioTest, FolderClipsAreOrderedByNameAndSkipOtherFiles) {
    auto clips = Audio::Clips("music/background");
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->Name(), "music/background/a-track");
    EXPECT_EQ(clips[1]->Name(), "music/background/b-track");
    EXPECT_TRUE(Audio::Clips("../etc").empty());
    EXPECT_TRUE(Audio::Clips("nowhere").empty());
}

TEST_F(AudioTest, OneShotPlaysOncePerFrame) {
    auto clip = Audio::Clip("sfx/Click");
    EXPECT_NE(Audio::PlayOneShot(clip), NoVoice);
    // The second request for the clip within a frame gets no voice and does not reach the device,
    // so one sound is recorded. EndFrame() lets the clip play again.
    EXPECT_EQ(Audio::PlayOneShot(clip), NoVoice);
    EXPECT_EQ(_device->SoundNames(), std::vector<std::string>{"sfx/Click"});
    Audio::EndFrame(0.016f);
    EXPECT_NE(Audio::PlayOneShot(clip), NoVoice);
    EXPECT_EQ(_device->Sounds().size(), 2u);
}

// The gain is 10 to the power (decibels - 10) / 20, and at most 1. For -10 that is 10^-1 = 0.1,
// for -40 it is 10^-2.5 = 0.00316.
struct MixerCase {
    float decibels;
    float gain;
};

class AudioMixerLevelTest : public AudioTest, public ::testing::WithParamInterface<MixerCase> {};

TEST_P(AudioMixerLevelTest, MasterLevelScalesWhatIsHeard) {
    // Started before the level is set. With the mixer at -10 dB this voice is heard at 0.5 * 0.1 =
    // 0.05.
    const VoiceId voice = Audio::Device().PlayVoice(*Audio::Clip("sfx/Click"), 0.5f, 1.0f, true);
    ASSERT_TRUE(Audio::EffectsMixer().SetFloat("masterVol", GetParam().decibels));
    EXPECT_NEAR(Audio::EffectsMixer().Gain(), GetParam().gain, 1e-4f);
    // A sound already playing follows the new level.
    EXPECT_NEAR(_device->EffectiveGain(voice), 0.5f * GetParam().gain, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Levels, AudioMixerLevelTest,
                         ::testing::ValuesIn(std::vector<MixerCase>{
                             {10.0f, 1.0f},         // the top of the range is full volume
                             {30.0f, 1.0f},         // nothing amplifies
                             {-10.0f, 0.1f},        // 20 dB below the top
                             {-40.0f, 0.00316228f}, // the bottom of the settings range
                         }));

TEST_F(AudioTest, MixerRefusesOtherParametersAndKeepsItsLevel) {
    EXPECT_FALSE(Audio::EffectsMixer().SetFloat("musicVol", -20.0f));
    // NaN is refused for the right parameter too, so the starting level of 10 dB still stands
    // below.
    EXPECT_FALSE(Audio::EffectsMixer().SetFloat("masterVol", NAN));
    EXPECT_EQ(Audio::EffectsMixer().GetFloat("masterVol"), 10.0f);
    EXPECT_FALSE(Audio::EffectsMixer().GetFloat("musicVol").has_value());
}

TEST_F(AudioTest, SourceStopsAndEndsAfterItsLengthUnlessLooping) {
    AudioSource once;
    once.SetClip(Audio::Clip("sfx/Click"));
    AudioSource looping;
    looping.SetClip(Audio::Clip("sfx/Click"));
    looping.SetLoop(true);
    once.Play();
    looping.Play();
    // Half a second is longer than the 0.4 s frame, so the plain source is still playing after it.
    // FinishAll() then ends it, but not the looping one.
    _device->SetSoundLength(0.5f);
    Audio::EndFrame(0.4f);
    EXPECT_TRUE(once.IsPlaying());
    _device->FinishAll();
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(looping.IsPlaying());
    looping.Stop();
    EXPECT_FALSE(looping.IsPlaying());
}

TEST_F(AudioTest, MusicMuteSilencesWithoutForgettingTheVolume) {
    MusicPlayer& music = Audio::Music();
    music.SetClip(Audio::Clip("music/background/a-track"));
    music.SetVolume(0.25f);
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FLOAT_EQ(_device->MusicGain(), 0.25f);
    // Mute acts on what the device hears and leaves the player's volume at 0.25, which is why
    // unmuting needs no new SetVolume().
    music.SetMute(true);
    EXPECT_FLOAT_EQ(_device->MusicGain(), 0.0f);
    music.SetMute(false);
    EXPECT_FLOAT_EQ(_device->MusicGain(), 0.25f);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    // A single entry shows that muting and unmuting did not start the track again.
    EXPECT_EQ(_device->MusicPlayed(), std::vector<std::string>{"music/background/a-track"});
}

// SDL's dummy output runs the real mixer without a sound card.
TEST_F(AudioTest, MixerDevicePlaysPitchedAndPlainEffects) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL reads the driver's name when audio is opened, so the variable must be set before this.
    // The device is used directly and not installed in Audio, where the fixture's null device
    // stays.
    auto device = MixerAudioDevice::Open();
    ASSERT_NE(device, nullptr) << SDL_GetError();
    auto clip = Audio::Clip("sfx/Click");
    const VoiceId plain = device->PlayVoice(*clip, 1.0f, 1.0f, false);
    // The same clip may play twice at once here: the limit of once per frame belongs to
    // Audio::PlayOneShot(), not to the device.
    const VoiceId pitched = device->PlayVoice(*clip, 1.0f, 1.2f, true);
    EXPECT_NE(plain, NoVoice);
    EXPECT_NE(pitched, NoVoice);
    EXPECT_NE(plain, pitched);
    EXPECT_TRUE(device->IsVoicePlaying(pitched));
    device->StopVoice(pitched);
    EXPECT_FALSE(device->IsVoicePlaying(pitched));
    // Every channel of the mixer plays, and no more than those.
    device->StopVoice(plain);
    // Both earlier voices are stopped by now. One still holding a channel would leave too few for
    // the loop.
    std::vector<VoiceId> voices;
    for (int i = 0; i < EffectChannels; ++i) {
        voices.push_back(device->PlayVoice(*clip, 0.2f, 1.0f, true));
    }
    EXPECT_EQ(std::count(voices.begin(), voices.end(), NoVoice), 0);
    // With every channel busy a new effect is turned away; it does not cut off one that is
    // playing.
    EXPECT_EQ(device->PlayVoice(*clip, 0.2f, 1.0f, true), NoVoice);
    device->StopVoice(voices.front());
    EXPECT_NE(device->PlayVoice(*clip, 0.2f, 1.0f, true), NoVoice)
        << "a stopped voice's channel serves again";
}

} // namespace
} // namespace kestal::fw
