#pragma once

#include "seams/ISfxPlayer.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kestal {

namespace fw {
class AudioClip;
class AudioSource;
} // namespace fw

// All sound effects of the app, by name. Each name plays at most once per
// frame, so a burst of identical events (many cards landing at once) is
// heard once. Sources come from a pool that only grows and are reused once
// they fall silent; every source plays through the effects mixer.
class SoundManager : public ISfxPlayer {
public:
    // One named entry of the sound table.
    struct SoundCombo {
        std::string name;
        std::vector<std::shared_ptr<const fw::AudioClip>> randomizedClips;
        bool loop = false;
        float volume = 1;
        float pitchVariation = 0; // 0 plays at the recorded pitch
    };

    // The first live manager becomes the instance; a later one stays inert.
    // A name given twice logs an error and the later entry wins.
    explicit SoundManager(const std::vector<SoundCombo>& sounds, std::uint64_t seed = std::random_device{}());
    ~SoundManager() override;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    static SoundManager* Instance();

    // The sound id, or -1 when nothing played (no manager, empty name, already
    // played this frame, sound off, unknown name).
    static int PlaySfx(std::string_view name);
    static void StopSfx(int id);

    // A negative volume uses the entry's own.
    int PlaySound(std::string_view name, float volume = -1);
    void StopSound(int id);

    void SetEnabled(bool turnOn);
    bool IsOn() const { return _isOn; }
    // Only switches the sound on and off; loudness is the effects mixer's level.
    void SetVolume(float volume);
    float GetVolume() const { return _volume; }

    // The frame is over: every name may play again.
    void EndFrame() { _soundsThisFrame.clear(); }

    void Play(std::string_view name) override { PlaySfx(name); }

private:
    std::shared_ptr<const fw::AudioClip> DrawClip(const SoundCombo& combo);
    int FreeSource();

    bool _isOn = true;
    float _volume = 1;
    std::unordered_map<std::string, SoundCombo> _soundsMapped;
    std::vector<std::unique_ptr<fw::AudioSource>> _audioSourcePool;
    std::unordered_set<std::string> _soundsThisFrame;
    std::mt19937_64 _random;
};

} // namespace kestal
