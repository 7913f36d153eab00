#pragma once

#include <memory>

namespace kestal::fw {

class AudioClip;

// The one music stream. Music does not go through the effects mixer: its
// loudness is the player's own volume.
class MusicPlayer {
public:
    void SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }

    // Plays the current clip from the start, once or looping.
    void Play(bool loop = false);
    void Stop();
    bool IsPlaying() const;

    void SetVolume(float volume);
    float Volume() const { return _volume; }
    void SetMute(bool mute);
    bool Mute() const { return _mute; }

private:
    void ApplyGain() const;

    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1.0f;
    bool _mute = false;
};

} // namespace kestal::fw
