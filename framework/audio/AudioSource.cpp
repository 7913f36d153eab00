/*
 * Plays a clip as one device voice and keeps the voice's id, so the sound can be stopped or
 * adjusted later.
 */
#include "framework/audio/AudioSource.h"

#include "framework/audio/Audio.h"
#include "framework/audio/AudioClip.h"

namespace kestal::fw {

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::SetVolume(float volume) {
    // Kept even when nothing is playing, because Play passes it to the next voice.
    _volume = volume;
    if (IsPlaying()) {
        Audio::Device().SetVoiceGain(_voice, _volume);
    }
}

void AudioSource::Play() {
    Stop();
    if (_clip) {
        _voice = Audio::Device().PlayVoice(*_clip, _volume, _pitch, _loop);
    }
}

void AudioSource::Stop() {
    if (_voice != NoVoice) {
        Audio::Device().StopVoice(_voice);
        _voice = NoVoice;
    }
}

bool AudioSource::IsPlaying() const {
    return _voice != NoVoice && Audio::Device().IsVoicePlaying(_voice);
}

} // namespace kestal::fw
