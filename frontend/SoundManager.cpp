#include "frontend/SoundManager.h"

#include "content/KestalUtility.h"
#include "framework/audio/AudioClip.h"
#include "framework/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kestal {

namespace {

SoundManager*& SharedInstance() {
    static SoundManager* instance = nullptr;
    return instance;
}

bool Approximately(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < tolerance;
}

} // namespace

SoundManager::SoundManager(const std::vector<SoundCombo>& sounds, std::uint64_t seed) : _random(seed) {
    if (SharedInstance() != nullptr)
        return;
    SharedInstance() = this;
    for (const SoundCombo& combo : sounds) {
        if (_soundsMapped.contains(combo.name))
            KestalUtility::Log("There is already a sound with the name " + combo.name +
                                   " in the list. Please check your SoundManager settings!",
                               2);
        _soundsMapped.insert_or_assign(combo.name, combo);
    }
}

SoundManager::~SoundManager() {
    for (const auto& source : _audioSourcePool)
        source->Stop();
    if (SharedInstance() == this)
        SharedInstance() = nullptr;
}

SoundManager* SoundManager::Instance() {
    return SharedInstance();
}

int SoundManager::PlaySfx(std::string_view name) {
    SoundManager* manager = Instance();
    if (manager == nullptr || name.empty() || manager->_soundsThisFrame.contains(std::string(name)))
        return -1;
    return manager->PlaySound(name, -1);
}

void SoundManager::StopSfx(int id) {
    if (SoundManager* manager = Instance())
        manager->StopSound(id);
}

std::shared_ptr<const fw::AudioClip> SoundManager::DrawClip(const SoundCombo& combo) {
    if (combo.randomizedClips.empty())
        return nullptr;
    std::uniform_int_distribution<std::size_t> pick(0, combo.randomizedClips.size() - 1);
    return combo.randomizedClips[pick(_random)];
}

int SoundManager::FreeSource() {
    for (std::size_t i = 0; i < _audioSourcePool.size(); ++i)
        if (!_audioSourcePool[i]->IsPlaying())
            return static_cast<int>(i);
    _audioSourcePool.push_back(std::make_unique<fw::AudioSource>());
    return static_cast<int>(_audioSourcePool.size() - 1);
}

int SoundManager::PlaySound(std::string_view name, float volume) {
    if (!_isOn)
        return -1;
    const auto found = _soundsMapped.find(std::string(name));
    if (found == _soundsMapped.end()) {
        KestalUtility::Log("No such SoundCombo " + std::string(name) + " in SoundManager", 1);
        return -1;
    }
    const SoundCombo& combo = found->second;
    if (!DrawClip(combo))
        return -1;

    const int id = FreeSource();
    fw::AudioSource& source = *_audioSourcePool[static_cast<std::size_t>(id)];
    source.SetClip(DrawClip(combo));
    source.SetVolume(volume >= 0 ? volume : combo.volume);
    const float variation = combo.pitchVariation;
    source.SetPitch(
        variation == 0 ? 1.0f : 1.0f + std::uniform_real_distribution<float>(-variation, variation)(_random));
    source.SetLoop(combo.loop);
    source.Play();
    _soundsThisFrame.insert(combo.name);
    return id;
}

void SoundManager::StopSound(int id) {
    if (id >= 0 && static_cast<std::size_t>(id) < _audioSourcePool.size())
        _audioSourcePool[static_cast<std::size_t>(id)]->Stop();
}

void SoundManager::SetEnabled(bool turnOn) {
    if (turnOn == _isOn)
        return;
    _isOn = turnOn;
    if (!turnOn)
        for (const auto& source : _audioSourcePool)
            source->Stop();
}

void SoundManager::SetVolume(float volume) {
    if (Approximately(volume, _volume))
        return;
    _volume = volume;
    SetEnabled(volume > 0);
}

} // namespace kestal
