/*
 * Plays named sound effects through a pool of audio sources held by one persistent manager.
 * OnCreate claims the shared reference and indexes the public table by name; the static calls look
 * that reference up and do nothing when it is empty. A play goes from name to table entry, to a
 * drawn clip, to a free pool slot, and the slot's index is the id handed back for stopping. A name
 * is recorded for the frame after its source has started, so a dropped sound does not block
 * another try in the same frame.
 */
#include "frontend/SoundManager.h"

#include "engine/SoundEffects.h"
#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/Random.h"
#include "framework/Ref.h"
#include "framework/Time.h"
#include "framework/audio/AudioClip.h"
#include "framework/audio/AudioDevice.h"
#include "framework/audio/AudioSource.h"

#include <utility>

namespace kestal {

namespace {

// Weak, so the instance reads as gone once its object is destroyed.
fw::Ref<SoundManager>& SharedInstance() {
    static fw::Ref<SoundManager> instance;
    return instance;
}

// The rules' sound effects, played through whichever manager serves.
class SoundManagerSfxPlayer : public ISfxPlayer {
public:
    void Play(std::string_view name) override { SoundManager::PlaySfx(name); }
};

} // namespace

SoundManager::SoundManager() = default;
SoundManager::~SoundManager() = default;

SoundManager* SoundManager::Instance() {
    return SharedInstance().Get();
}

void SoundManager::OnCreate() {
    // This runs before anything is set, so a second manager leaves the first one's reference and
    // effects player as they are.
    if (Instance() != nullptr) {
        Owner().Destroy();
        return;
    }
    SharedInstance() = this;
    Owner().MarkPersistent();
    // One value from the shared engine seeds the manager's own, so later clip and pitch draws do
    // not advance the shared sequence.
    _random.seed(fw::Random::Engine()());
    for (const SoundCombo& combo : sounds) {
        if (_soundsMapped.contains(combo.name))
            fw::GameLog::Log("There is already a sound with the name " + combo.name +
                                 " in the list. Please check your SoundManager settings!",
                             fw::MessageLevel::Error);
        _soundsMapped.insert_or_assign(combo.name, combo);
    }
    SoundEffects::SetPlayer(std::make_shared<SoundManagerSfxPlayer>());
}

void SoundManager::OnDestroy() {
    for (const auto& source : _audioSourcePool)
        source->Stop();
}

int SoundManager::PlaySfx(std::string_view name) {
    SoundManager* manager = Instance();
    // The frame check sits here and not in PlaySound, so a direct PlaySound call can repeat a name
    // within a frame.
    if (manager == nullptr || name.empty() || manager->SoundsThisFrame().contains(std::string(name)))
        return -1;
    return manager->PlaySound(name, -1);
}

void SoundManager::StopSfx(int id) {
    if (SoundManager* manager = Instance())
        manager->StopSound(id);
}

// The set is emptied on the first access in a new frame, so no update step is needed, but names
// must be read and added through this method.
std::unordered_set<std::string>& SoundManager::SoundsThisFrame() {
    if (_soundsFrame != fw::Time::FrameCount()) {
        _soundsThisFrame.clear();
        _soundsFrame = fw::Time::FrameCount();
    }
    return _soundsThisFrame;
}

std::shared_ptr<const fw::AudioClip> SoundManager::DrawClip(const SoundCombo& combo) {
    if (combo.randomizedClips.empty())
        return nullptr;
    // Both bounds are inclusive: three clips give 0, 1 or 2. The empty check above keeps size() -
    // 1 from wrapping round.
    std::uniform_int_distribution<std::size_t> pick(0, combo.randomizedClips.size() - 1);
    return combo.randomizedClips[pick(_random)];
}

// Takes the lowest silent slot and grows the pool when none is silent. Slots are not removed, so
// an id stays a valid index, but it stands for one sound only until its slot is reused.
int SoundManager::FreeSource() {
    for (std::size_t i = 0; i < _audioSourcePool.size(); ++i)
        if (!_audioSourcePool[i]->IsPlaying())
            return static_cast<int>(i);
    if (_audioSourcePool.size() < static_cast<std::size_t>(fw::EffectChannels)) {
        _audioSourcePool.push_back(std::make_unique<fw::AudioSource>());
        return static_cast<int>(_audioSourcePool.size() - 1);
    }
    if (!std::exchange(_poolFullWarned, true))
        fw::GameLog::Log("All " + std::to_string(fw::EffectChannels) +
                             " sound channels are busy; sounds are dropped until one is free",
                         fw::MessageLevel::Warning);
    return -1;
}

int SoundManager::PlaySound(std::string_view name, float volumeOverride) {
    if (!isOn)
        return -1;
    const auto found = _soundsMapped.find(std::string(name));
    if (found == _soundsMapped.end()) {
        fw::GameLog::Log("No such SoundCombo " + std::string(name) + " in SoundManager",
                         fw::MessageLevel::Warning);
        return -1;
    }
    const SoundCombo& combo = found->second;
    // One draw serves both the check and the play, so a table with an empty
    // clip slot can never start a source without a clip.
    auto clip = DrawClip(combo);
    if (!clip)
        return -1;

    const int id = FreeSource();
    if (id < 0)
        return -1;
    fw::AudioSource& source = *_audioSourcePool[static_cast<std::size_t>(id)];
    source.SetClip(std::move(clip));
    // Zero is a real override and plays at no volume.
    source.SetVolume(volumeOverride >= 0 ? volumeOverride : combo.volume);
    const float variation = combo.pitchVariation;
    // A variation of 0.1 draws a pitch between 0.9 and 1.1.
    source.SetPitch(
        variation == 0 ? 1.0f : 1.0f + std::uniform_real_distribution<float>(-variation, variation)(_random));
    source.SetLoop(combo.loop);
    source.Play();
    SoundsThisFrame().insert(combo.name);
    return id;
}

void SoundManager::StopSound(int id) {
    // The sign is tested before the cast, so the -1 of a failed play is ignored.
    if (id >= 0 && static_cast<std::size_t>(id) < _audioSourcePool.size())
        _audioSourcePool[static_cast<std::size_t>(id)]->Stop();
}

void SoundManager::SetEnabled(bool turnOn) {
    if (turnOn == isOn)
        return;
    isOn = turnOn;
    if (!turnOn)
        for (const auto& source : _audioSourcePool)
            source->Stop();
}

void SoundManager::ResetForTests() {
    SharedInstance().Reset();
    SoundEffects::ResetForTests();
}

} // namespace kestal
