/*
 * Keeps one audio state for the whole program, created on first use, and passes sound requests to
 * its device. Clips are loaded once per path and shared from a cache, which is emptied when the
 * device changes. EndFrame must run every frame: it allows clips to be played as one-shots again
 * and advances the device.
 */
#include "framework/audio/Audio.h"

#include "framework/Assets.h"
#include "framework/ResourceFiles.h"
#include "framework/audio/AudioClip.h"
#include "framework/audio/MixerAudioDevice.h"
#include "framework/audio/NullAudioDevice.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>

namespace kestal::fw {

namespace {

constexpr std::array<std::string_view, 2> ClipExtensions = {".ogg", ".wav"};

struct AudioState {
    std::unique_ptr<AudioDevice> device = std::make_unique<NullAudioDevice>();
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    AudioMixer effectsMixer;
    MusicPlayer music;
    std::set<const AudioClip*> oneShotsThisFrame;

    AudioState() { ConnectMixer(); }

    // The device follows the mixer level and the music volume, also after
    // a device change.
    void ConnectMixer() {
        // The listener reads the device member each time it is called, so it reaches whichever
        // device is current.
        effectsMixer.SetListener([this](float gain) { device->SetEffectsBusGain(gain); });
        device->SetEffectsBusGain(effectsMixer.Gain());
        // Mute sends a gain of zero and leaves the stored volume alone.
        device->SetMusicGain(music.Mute() ? 0.0f : music.Volume());
    }
};

AudioState& State() {
    static AudioState state;
    return state;
}

} // namespace

void Audio::UseDevice(std::unique_ptr<AudioDevice> device) {
    AudioState& state = State();
    // The set holds bare addresses. Once clips are freed, a new one could get an old address and
    // be mistaken for a repeat.
    state.oneShotsThisFrame.clear();
    // Decoded samples belong to the old device's output format.
    state.clips.clear();
    // Null becomes a null device, so the pointer is always set and Device can return a reference.
    state.device = device ? std::move(device) : std::make_unique<NullAudioDevice>();
    state.ConnectMixer();
}

void Audio::UseMixerOrNull() {
    UseDevice(MixerAudioDevice::Open());
}

AudioDevice& Audio::Device() {
    return *State().device;
}

std::shared_ptr<const AudioClip> Audio::Clip(std::string_view path) {
    AudioState& state = State();
    if (auto cached = state.clips.find(path); cached != state.clips.end()) {
        return cached->second;
    }
    std::optional<std::filesystem::path> file =
        Assets::FindFile(path, {ClipExtensions[0], ClipExtensions[1]});
    // Misses are not cached, so a file that appears later is found by the next call.
    if (!file) {
        return nullptr;
    }
    auto clip = std::make_shared<const AudioClip>(std::string(path), *file);
    state.clips.emplace(std::string(path), clip);
    return clip;
}

std::vector<std::shared_ptr<const AudioClip>> Audio::Clips(std::string_view folder) {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    if (!Assets::IsSafePath(folder)) {
        return clips;
    }
    // The set sorts the names and merges duplicates: "hit.ogg" and "hit.wav" both become "hit" and
    // give one clip.
    std::set<std::string> names;
    for (const std::string& file : ResourceFiles::ListFiles(Assets::Root(), folder)) {
        const std::filesystem::path path(file);
        const std::string extension = path.extension().string();
        if (std::find(ClipExtensions.begin(), ClipExtensions.end(), extension) != ClipExtensions.end()) {
            names.insert(path.stem().string());
        }
    }
    // "sfx" and "sfx/" both give the prefix "sfx/", while an empty folder gives none.
    const std::string prefix =
        folder.empty() || folder.back() == '/' ? std::string(folder) : std::string(folder) + "/";
    for (const std::string& name : names) {
        if (auto clip = Clip(prefix + name)) {
            clips.push_back(std::move(clip));
        }
    }
    return clips;
}

AudioMixer& Audio::EffectsMixer() {
    return State().effectsMixer;
}

MusicPlayer& Audio::Music() {
    return State().music;
}

VoiceId Audio::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) {
    AudioState& state = State();
    // The insert both tests and marks the clip, so the first request of a frame decides the
    // volume.
    if (!clip || !state.oneShotsThisFrame.insert(clip.get()).second) {
        return NoVoice;
    }
    return state.device->PlayVoice(*clip, volume, 1.0f, false);
}

void Audio::EndFrame(float realDelta) {
    AudioState& state = State();
    state.oneShotsThisFrame.clear();
    state.device->Update(realDelta);
}

void Audio::ResetForTests() {
    AudioState& state = State();
    state.music = MusicPlayer();
    state.effectsMixer = AudioMixer();
    // Comes last so that the fresh mixer gets its listener and the new device receives the reset
    // levels.
    UseDevice(nullptr);
}

} // namespace kestal::fw
