#pragma once

#include "framework/audio/AudioDevice.h"

#include <map>
#include <memory>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace kestal::fw {

// Sound through SDL_mixer. Open() fails (null) when there is no audio
// output, and the caller then falls back to the null device.
class MixerAudioDevice : public AudioDevice {
public:
    static std::unique_ptr<MixerAudioDevice> Open();
    ~MixerAudioDevice() override;

    VoiceId PlayVoice(const AudioClip& clip, float gain, float pitch, bool loop) override;
    void StopVoice(VoiceId voice) override;
    bool IsVoicePlaying(VoiceId voice) const override;
    void SetVoiceGain(VoiceId voice, float gain) override;
    void SetEffectsBusGain(float gain) override;

    bool PlayMusic(const AudioClip& clip, bool loop) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    void SetMusicGain(float gain) override;

private:
    struct Channel {
        VoiceId voice = NoVoice;
        float gain = 1.0f;
        // Keeps a pitched copy alive while the channel plays it.
        std::shared_ptr<Mix_Chunk> chunk;
    };

    MixerAudioDevice() = default;
    int FreeChannel();
    int ChannelOf(VoiceId voice) const;
    void ApplyChannelGain(int channel) const;
    std::shared_ptr<Mix_Chunk> ChunkFor(const AudioClip& clip, float pitch);

    std::vector<Channel> _channels;
    VoiceId _nextVoice = 1;
    float _busGain = 1.0f;
    std::shared_ptr<_Mix_Music> _music;
    // Resampled copies of short effects by (clip chunk, pitch in hundredths).
    std::map<std::pair<const Mix_Chunk*, int>, std::shared_ptr<Mix_Chunk>> _pitched;
};

} // namespace kestal::fw
