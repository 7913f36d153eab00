/*
 * Plays effects on SDL_mixer's channels and music on its separate stream. PlayVoice gets a chunk
 * from ChunkFor, which decodes on first use and resamples when the pitch asks for it, then claims
 * an idle channel and records the voice id in that channel's slot. Later calls find the channel
 * again by this id. Each slot keeps its own gain, so a change of the bus gain can recompute the
 * channel volumes.
 */
#include "framework/audio/MixerAudioDevice.h"

#include "framework/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace kestal::fw {

namespace {

// Effects longer than this are played at their own pitch: resampling them
// would cost more memory than a slight pitch change is worth.
constexpr double MaxPitchedSeconds = 5.0;

// The clamp also matters because Mix_Volume treats a negative volume as a query and changes
// nothing.
int ToMixerVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

std::shared_ptr<Mix_Chunk> OwnChunk(Mix_Chunk* chunk) {
    return chunk ? std::shared_ptr<Mix_Chunk>(chunk, Mix_FreeChunk) : nullptr;
}

// SDL_mixer has no per-voice pitch, so a pitched effect is a resampled copy
// (linear interpolation of 16-bit frames).
Mix_Chunk* Resample(const Mix_Chunk& source, int channels, double pitch) {
    const auto* in = reinterpret_cast<const Sint16*>(source.abuf);
    const std::size_t inFrames = source.alen / (sizeof(Sint16) * channels);
    // Pitch 2 halves the length: 1000 frames in become 500 out, read two frames apart.
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(inFrames) / pitch);
    if (inFrames < 2 || outFrames < 1) {
        return nullptr;
    }
    const std::size_t bytes = outFrames * channels * sizeof(Sint16);
    auto* out = static_cast<Sint16*>(SDL_malloc(bytes));
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!out || !chunk) {
        SDL_free(out);
        SDL_free(chunk);
        return nullptr;
    }
    for (std::size_t frame = 0; frame < outFrames; ++frame) {
        const double at = static_cast<double>(frame) * pitch;
        // Keeps before + 1 inside the source. With 100 frames at pitch 0.5, output frame 199 reads
        // at 99.5: before is 98, t is capped at 1, and the last frame is repeated.
        const auto before = std::min(static_cast<std::size_t>(at), inFrames - 2);
        const double t = std::min(at - static_cast<double>(before), 1.0);
        for (int c = 0; c < channels; ++c) {
            const double a = in[before * channels + c];
            const double b = in[(before + 1) * channels + c];
            out[frame * channels + c] = static_cast<Sint16>(a + (b - a) * t);
        }
    }
    // Tells Mix_FreeChunk to free the samples along with the chunk.
    chunk->allocated = 1;
    chunk->abuf = reinterpret_cast<Uint8*>(out);
    chunk->alen = static_cast<Uint32>(bytes);
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}

} // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice());
    // Sized by what the mixer granted, so a slot's index is its channel number.
    device->_channels.resize(Mix_AllocateChannels(EffectChannels));
    return device;
}

