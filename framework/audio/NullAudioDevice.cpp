/*
 * Simulates playback without sound. Voices and music get a remaining time that Update counts down,
 * and the play calls are logged separately, so a log entry outlives its sound. Without Update,
 * StopVoice, StopMusic or FinishAll, a started sound goes on playing.
 */
#include "framework/audio/NullAudioDevice.h"

#include "framework/audio/AudioClip.h"

namespace kestal::fw {

VoiceId NullAudioDevice::PlayVoice(const AudioClip& clip, float gain, float pitch, bool loop) {
    const VoiceId voice = _nextVoice++;
    // The length is copied at the start, so a later SetSoundLength affects new sounds only.
    _voices[voice] = Voice{gain, loop, _soundLength};
    _sounds.push_back(Played{clip.Name(), gain, pitch, loop});
    return voice;
}

void NullAudioDevice::StopVoice(VoiceId voice) {
    _voices.erase(voice);
}

bool NullAudioDevice::IsVoicePlaying(VoiceId voice) const {
    return _voices.contains(voice);
}

void NullAudioDevice::SetVoiceGain(VoiceId voice, float gain) {
    if (auto found = _voices.find(voice); found != _voices.end()) {
        found->second.gain = gain;
    }
}

bool NullAudioDevice::PlayMusic(const AudioClip& clip, bool loop) {
    _music.push_back(clip.Name());
    _musicPlaying = true;
    _musicLoops = loop;
    _musicRemaining = _soundLength;
    return true;
}

void NullAudioDevice::Update(float realDelta) {
    for (auto it = _voices.begin(); it != _voices.end();) {
        Voice& voice = it->second;
        voice.remaining -= realDelta;
        // With a length of 1 and steps of 0.5, the second Update removes the voice. A looping
        // voice also counts down, below zero, but stays.
        it = (!voice.loop && voice.remaining <= 0.0f) ? _voices.erase(it) : std::next(it);
    }
    _musicRemaining -= realDelta;
    if (!_musicLoops && _musicRemaining <= 0.0f) {
        _musicPlaying = false;
    }
}

std::vector<std::string> NullAudioDevice::SoundNames() const {
    std::vector<std::string> names;
    for (const Played& played : _sounds) {
        names.push_back(played.clip);
    }
    return names;
}

void NullAudioDevice::ClearRecords() {
    // Clears the logs only; playing voices and the id counter go on.
    _sounds.clear();
    _music.clear();
}

float NullAudioDevice::EffectiveGain(VoiceId voice) const {
    auto found = _voices.find(voice);
    return found == _voices.end() ? 0.0f : found->second.gain * _busGain;
}

void NullAudioDevice::FinishAll() {
    std::erase_if(_voices, [](const auto& entry) { return !entry.second.loop; });
    if (!_musicLoops) {
        _musicPlaying = false;
    }
}

} // namespace kestal::fw
