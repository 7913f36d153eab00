#pragma once

namespace kestal {

// The scene's music as the run signals it: impending doom while a situation
// runs toward an ending, and the usual music once none does; the map's own
// track while a door is open, and a background track again on the way back;
// the developer console skips to the next track.
class IDoomMusic {
public:
    virtual ~IDoomMusic() = default;

    // Nothing when the doom track already plays.
    virtual void PlayImpendingDoom() = 0;
    // Moves on only from the doom track.
    virtual void NoMoreImpendingDoom() = 0;
    virtual void PlayVoderuClip() = 0;
    // Any of the background tracks.
    virtual void PlayRandomClip() = 0;
    virtual void PlayNextClip() = 0;
};

} // namespace kestal
