#pragma once

#include "framework/audio/AudioDevice.h"
#include "framework/audio/AudioMixer.h"
#include "framework/audio/MusicPlayer.h"

#include <memory>
#include <string_view>
#include <vector>

namespace kestal::fw {

class AudioClip;

// The audio service: the current device, clips by resource path, the
// effects mixer and the music stream. Until a device is chosen every call
// goes to a null device, so sound requests from anywhere are harmless.
class Audio {
public:
    // Picks the device; the mixer level and music volume carry over.
    static void UseDevice(std::unique_ptr<AudioDevice> device);
    // SDL_mixer when an output opens, else the null device.
    static void UseMixerOrNull();
    static AudioDevice& Device();

    // A clip by resource path without extension (".ogg" or ".wav"); null,
    // without a log line, when there is no such file. Clips are cached.
    static std::shared_ptr<const AudioClip> Clip(std::string_view path);
    // Every clip directly inside a folder, ordered by file name.
    static std::vector<std::shared_ptr<const AudioClip>> Clips(std::string_view folder);

    // The mixer group of every sound effect, with "masterVol" in decibels.
    // Playing sounds follow its level at once.
    static AudioMixer& EffectsMixer();
    static MusicPlayer& Music();

    // Plays a clip on a throwaway voice, at most once per clip per frame:
    // a second request in the same frame is dropped (NoVoice).
    static VoiceId PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume = 1.0f);
    // End of the frame: forgets this frame's one-shots and lets the device
    // advance.
    static void EndFrame(float realDelta);

    static void ResetForTests();
};

} // namespace kestal::fw
