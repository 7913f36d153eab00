#pragma once

#include "framework/audio/AudioDevice.h"

#include <memory>

namespace kestal::fw {

class AudioClip;

// One channel for sound effects: a clip with its volume, pitch and loop
// flag, played through the effects mixer. A source plays one sound at a
// time; playing again restarts it.
class AudioSource {
public:
    AudioSource() = default;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource();

    void SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    void SetVolume(float volume);
    float Volume() const { return _volume; }
    // 1 is the recorded speed; 1.1 plays faster and higher.
    void SetPitch(float pitch) { _pitch = pitch; }
    float Pitch() const { return _pitch; }
    void SetLoop(bool loop) { _loop = loop; }
    bool Loop() const { return _loop; }

    void Play();
    void Stop();
    bool IsPlaying() const;

private:
    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    VoiceId _voice = NoVoice;
};

} // namespace kestal::fw
