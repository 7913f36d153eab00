#pragma once

#include <cstdint>

namespace kestal::fw {

class AudioClip;

// A playing sound, valid until it ends or is stopped. Ids are never reused,
// so a stale id refers to nothing instead of to a later sound.
using VoiceId = std::uint64_t;
inline constexpr VoiceId NoVoice = 0;

// The most sound effects that play at once: the mixer's channel count. A
// phone's mixer has a fixed number of channels, so the sound pools above
// the device stop growing here.
inline constexpr int EffectChannels = 32;

// What the audio layer needs from a sound back end. Sound effects are
// voices mixed together; music is one stream at a time. Every gain is 0..1.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts a voice; NoVoice when the clip cannot be played. The bus gain
    // applies on top of `gain` (see SetEffectsBusGain).
    virtual VoiceId PlayVoice(const AudioClip& clip, float gain, float pitch, bool loop) = 0;
    virtual void StopVoice(VoiceId voice) = 0;
    virtual bool IsVoicePlaying(VoiceId voice) const = 0;
    virtual void SetVoiceGain(VoiceId voice, float gain) = 0;
    // The level of the bus that every sound effect goes through.
    virtual void SetEffectsBusGain(float gain) = 0;

    virtual bool PlayMusic(const AudioClip& clip, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;
    virtual void SetMusicGain(float gain) = 0;

    // Called once a frame with the real frame time.
    virtual void Update(float realDelta) { (void)realDelta; }
};

} // namespace kestal::fw
