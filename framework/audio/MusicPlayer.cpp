/*
 * Drives the device's music stream with one clip, a volume and a mute flag.
 */
#include "framework/audio/MusicPlayer.h"

#include "framework/audio/Audio.h"
#include "framework/audio/AudioClip.h"

namespace kestal::fw {

void MusicPlayer::Play(bool loop) {
    Audio::Device().StopMusic();
    if (_clip) {
        // Set first so the track starts at the right level.
        ApplyGain();
        Audio::Device().PlayMusic(*_clip, loop);
    }
}

void MusicPlayer::Stop() {
    Audio::Device().StopMusic();
}

bool MusicPlayer::IsPlaying() const {
    return Audio::Device().IsMusicPlaying();
}

void MusicPlayer::SetVolume(float volume) {
    _volume = volume;
    ApplyGain();
}

void MusicPlayer::SetMute(bool mute) {
    _mute = mute;
    ApplyGain();
}

void MusicPlayer::ApplyGain() const {
    // Muting leaves _volume alone, so unmuting restores it.
    Audio::Device().SetMusicGain(_mute ? 0.0f : _volume);
}

} // namespace kestal::fw
