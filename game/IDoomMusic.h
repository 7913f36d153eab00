#pragma once

namespace kestal {

// The scene's music as the end of a run signals it: impending doom while a
// situation runs toward an ending, and the usual music once none does.
class IDoomMusic {
public:
    virtual ~IDoomMusic() = default;

    // Nothing when the doom track already plays.
    virtual void PlayImpendingDoom() = 0;
    // Moves on only from the doom track.
    virtual void NoMoreImpendingDoom() = 0;
};

} // namespace kestal