MixerAudioDevice::~MixerAudioDevice() {
    // Playback stops first, since the mixer must not be reading the chunks and music released
    // below.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    _channels.clear();
    _pitched.clear();
    _music.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioDevice::FreeChannel() {
    for (std::size_t channel = 0; channel < _channels.size(); ++channel) {
        // The mixer is asked, not the slot, because a slot keeps its voice id after the sound has
        // run out.
        if (!Mix_Playing(static_cast<int>(channel))) {
            return static_cast<int>(channel);
        }
    }
    return -1;
}

int MixerAudioDevice::ChannelOf(VoiceId voice) const {
    // Empty slots hold NoVoice too, so a search for it would find one of them.
    if (voice == NoVoice) {
        return -1;
    }
    auto found = std::find_if(_channels.begin(), _channels.end(),
                              [voice](const Channel& channel) { return channel.voice == voice; });
    return found == _channels.end() ? -1 : static_cast<int>(found - _channels.begin());
}

std::shared_ptr<Mix_Chunk> MixerAudioDevice::ChunkFor(const AudioClip& clip, float pitch) {
    // A reference into the clip: the decoded chunk is stored there for later plays, and a failed
    // load leaves it empty to be tried again.
    std::shared_ptr<Mix_Chunk>& decoded = clip.DecodedChunk();
    if (!decoded) {
        decoded = OwnChunk(Mix_LoadWAV(clip.File().string().c_str()));
    }
    // Rounding lets close pitches share a copy: 1.098 and 1.1 both become 110.
    const int hundredths = static_cast<int>(std::lround(pitch * 100.0f));
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Resample reads native 16-bit samples, so with another output format the clip plays
    // unpitched.
    if (!decoded || hundredths == 100 || hundredths <= 0 || !Mix_QuerySpec(&frequency, &format, &channels) ||
        format != AUDIO_S16SYS) {
        return decoded;
    }
    const double seconds = static_cast<double>(decoded->alen) / (frequency * channels * sizeof(Sint16));
    if (seconds > MaxPitchedSeconds) {
        return decoded;
    }
    auto& pitched = _pitched[{decoded.get(), hundredths}];
    if (!pitched) {
        pitched = OwnChunk(Resample(*decoded, channels, hundredths / 100.0));
    }
    return pitched ? pitched : decoded;
}

VoiceId MixerAudioDevice::PlayVoice(const AudioClip& clip, float gain, float pitch, bool loop) {
    std::shared_ptr<Mix_Chunk> chunk = ChunkFor(clip, pitch);
    const int channel = chunk ? FreeChannel() : -1;
    if (channel < 0) {
        return NoVoice;
    }
    Channel& slot = _channels[channel];
    // Filled before playback starts, because ApplyChannelGain reads the gain from the slot and the
    // channel still has its last sound's volume.
    slot = Channel{_nextVoice++, gain, chunk};
    ApplyChannelGain(channel);
    if (Mix_PlayChannel(channel, chunk.get(), loop ? -1 : 0) < 0) {
        slot = Channel{};
        return NoVoice;
    }
    return slot.voice;
}

void MixerAudioDevice::StopVoice(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        // Halted before the slot is cleared, which may free the chunk being played.
        Mix_HaltChannel(channel);
        _channels[channel] = Channel{};
    }
}

bool MixerAudioDevice::IsVoicePlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel);
}

void MixerAudioDevice::SetVoiceGain(VoiceId voice, float gain) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        _channels[channel].gain = gain;
        ApplyChannelGain(channel);
    }
}

void MixerAudioDevice::SetEffectsBusGain(float gain) {
    _busGain = gain;
    for (std::size_t channel = 0; channel < _channels.size(); ++channel) {
        ApplyChannelGain(static_cast<int>(channel));
    }
}

void MixerAudioDevice::ApplyChannelGain(int channel) const {
    // A voice at 0.5 on a bus at 0.5 plays at 0.25, which is 32 of SDL_mixer's 128.
    Mix_Volume(channel, ToMixerVolume(_channels[channel].gain * _busGain));
}

bool MixerAudioDevice::PlayMusic(const AudioClip& clip, bool loop) {
    // The old track goes before the new one loads, so a failed load leaves silence.
    Mix_HaltMusic();
    _music.reset();
    if (Mix_Music* music = Mix_LoadMUS(clip.File().string().c_str())) {
        _music.reset(music, Mix_FreeMusic);
    }
    return _music && Mix_PlayMusic(_music.get(), loop ? -1 : 0) == 0;
}

void MixerAudioDevice::StopMusic() {
    Mix_HaltMusic();
}

bool MixerAudioDevice::IsMusicPlaying() const {
    return Mix_PlayingMusic() != 0;
}

void MixerAudioDevice::SetMusicGain(float gain) {
    Mix_VolumeMusic(ToMixerVolume(gain));
}

} // namespace kestal::fw
