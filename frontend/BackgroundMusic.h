#pragma once

#include "framework/Component.h"
#include "game/IDoomMusic.h"

#include <memory>
#include <random>
#include <vector>

namespace kestal {

namespace fw {
class AudioClip;
} // namespace fw

// The music of a scene on the app's one music stream: the background tracks
// one after another in random order, with special tracks for the Voderu and
// for an impending doom (which the game scene signals). Track 0 of the
// background folder is never picked on its own (it is the menu's), only by
// PlayRandomClip.
class BackgroundMusic : public fw::Component, public IDoomMusic {
public:
    using Clips = std::vector<std::shared_ptr<const fw::AudioClip>>;

    // A random background track other than track 0.
    void PlayNextClip() override;
    // Any background track.
    void PlayRandomClip() override;
    void PlayVoderuClip() override;
    // The first doom track, unless it is already playing.
    void PlayImpendingDoom() override;
    // Back to the background tracks, only when the doom track is current.
    void NoMoreImpendingDoom() override;

    void SetMute(bool mute);
    bool GetMute() const;
    void SetVolume(float volume);
    float GetVolume() const;

    // The clip last started, or null.
    const std::shared_ptr<const fw::AudioClip>& CurrentClip() const { return _currentClip; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    // The track PlayNextClip of the menu's variant repeats.
    int currentTrackNumber = 0;

protected:
    // Stops the stream and plays the track once. A list too short for the
    // track logs a warning (once per list) and plays nothing.
    void PlayClip(int track, const Clips& clips);

    Clips _backgroundMusic;
    Clips _impendingDoomMusic;
    Clips _voderuMusic;
    std::shared_ptr<const fw::AudioClip> _currentClip;
    std::mt19937_64 _random;

private:
    std::vector<const Clips*> _warnedLists;
};

} // namespace kestal
