#pragma once

#include "framework/audio/AudioDevice.h"

#include <map>
#include <string>
#include <vector>

namespace kestal::fw {

// The device of headless runs: nothing is heard, everything is recorded so
// that tests can see what was played. A sound lasts `SoundLength()` seconds
// of Update time unless it loops.
class NullAudioDevice : public AudioDevice {
public:
    struct Played {
        std::string clip;
        float gain = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
    };

    VoiceId PlayVoice(const AudioClip& clip, float gain, float pitch, bool loop) override;
    void StopVoice(VoiceId voice) override;
    bool IsVoicePlaying(VoiceId voice) const override;
    void SetVoiceGain(VoiceId voice, float gain) override;
    void SetEffectsBusGain(float gain) override { _busGain = gain; }

    bool PlayMusic(const AudioClip& clip, bool loop) override;
    void StopMusic() override { _musicPlaying = false; }
    bool IsMusicPlaying() const override { return _musicPlaying; }
    void SetMusicGain(float gain) override { _musicGain = gain; }

    void Update(float realDelta) override;

    // Every sound effect started, in order (clip names with their settings).
    const std::vector<Played>& Sounds() const { return _sounds; }
    std::vector<std::string> SoundNames() const;
    // Every music clip started, in order.
    const std::vector<std::string>& MusicPlayed() const { return _music; }
    void ClearRecords();

    // What a listener would hear of the voice: its gain times the bus gain;
    // 0 once it has stopped.
    float EffectiveGain(VoiceId voice) const;
    float BusGain() const { return _busGain; }
    float MusicGain() const { return _musicGain; }
    int PlayingVoiceCount() const { return static_cast<int>(_voices.size()); }

    void SetSoundLength(float seconds) { _soundLength = seconds; }
    float SoundLength() const { return _soundLength; }
    // Ends every non-looping sound and the music, as if they had run out.
    void FinishAll();

private:
    struct Voice {
        float gain;
        bool loop;
        float remaining;
    };

    std::map<VoiceId, Voice> _voices;
    VoiceId _nextVoice = 1;
    std::vector<Played> _sounds;
    std::vector<std::string> _music;
    float _busGain = 1.0f;
    float _musicGain = 1.0f;
    bool _musicPlaying = false;
    bool _musicLoops = false;
    float _musicRemaining = 0.0f;
    float _soundLength = 1.0f;
};

} // namespace kestal::fw
