/*
 * Plays one clip at a time on the shared music stream. The play methods choose a list and an index
 * and hand both to PlayClip, which starts the clip without looping. OnUpdate polls the stream and
 * calls the virtual PlayNextClip once nothing plays, so a derived class changes the sequence by
 * overriding that method. _currentClip remembers the last clip started, and the doom methods
 * compare against it.
 */
#include "frontend/BackgroundMusic.h"

#include "framework/GameLog.h"
#include "framework/Random.h"
#include "framework/audio/Audio.h"
#include "framework/audio/AudioClip.h"
#include "viewkit/ResourcesManager.h"

#include <algorithm>

namespace kestal {

namespace {

// A clip is named after its file, without the folder it was found in.
std::string_view ClipName(const fw::AudioClip& clip) {
    std::string_view name = clip.Name();
    const auto slash = name.find_last_of('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

} // namespace

void BackgroundMusic::OnCreate() {
    _backgroundMusic = ResourcesManager::GetBackgroundMusic();
    _impendingDoomMusic = ResourcesManager::GetImpendingDoomMusic();
    _voderuMusic = ResourcesManager::GetVoderuMusic();
    _random.seed(fw::Random::Engine()());
}

void BackgroundMusic::OnStart() {
    PlayNextClip();
}

void BackgroundMusic::OnUpdate() {
    if (!fw::Audio::Music().IsPlaying())
        PlayNextClip();
}

// With a single background track there is nothing to choose from, so that
// track repeats rather than the music falling silent.
void BackgroundMusic::PlayNextClip() {
    const int count = static_cast<int>(_backgroundMusic.size());
    // Four tracks give 1, 2 or 3. None or one gives 0, which PlayClip refuses if the list is
    // empty.
    const int track = count < 2 ? 0 : std::uniform_int_distribution<int>(1, count - 1)(_random);
    PlayClip(track, _backgroundMusic);
}

void BackgroundMusic::PlayRandomClip() {
    const int count = static_cast<int>(_backgroundMusic.size());
    // The distribution needs a range that is not reversed, so an empty list skips it and leaves
    // the refusal to PlayClip.
    PlayClip(count == 0 ? 0 : std::uniform_int_distribution<int>(0, count - 1)(_random), _backgroundMusic);
}

void BackgroundMusic::PlayVoderuClip() {
    PlayClip(0, _voderuMusic);
}

void BackgroundMusic::PlayImpendingDoom() {
    // An empty list still goes to PlayClip for its warning, and front() is not read.
    if (_impendingDoomMusic.empty() || _currentClip != _impendingDoomMusic.front())
        PlayClip(0, _impendingDoomMusic);
}

void BackgroundMusic::NoMoreImpendingDoom() {
    if (!_impendingDoomMusic.empty() && _currentClip == _impendingDoomMusic.front())
        PlayNextClip();
}

void BackgroundMusic::PlayClip(int track, const Clips& clips) {
    // A refused request returns before the stream is touched, so the current clip plays on.
    if (track < 0 || track >= static_cast<int>(clips.size())) {
        // Asked for every frame while nothing plays, so said only once.
        if (std::find(_warnedLists.begin(), _warnedLists.end(), &clips) == _warnedLists.end()) {
            // Lists are remembered by address, which suits the member lists because they live as
            // long as this object.
            _warnedLists.push_back(&clips);
            fw::GameLog::Log("No music track " + std::to_string(track) + " to play",
                             fw::MessageLevel::Warning);
        }
        return;
    }
    fw::MusicPlayer& source = fw::Audio::Music();
    source.Stop();
    _currentClip = clips[static_cast<std::size_t>(track)];
    source.SetClip(_currentClip);
    source.Play(false);
    fw::GameLog::Log("Playing" + std::string(ClipName(*_currentClip)), fw::MessageLevel::Info,
                     fw::VerbosityLevel::Trivia);
}

void BackgroundMusic::SetMute(bool mute) {
    fw::Audio::Music().SetMute(mute);
}

bool BackgroundMusic::GetMute() const {
    return fw::Audio::Music().Mute();
}

void BackgroundMusic::SetVolume(float volume) {
    fw::Audio::Music().SetVolume(volume);
}

float BackgroundMusic::GetVolume() const {
    return fw::Audio::Music().Volume();
}

} // namespace kestal
