#pragma once

#include "frontend/AudioManager.h"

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

// All sound effects of the app, by name, on the app's one persistent
// manager. Each name plays at most once per frame, so a burst of identical
// events (many cards landing at once) is heard once. Sources come from a pool
// that grows up to the mixer's channel count and reuses them once they fall
// silent; with every channel busy a sound is dropped (and that is logged
// once). Every source plays through the effects mixer. The first manager
// also becomes the player of the rules' sound effects.
class SoundManager : public AudioManager {
public:
    // One named entry of the sound table.
    struct SoundCombo {
        std::string name;
        std::vector<std::shared_ptr<const fw::AudioClip>> randomizedClips;
        bool loop = false;
        float volume = 1;
        float pitchVariation = 0; // 0 plays at the recorded pitch
    };

    SoundManager();
    ~SoundManager() override;

    // The sound table, set by whoever builds the manager's object.
    std::vector<SoundCombo> sounds;

    // The manager that came first, or null when there is none.
    static SoundManager* Instance();

    // The sound id, or -1 when nothing played (no manager, empty name, already
    // played this frame, sound off, unknown name, every channel busy).
    static int PlaySfx(std::string_view name);
    static void StopSfx(int id);

    // A negative volume uses the entry's own.
    int PlaySound(std::string_view name, float volumeOverride = -1);
    void StopSound(int id);

    // Switching off stops every sound at once; switching on restarts none.
    void SetEnabled(bool turnOn) override;

    // The first manager becomes the instance, outlives scene loads and maps
    // its table by name (a name given twice logs an error and the later entry
    // wins). A later manager destroys its object and stays silent.
    void OnCreate() override;
    void OnDestroy() override;

    static void ResetForTests();

private:
    std::shared_ptr<const fw::AudioClip> DrawClip(const SoundCombo& combo);
    int FreeSource();
    std::unordered_set<std::string>& SoundsThisFrame();

    std::unordered_map<std::string, SoundCombo> _soundsMapped;
    std::vector<std::unique_ptr<fw::AudioSource>> _audioSourcePool;
    // The names played in the frame numbered _soundsFrame. A frame ends only
    // when the next one begins, so sounds played while objects are destroyed
    // or drawn count for the frame they were played in, whatever the order of
    // the frame's phases.
    std::unordered_set<std::string> _soundsThisFrame;
    std::uint64_t _soundsFrame = 0;
    std::mt19937_64 _random;
    bool _poolFullWarned = false;
};

} // namespace kestal
